#pragma once
// A UTF-8 string drawn in its rect: font, size, colour, alignment, rich colour
// tags, wrapping (at spaces and between CJK characters) and overflow. Layout is
// computed on demand through the installed GlyphMeasurer and cached until the
// text, its settings or its rect change.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    const std::string& font() const { return settings_.font; }
    void SetFont(const std::string& f);
    float fontSize() const { return settings_.fontSize; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor a);
    bool richText() const { return settings_.richText; }
    void SetRichText(bool on);
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float s);
    HorizontalWrapMode horizontalOverflow() const { return settings_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return settings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m);

    // The layout in the current rect (runs carry their colours and positions).
    const TextLayoutResult& Layout() const;
    std::vector<std::string> Lines() const { return Layout().LineStrings(); }
    int CharacterCount() const { return Layout().characterCount; }

    // Width of the longest line without wrapping; height when wrapped to the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    Vector2 PreferredSize() const { return {PreferredWidth(), PreferredHeight()}; }
    // Whether the whole text shows inside the rect: no line wider than the box,
    // no word cut, all lines within its height.
    bool Fits() const;

    // How many shown characters are drawn (-1: all). TextReveal drives this.
    int MaxVisibleCharacters() const { return maxVisible_; }
    void SetMaxVisibleCharacters(int n) { maxVisible_ = n < 0 ? -1 : n; }
    int VisibleCharacterCount() const;

private:
    TextSettings Settings(float width, float height) const;
    void Invalidate() {
        cacheValid_ = false;
        preferredValid_ = false;
    }
    bool PreferredFresh() const;

    std::string text_;
    TextSettings settings_;
    int maxVisible_ = -1;

    mutable bool cacheValid_ = false;
    mutable TextLayoutResult cache_;
    mutable uint64_t cacheLayoutGen_ = 0;
    mutable uint64_t cacheMeasurerGen_ = 0;
    mutable Color cacheColor_;
    // Layout groups ask for preferred sizes every frame; they change only with the text.
    mutable bool preferredValid_ = false;
    mutable uint64_t preferredMeasurerGen_ = 0;
    mutable float preferredWidth_ = 0;
    mutable float preferredHeightFor_ = -1;
    mutable float preferredHeight_ = 0;
};

}  // namespace engine
