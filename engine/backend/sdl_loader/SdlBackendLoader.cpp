// The program opens the windowed backend as a library of its own, only when a
// window is asked for: SDL, its sound, font and picture libraries and the GL
// loader pull in some ninety shared objects, and a headless run would spend a
// good part of its time just mapping and relocating them.
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kLibraryName = "libvornhollow_sdl.so";

void* OpenLibrary(std::string& error) {
    // Next to the program first (the build folder), then wherever the loader looks.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::string beside = (self.parent_path() / kLibraryName).string();
        if (void* h = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
        if (const char* e = dlerror()) error = e;
        if (std::filesystem::exists(beside, ec)) return nullptr;  // there, but it does not load: say why
    }
    if (void* h = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL)) return h;
    if (const char* e = dlerror()) error = e;
    return nullptr;
}
}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(SdlBackend::Options options) {
    // Opened once and kept for the process: the backend's code and types stay in use to the end.
    static void* library = nullptr;
    static std::string openError;
    if (!library && openError.empty()) {
        library = OpenLibrary(openError);
        if (!library && openError.empty()) openError = "not found";
    }
    if (!library) {
        Log::Warning("window: the windowed backend ", kLibraryName, " could not be loaded: ", openError);
        return nullptr;
    }
    using Make = Backend* (*)(const SdlBackend::Options*);
    auto make = reinterpret_cast<Make>(dlsym(library, "VornCreateSdlBackend"));
    if (!make) {
        Log::Warning("window: ", kLibraryName, " has no backend entry");
        return nullptr;
    }
    return std::unique_ptr<Backend>(make(&options));
}

}  // namespace engine
