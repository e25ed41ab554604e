/*
 * Finds the UI font file and keeps a cache of it opened at each size and style asked for. The
 * constructor starts SDL_ttf and test-opens the font; Get fills the cache on demand, and the
 * destructor closes it all.
 */
#include "engine/backend/sdl/TtfFonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

std::string TtfFonts::ResolvePath() {
    std::error_code ec;
    // An empty variable counts as unset; a wrong one is logged and the default path is tried.
    if (const char* env = std::getenv("VORN_FONT"); env && *env) {
        if (std::filesystem::is_regular_file(env, ec)) return env;
        Log::Warning("text: VORN_FONT names no file: ", env);
    }
    if (std::filesystem::is_regular_file(kDefaultPath, ec)) return kDefaultPath;
    return {};
}

TtfFonts::TtfFonts(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    if (TTF_Init() != 0) {
        Log::Warning("text: SDL_ttf does not start: ", TTF_GetError());
        return;
    }
    ttfInit_ = true;
    // Get refuses to work until ttfInit_ is set, so the flag comes first.
    ok_ = Get(32) != nullptr;
    if (!ok_) Log::Warning("text: the font ", path_, " does not open: ", TTF_GetError());
}

TtfFonts::~TtfFonts() {
    // Fonts must be closed before TTF_Quit.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (ttfInit_) TTF_Quit();
}

TTF_Font* TtfFonts::Get(int pixels, int style) {
    if (!ttfInit_) return nullptr;
    // Clamping before the key is built lets sizes 300 and 256 share one entry.
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    const auto key = std::make_pair(pixels, style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), pixels, 0);
    if (f) {
        TTF_SetFontStyle(f, style);
        TTF_SetFontKerning(f, 0);  // the layout places every character by its own advance
    }
    // A failed open is stored as null too, so it is not retried on later calls. The cache keeps
    // ownership; callers must not close the font.
    fonts_[key] = f;
    return f;
}

}  // namespace engine
