#pragma once
// The one place where the progression managers and boards hand values to HUD
// widgets: texts, gauge fills and the text-reveal restart. Each value lands on
// this small component on the widget's object (tests read it there) and on the
// object's own text, image or text reveal when it has one.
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
