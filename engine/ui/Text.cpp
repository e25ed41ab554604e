/*
 * Holds a string with its style settings and answers layout and size questions by running
 * TextLayout::Layout on demand. Setters store a value and drop two caches: the layout for the
 * current rect, and the preferred width and height. Each cache also checks a generation counter
 * when it is read, so a change in the measurer is noticed without a call to Invalidate. The caches
 * are filled inside const getters, so a plain read can cost a full layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() { settings_.fontSize = 14; }

void Text::SetText(const std::string& t) {
    // Setting the same string again keeps both caches, so a caller may do it every frame for the
    // price of a comparison.
    if (t == text_) return;
    text_ = t;
    Invalidate();
}
void Text::SetFont(const std::string& f) {
    settings_.font = f;
    Invalidate();
}
void Text::SetFontSize(float size) {
    // NaN, infinity, zero and negative sizes all become 1, so layout gets a positive size: -3
    // gives 1, while 20 stays 20.
    settings_.fontSize = std::isfinite(size) && size > 0 ? size : 1.0f;
    Invalidate();
}
void Text::SetAlignment(TextAnchor a) {
    settings_.alignment = a;
    Invalidate();
}
void Text::SetRichText(bool on) {
    settings_.richText = on;
    Invalidate();
}
void Text::SetLineSpacing(float s) {
    settings_.lineSpacing = std::isfinite(s) ? s : 1.0f;
    Invalidate();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    settings_.horizontalOverflow = m;
    Invalidate();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
    settings_.verticalOverflow = m;
    Invalidate();
}

TextSettings Text::Settings(float width, float height) const {
    TextSettings s = settings_;
    // The colour belongs to Graphic and settings_.color is not kept up to date, so it is filled in
    // for each layout.
    s.color = color();
    s.width = width;
    s.height = height;
    return s;
}

const TextLayoutResult& Text::Layout() const {
    const uint64_t lg = RectTransform::LayoutGeneration();
    const uint64_t mg = GlyphMeasurer::Generation();
    // The rect, the measurer and the Graphic colour can change without passing through Invalidate,
    // so each is compared here. The colour counts because it is baked into the runs. The returned
    // reference points at cache_, whose contents the next recomputation replaces.
    if (!cacheValid_ || cacheLayoutGen_ != lg || cacheMeasurerGen_ != mg || !(cacheColor_ == color())) {
        const RectTransform* rt = rectTransform();
        const Rect r = rt ? rt->rect() : Rect{};
        cache_ = TextLayout::Layout(text_, Settings(r.width, r.height));
        cacheValid_ = true;
        cacheLayoutGen_ = lg;
        cacheMeasurerGen_ = mg;
        cacheColor_ = color();
    }
    return cache_;
}

bool Text::PreferredFresh() const {
    if (preferredValid_ && preferredMeasurerGen_ == GlyphMeasurer::Generation()) return true;
    // A width of 0 and horizontal Overflow both turn wrapping off, so the result is the width of
    // the longest unwrapped line.
    TextSettings s = Settings(0, 0);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    preferredWidth_ = TextLayout::Layout(text_, s).width;
    // Makes PreferredHeight measure again even if the rect width is the same as before the text
    // changed.
    preferredHeightFor_ = -1;
    preferredValid_ = true;
    preferredMeasurerGen_ = GlyphMeasurer::Generation();
    return false;
}

float Text::PreferredWidth() const {
    PreferredFresh();
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    PreferredFresh();
    const RectTransform* rt = rectTransform();
    const float w = rt ? rt->rect().width : 0;
    // Height depends on the wrapping width, so it is remembered together with the width it was
    // measured for. A resized rect redoes only this step and keeps the preferred width.
    if (preferredHeightFor_ != w) {
        TextSettings s = Settings(w, 0);
        s.verticalOverflow = VerticalWrapMode::Overflow;
        preferredHeight_ = TextLayout::Layout(text_, s).height;
        preferredHeightFor_ = w;
    }
    return preferredHeight_;
}

bool Text::Fits() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Rect r = rt->rect();
    TextSettings s = Settings(r.width, r.height);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    const TextLayoutResult l = TextLayout::Layout(text_, s);
    if (l.brokeWord) return false;
    if (l.width > r.width + 0.01f) return false;
    return l.height <= r.height + 0.01f;
}

int Text::VisibleCharacterCount() const {
    const int all = CharacterCount();
    return maxVisible_ < 0 ? all : std::min(maxVisible_, all);
}

bool FromJson(const nlohmann::json& j, TextAnchor& v, std::string& err) {
    using A = TextAnchor;
    return ReadEnumJson(j, v, err,
                        {{"UpperLeft", A::UpperLeft},
                         {"UpperCenter", A::UpperCenter},
                         {"UpperRight", A::UpperRight},
                         {"MiddleLeft", A::MiddleLeft},
                         {"MiddleCenter", A::MiddleCenter},
                         {"MiddleRight", A::MiddleRight},
                         {"LowerLeft", A::LowerLeft},
                         {"LowerCenter", A::LowerCenter},
                         {"LowerRight", A::LowerRight}});
}
bool FromJson(const nlohmann::json& j, HorizontalWrapMode& v, std::string& err) {
    return ReadEnumJson(j, v, err, {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
}
bool FromJson(const nlohmann::json& j, VerticalWrapMode& v, std::string& err) {
    return ReadEnumJson(j, v, err,
                        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
}

// Properties load through the setters rather than straight into fields, so template values get the
// same range checks and cache invalidation as values set from code.
ENGINE_REGISTER(Text) {
    r.Base<Graphic>();
    r.Setter("text", &Text::SetText);
    r.Setter("font", &Text::SetFont);
    r.Setter("fontSize", &Text::SetFontSize);
    r.Setter("alignment", &Text::SetAlignment);
    r.Setter("richText", &Text::SetRichText);
    r.Setter("lineSpacing", &Text::SetLineSpacing);
    r.Setter("horizontalOverflow", &Text::SetHorizontalOverflow);
    r.Setter("verticalOverflow", &Text::SetVerticalOverflow);
}

}  // namespace engine
