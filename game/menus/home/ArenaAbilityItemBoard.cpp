/*
 * Fills a rules board once, in Start, from the arena values held by GameMaster. It finds its texts
 * and icons by child name, then writes each one it found; a missing child only leaves its own
 * entry out. Changes made to those values after Start aren't followed.
 */
#include "game/menus/home/ArenaAbilityItemBoard.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(ArenaAbilityItemBoard) {}

namespace {
template <typename T>
T* ChildComponent(engine::Transform* t, const char* name) {
    // Both a missing child and a child without a T end as null, which the callers check before
    // use.
    engine::Transform* c = t->Find(name);
    return c ? c->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

std::string ArenaAbilityItemBoard::TimeLimitText(float seconds) {
    // A limit the data can make huge or negative still prints as numbers.
    const double s = std::isfinite(seconds) ? std::fmax(std::fmin(static_cast<double>(seconds), 1e9), 0.0) : 0.0;
    // The clamp to 0..1e9 above keeps both casts in range. Minutes aren't wrapped into hours:
    // 3725.9 s gives 62 and a rest of 5, printed as "62'05''", and a NaN or infinite limit prints
    // "00'00''".
    const long long minutes = static_cast<long long>(s / 60.0);
    const long long rest = static_cast<long long>(std::fmod(s, 60.0));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld'%02lld''", minutes, rest);
    return buf;
}

void ArenaAbilityItemBoard::Start() {
    noUseImage = kNoSprite;
    useImage = kYesSprite;
    engine::Transform* t = transform();
    timeLimitText = ChildComponent<engine::Text>(t, "TimeLimitText");
    recoverItemUseImage = ChildComponent<engine::Image>(t, "RecoverItemUseImage");
    abiliryItemUseImage = ChildComponent<engine::Image>(t, "AbilityItemUseImage");
    otherConditionText = ChildComponent<engine::Text>(t, "OtherConditionText");
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    GameMaster* hub = gameMasterScript.Get();
    // Without the hub the board keeps the texts and icons of its template.
    if (!hub) return;
    timeCountText = hub->arenaBattleTimeLimitFlag ? TimeLimitText(hub->arenaBattleTimeLimit) : kNoLimit;
    if (engine::Text* text = timeLimitText.Get()) text->SetText(timeCountText);
    if (engine::Image* icon = recoverItemUseImage.Get()) icon->SetSprite(hub->recoverItemUse ? useImage : noUseImage);
    if (engine::Image* icon = abiliryItemUseImage.Get()) icon->SetSprite(hub->abilityItemUse ? useImage : noUseImage);
    if (engine::Text* text = otherConditionText.Get()) text->SetText(hub->otherCondition);
}
