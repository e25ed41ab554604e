/*
 * Writes a widget value in two steps: first to the link component, added on demand, then to the
 * engine component of the matching kind if the object carries one. A null object makes both steps
 * do nothing. Reading prefers the live text component and falls back to the copy stored on the
 * link.
 */
#include "game/data/HudWidgetLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReveal.h"

ENGINE_REGISTER(HudWidgetLink) { r.Field("text", &HudWidgetLink::text); }

HudWidgetLink* HudWidgetLink::On(engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* link = obj->GetComponent<HudWidgetLink>()) return link;
    return obj->AddComponent<HudWidgetLink>();
}

void HudWidgetLink::SetText(engine::GameObject* obj, const std::string& value) {
    if (auto* link = On(obj)) link->text = value;
    // obj is tested again because a null link above does not end the function.
    if (auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr) text->SetText(value);
}

// Uses GetComponent instead of On, so that asking for a text does not add a link to the object.
std::string HudWidgetLink::GetText(engine::GameObject* obj) {
    if (!obj) return {};
    if (auto* text = obj->GetComponent<engine::Text>()) return text->text();
    auto* link = obj->GetComponent<HudWidgetLink>();
    return link ? link->text : std::string();
}

void HudWidgetLink::SetFill(engine::GameObject* obj, float fill) {
    if (auto* link = On(obj)) link->fillAmount = fill;
    if (auto* image = obj ? obj->GetComponent<engine::Image>() : nullptr) image->SetFillAmount(fill);
}

void HudWidgetLink::RevealRestart(engine::GameObject* obj) {
    if (auto* link = On(obj)) ++link->revealRestarts;
    if (auto* reveal = obj ? obj->GetComponent<engine::TextReveal>() : nullptr) reveal->Restart();
}

engine::GameObject* HudWidgetLink::ResolveText(const engine::Component& owner, const std::string& childName) {
    if (childName.empty()) return owner.gameObject();
    if (engine::Transform* t = owner.transform()->Find(childName)) return t->gameObject();
    engine::Log::Warning("\"", owner.name(), "\": no text object \"", childName, "\" below it");
    return nullptr;
}
