#pragma once
// The one place where the progression managers and boards hand values to HUD
// widgets: texts, gauge fills and the text-reveal restart. Until the UI
// toolkit's text, image and text-reveal components are in, the values land on
// this small component on the widget's object, where tests read them; each
// static helper is the single spot that then forwards to the real widget.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class HudWidgetLink : public engine::Component {
public:
    std::string text;
    float fillAmount = 0;
    int revealRestarts = 0;

    // The link on `obj`, added on first use; null for a null object.
    static HudWidgetLink* On(engine::GameObject* obj);

    static void SetText(engine::GameObject* obj, const std::string& value);
    // "" when the object has no text yet.
    static std::string GetText(engine::GameObject* obj);
    static void SetFill(engine::GameObject* obj, float fill);
    static void RevealRestart(engine::GameObject* obj);

    // The text object a layout names for `owner`: its own object for "", else
    // the first descendant of that name (null and a log line when none).
    static engine::GameObject* ResolveText(const engine::Component& owner, const std::string& childName);
};
