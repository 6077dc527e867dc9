#include "platform/drawing/ModuleLoader.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <string>

#include "platform/ProgramFile.h"

#include "platform/files/LoadFolder.h"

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
  // Loaded through its folder, held to the load rule. Never closed: glyphs,
  // windows and their threads live as long as the process, and the folder
  // stays held so that the name the loader keeps for the module leads to it.
  static const auto* folder = new files::HeldLoadFolder(path.parent_path().string());
  void* handle = folder->openLibrary(kModuleFileName, error);
  if (!handle) return nullptr;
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
