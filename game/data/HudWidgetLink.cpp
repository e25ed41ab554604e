#include "game/data/HudWidgetLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(HudWidgetLink) { r.Field("text", &HudWidgetLink::text); }

HudWidgetLink* HudWidgetLink::On(engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* link = obj->GetComponent<HudWidgetLink>()) return link;
    return obj->AddComponent<HudWidgetLink>();
}

void HudWidgetLink::SetText(engine::GameObject* obj, const std::string& value) {
    if (auto* link = On(obj)) link->text = value;
}

std::string HudWidgetLink::GetText(engine::GameObject* obj) {
    if (!obj) return {};
    auto* link = obj->GetComponent<HudWidgetLink>();
    return link ? link->text : std::string();
}

void HudWidgetLink::SetFill(engine::GameObject* obj, float fill) {
    if (auto* link = On(obj)) link->fillAmount = fill;
}

void HudWidgetLink::RevealRestart(engine::GameObject* obj) {
    if (auto* link = On(obj)) ++link->revealRestarts;
}

engine::GameObject* HudWidgetLink::ResolveText(const engine::Component& owner, const std::string& childName) {
    if (childName.empty()) return owner.gameObject();
    if (engine::Transform* t = owner.transform()->Find(childName)) return t->gameObject();
    engine::Log::Warning("\"", owner.name(), "\": no text object \"", childName, "\" below it");
    return nullptr;
}
