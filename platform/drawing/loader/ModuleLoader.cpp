#include "platform/drawing/ModuleLoader.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <string>

#include "platform/ProgramFile.h"

namespace platform::drawing {
namespace {

// The file whose code this function is part of.
std::filesystem::path platformFile() {
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(reinterpret_cast<void*>(&drawingModulePath), &info, reinterpret_cast<void**>(&map),
              RTLD_DL_LINKMAP) == 0 ||
      !map)
    return {};
  // The program itself has no name in its link map (dladdr would answer the
  // name it was started under, which its starter picks).
  if (!map->l_name || map->l_name[0] == '\0') return platform::programFile();
  return map->l_name;
}

Module* load(std::string& error) {
  std::filesystem::path path = drawingModulePath();
  if (path.empty()) {
    error = "cannot tell which file holds the platform";
    return nullptr;
  }
  // Never closed: glyphs, windows and their threads live as long as the process.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : "cannot load " + path.string();
    return nullptr;
  }
  auto entry = reinterpret_cast<EntryFunction>(dlsym(handle, kEntryName));
  Module* module = entry ? entry(kInterfaceVersion) : nullptr;
  if (!module) error = path.string() + " is not a drawing module of this platform's version";
  return module;
}

}  // namespace

std::filesystem::path drawingModulePath() {
  std::filesystem::path file = platformFile();
  return file.empty() ? file : file.parent_path() / kModuleFileName;
}

Module* drawingModule() {
  static Module* const module = [] {
    std::string error;
    Module* loaded = load(error);
    if (!loaded)
      std::fprintf(stderr, "platform: cannot load the drawing module (%s); text, PNG files and X11 windows need it.\n",
                   error.c_str());
    return loaded;
  }();
  return module;
}

}  // namespace platform::drawing
