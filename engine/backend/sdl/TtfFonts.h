#pragma once
// The one UI font, opened through SDL_ttf at every pixel size and style that
// is asked for. WQY MicroHei covers Latin, kana and kanji, Hangul and both
// Chinese scripts, so every language of the game draws from this one file.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

class TtfFonts {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 256;

    // VORN_FONT when set, else the default path; empty when neither file exists.
    static std::string ResolvePath();

    // Initialises SDL_ttf (it counts its users) and checks that the file opens.
    explicit TtfFonts(std::string path);
    ~TtfFonts();
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }
    // The font at `pixels` per em (clamped) in a TTF_STYLE_* combination; null when it cannot open.
    TTF_Font* Get(int pixels, int style = TTF_STYLE_NORMAL);

private:
    std::string path_;
    bool ok_ = false;
    bool ttfInit_ = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

}  // namespace engine
