/*
 * Null-tolerant helpers that hold no state of their own: the hub cache belongs to the calling
 * component, and the last fade decision to its Fader. A part typically gets the hub, then its
 * canvas group, and passes the group on to Show.
 */
#include "game/menus/items/ItemMenuCommon.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"

// The search by name repeats on each call until the cache is filled, so callers can poll this
// while the hub does not exist yet, and must accept null until then.
GameMaster* ItemMenuCommon::Hub(engine::Ref<GameMaster>& cache) {
    if (!cache)
        if (engine::GameObject* o = engine::Find("GameMaster")) cache = o->GetComponent<GameMaster>();
    return cache.Get();
}

void ItemMenuCommon::Sound(GameMaster* hub, std::string_view name) {
    if (!hub) return;
    if (AudioManeger* audio = hub->audioManegerScript.Get()) audio->EnemySEPlay(name, {0, 0, 0});
}

engine::CanvasGroup* ItemMenuCommon::Group(engine::Component* c) {
    if (!c || !c->gameObject()) return nullptr;
    engine::GameObject* o = c->gameObject();
    engine::CanvasGroup* g = o->GetComponent<engine::CanvasGroup>();
    return g ? g : o->AddComponent<engine::CanvasGroup>();
}

void ItemMenuCommon::Show(engine::CanvasGroup* g, bool show, float fade, bool touches) {
    if (!g) return;
    // Input switches at once while the alpha may still be fading, so a part on its way out is no
    // longer interactable.
    g->interactable = show;
    if (touches) g->blocksRaycasts = show;
    const float alpha = show ? 1.0f : 0.0f;
    if (fade <= 0) {
        // A fade still running would go on writing alpha over the value set next.
        engine::Tween::Kill(g);
        g->alpha = alpha;
        return;
    }
    engine::Tween::Fade(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, fade);
}

// Without a hub or translation manager the Japanese text comes back unchanged, so a label is never
// blank for that reason.
std::string ItemMenuCommon::Translate(GameMaster* hub, const std::string& jp) {
    TranslattionManeger* t = hub ? hub->translattionManeger.Get() : nullptr;
    return t ? t->TranslationMessageToLocal(jp) : jp;
}

std::string ItemMenuCommon::TranslateDouble(GameMaster* hub, const std::string& jp) {
    TranslattionManeger* t = hub ? hub->translattionManeger.Get() : nullptr;
    return t ? t->TranslationMessageToLocalDouble(jp) : jp;
}

engine::GameObject* ItemMenuCommon::MakeUnder(const std::string& path, engine::GameObject* parent) {
    if (path.empty() || !parent) return nullptr;
    return engine::Instantiate(path, parent->transform());
}
