#pragma once
// Small pieces every synthesis part uses: its child found by a template path,
// the hub found by name, the canvas-group fades and the pressed tint.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"

namespace workshop {

inline GameMaster* Hub() {
    engine::GameObject* o = engine::Find("GameMaster");
    return o ? o->GetComponent<GameMaster>() : nullptr;
}

// The child at `path` under `owner`; null for an empty path or a missing child.
inline engine::GameObject* Child(const engine::Component& owner, const std::string& path) {
    if (path.empty()) return nullptr;
    engine::Transform* t = owner.transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(const engine::Component& owner, const std::string& path) {
    engine::GameObject* o = Child(owner, path);
    return o ? o->GetComponent<T>() : nullptr;
}

inline void SetText(engine::Text* text, const std::string& s) {
    if (text) text->SetText(s);
}

inline engine::Tween FadeGroup(engine::CanvasGroup* g, float alpha, float seconds) {
    return engine::TweenTargets::Fade(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, seconds);
}

// A board shown (scale 1, alpha 1) or hidden (scale 0, alpha 0), in `seconds`.
inline void ShowBoard(engine::Component& board, bool show, float seconds) {
    const float v = show ? 1.0f : 0.0f;
    engine::Tween::Scale(board.transform(), engine::Vector3{v, v, v}, seconds);
    if (auto* g = board.gameObject()->GetComponent<engine::CanvasGroup>()) FadeGroup(g, v, seconds);
}

inline void Tint(engine::Image* image, bool pressed) {
    if (image) image->SetColor(pressed ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1});
}

}  // namespace workshop

namespace workshop {

// An error board of the synthesis screens: hidden when `message` is empty, else
// shown with the translated message (tweens restarted every frame, as polled).
inline void ErrorBoardShow(engine::Component& board, engine::Text* text, const std::string& translated, bool show) {
    if (show) SetText(text, translated);
    ShowBoard(board, show, 0.3f);
}

}  // namespace workshop
