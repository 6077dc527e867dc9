// A window on an X server showing the pictures handed to it, with the X mouse
// and keyboard passed on as window input.
//
// One thread of ours owns the X connection: it waits (poll, no time-out) on
// the connection and on an eventfd that present() signals, paints the newest
// picture, and passes X input on. The presenting thread only hands pictures
// over under the mutex.
//
// A server that goes away must not end the process: Xlib's own answer to a
// lost connection is exit(), on our thread, whose exit handlers would then
// wait for that very thread to end. The connection's exit handler only
// notes the loss; Xlib then makes every call on the connection return at
// once, our thread tells the window's input and ends.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "../src/ModuleParts.h"
#include "X11Keys.h"

namespace platform::drawing {
namespace {

constexpr unsigned int kLeftButton = Button1;
constexpr long kInputMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                            KeyReleaseMask | StructureNotifyMask;

int shiftOf(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Xlib calls it (process-wide) when a connection is lost, before the
// connection's exit handler: nothing to add to what the window says.
int lostQuietly(::Display*) { return 0; }

// A lost connection is never used again, not even to free what was made on
// it: Xlib's lock on it may wait for ever for the call that found it lost.
// Its memory and socket are kept for the process (never destroyed, so that
// they stay reachable to the end).
void keepLostConnection(::Display* display, GC gc) {
  static std::mutex mutex;
  static auto* kept = new std::vector<std::pair<::Display*, GC>>;
  std::lock_guard guard(mutex);
  kept->emplace_back(display, gc);
}

class X11PictureWindow final : public PictureWindow {
 public:
  X11PictureWindow(::Display* display, int wakeFd, int width, int height, const char* title, WindowInput& input)
      : display_(display), wakeFd_(wakeFd), width_(width), height_(height), input_(input) {
    XSetIOErrorExitHandler(display_, noteLost, this);
    int screen = DefaultScreen(display_);
    Visual* visual = DefaultVisual(display_, screen);
    redShift_ = shiftOf(visual->red_mask);
    greenShift_ = shiftOf(visual->green_mask);
    blueShift_ = shiftOf(visual->blue_mask);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, unsigned(width_), unsigned(height_),
                                  0, BlackPixel(display_, screen), WhitePixel(display_, screen));
    XStoreName(display_, window_, title);
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width_;
    hints->min_height = hints->max_height = height_;
    XSetWMNormalHints(display_, window_, hints);
    XFree(hints);
    XSelectInput(display_, window_, kInputMask);
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    frame_.assign(std::size_t(width_) * std::size_t(height_), 0);
    image_ = XCreateImage(display_, visual, unsigned(DefaultDepth(display_, screen)), ZPixmap, 0,
                          reinterpret_cast<char*>(frame_.data()), unsigned(width_), unsigned(height_), 32, 0);
    XMapWindow(display_, window_);
    XFlush(display_);
    thread_ = std::thread([this] { run(); });
  }

  ~X11PictureWindow() override {
    {
      std::lock_guard guard(mutex_);
      stopping_ = true;
    }
    wake();
    thread_.join();
    image_->data = nullptr;  // the pixels are frame_'s
    XDestroyImage(image_);
    if (lost_.load()) {
      keepLostConnection(display_, gc_);
    } else {
      XFreeGC(display_, gc_);
      XDestroyWindow(display_, window_);
      XCloseDisplay(display_);
    }
    close(wakeFd_);
  }

  void present(const std::uint8_t* rgba) override {
    {
      std::lock_guard guard(mutex_);
      for (std::uint32_t& out : frame_) {
        out = std::uint32_t(rgba[0]) << redShift_ | std::uint32_t(rgba[1]) << greenShift_ |
              std::uint32_t(rgba[2]) << blueShift_;
        rgba += 4;
      }
      ++presented_;
    }
    wake();
  }

  bool waitUntilShown(std::chrono::milliseconds timeout) override {
    std::unique_lock lock(mutex_);
    shownChanged_.wait_for(lock, timeout, [&] { return shown_ == presented_ || lost_.load(); });
    return shown_ == presented_;
  }

 private:
  // The connection's exit handler, on the thread whose call found the
  // connection lost (ours; the mutex may be held): notes it and returns,
  // so that Xlib does not exit.
  static void noteLost(::Display*, void* window) { static_cast<X11PictureWindow*>(window)->lost_.store(true); }

  void wake() {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(wakeFd_, &one, sizeof one);
  }

  void run() {
    pollfd waits[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    while (true) {
      {
        std::lock_guard guard(mutex_);
        if (stopping_) return;
        if (shown_ != presented_) paint();
      }
      // Painting waits for the server's reply, and Xlib keeps the events that
      // came with it in its own queue, where poll cannot see them: empty that
      // queue (XPending also sends what is buffered) before sleeping.
      while (!lost_.load() && XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        handle(event);
      }
      if (lost_.load()) {
        { std::lock_guard guard(mutex_); }  // a waiter that saw lost_ false is asleep now
        shownChanged_.notify_all();
        input_.connectionLost();
        return;
      }
      poll(waits, 2, -1);
      if (waits[1].revents & POLLIN) {
        std::uint64_t count;
        [[maybe_unused]] ssize_t got = read(wakeFd_, &count, sizeof count);
      }
    }
  }

  // Mutex held.
  void paint() {
    XPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, unsigned(width_), unsigned(height_));
    XSync(display_, False);
    shown_ = presented_;
    shownChanged_.notify_all();
  }

  void handle(XEvent& event) {
    switch (event.type) {
      case Expose:
        if (event.xexpose.count == 0) {
          std::lock_guard guard(mutex_);
          paint();
        }
        break;
      case MotionNotify:
        input_.mouseMoved(event.xmotion.x, event.xmotion.y);
        break;
      case ButtonPress:
        if (event.xbutton.button == kLeftButton)
          input_.buttonPressed(event.xbutton.x, event.xbutton.y, modifiersOf(event.xbutton.state));
        break;
      case ButtonRelease:
        if (event.xbutton.button == kLeftButton)
          input_.buttonReleased(event.xbutton.x, event.xbutton.y, modifiersOf(event.xbutton.state));
        break;
      case KeyPress:
        if (auto key = typedKeyOf(event.xkey)) {
          bool repeated = !heldKeys_.insert(event.xkey.keycode).second;
          input_.keyPressed(*key, modifiersOf(event.xkey.state), repeated);
        }
        break;
      case KeyRelease:
        heldKeys_.erase(event.xkey.keycode);
        if (auto key = typedKeyOf(event.xkey)) input_.keyReleased(*key, modifiersOf(event.xkey.state));
        break;
      default:
        break;
    }
  }

  ::Display* display_;
  int wakeFd_;
  int width_;
  int height_;
  WindowInput& input_;
  ::Window window_ = 0;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  int redShift_ = 16, greenShift_ = 8, blueShift_ = 0;
  std::thread thread_;
  std::set<unsigned int> heldKeys_;  // the X thread's

  std::mutex mutex_;
  std::condition_variable shownChanged_;
  std::vector<std::uint32_t> frame_;
  std::uint64_t presented_ = 0;
  std::uint64_t shown_ = 0;
  bool stopping_ = false;
  std::atomic<bool> lost_{false};
};

}  // namespace

bool x11WindowBuilt() { return true; }

std::unique_ptr<PictureWindow> openX11PictureWindow(int width, int height, const char* title, WindowInput& input) {
  XSetIOErrorHandler(lostQuietly);
  ::Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd < 0) {
    XCloseDisplay(display);
    return nullptr;
  }
  return std::make_unique<X11PictureWindow>(display, wakeFd, width, height, title, input);
}

}  // namespace platform::drawing
