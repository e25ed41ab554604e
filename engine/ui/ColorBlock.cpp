/*
 * Reads a control's state tints from JSON, one key at a time, and reports the first problem with
 * the key's name in front.
 */
#include "engine/ui/ColorBlock.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"

namespace engine {

bool FromJson(const nlohmann::json& j, ColorBlock& v, std::string& err) {
    if (!j.is_object()) {
        err = "expected an object of colours";
        return false;
    }
    // Works on a copy so that a failure halfway leaves v untouched. Starting from v rather than a
    // fresh block is what lets omitted keys keep their values.
    ColorBlock b = v;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        bool ok = true;
        if (k == "normalColor") ok = FromJson(it.value(), b.normalColor, err);
        else if (k == "highlightedColor") ok = FromJson(it.value(), b.highlightedColor, err);
        else if (k == "pressedColor") ok = FromJson(it.value(), b.pressedColor, err);
        else if (k == "disabledColor") ok = FromJson(it.value(), b.disabledColor, err);
        else if (k == "colorMultiplier") ok = FromJson(it.value(), b.colorMultiplier, err);
        else if (k == "fadeDuration") ok = FromJson(it.value(), b.fadeDuration, err);
        else {
            err = k + ": unknown key of a colour block";
            return false;
        }
        if (!ok) {
            // Puts the key before the nested parser's message, so the text leads with where the
            // problem is.
            err = k + ": " + err;
            return false;
        }
    }
    v = b;
    return true;
}

}  // namespace engine
