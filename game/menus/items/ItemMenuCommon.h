#pragma once
// What the item menu's parts share: the hub found by name, the click and refusal
// sounds, and showing or hiding a part through its canvas group.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Component;
class GameObject;
}  // namespace engine
class GameMaster;

class ItemMenuCommon {
public:
    static constexpr const char* kClickSound = "Pickup&Clicks13 - Mono";
    static constexpr const char* kRefuseSound = "Pickup&Clicks20 - Mono";
    static constexpr float kFadeTime = 0.3f;
    static constexpr engine::Color kPressColor{1, 0, 0, 1};
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    // Item IDs from 999999 up, like those below 0, stand for no selection.
    static constexpr int kNoSelection = 999999;

    // The hub on the object "GameMaster", looked up on first use.
    static GameMaster* Hub(engine::Ref<GameMaster>& cache);
    // A sound effect at the origin through the hub's audio manager.
    static void Sound(GameMaster* hub, std::string_view name);
    static bool Selected(int itemID) { return itemID >= 0 && itemID < kNoSelection; }
    // The canvas group of the component's own object, made when the template has none.
    static engine::CanvasGroup* Group(engine::Component* c);
    // Shown: alpha 1, interactable, receiving touches; hidden: the reverse. A fade of
    // 0 changes the alpha at once; `touches` false leaves receiving touches alone.
    static void Show(engine::CanvasGroup* g, bool show, float fade, bool touches = true);
    // Parts that decide every frame fade only when their decision changes, so a
    // running fade is not restarted each frame.
    struct Fader {
        int shown = -1;  // -1 before the first decision
        void Apply(engine::CanvasGroup* g, bool show, float fade, bool touches = true) {
            if (shown == static_cast<int>(show)) return;
            shown = show;
            Show(g, show, fade, touches);
        }
    };
    // `jp` in the player's language (the hub's translation manager).
    static std::string Translate(GameMaster* hub, const std::string& jp);
    // The Japanese title for the title text: the English label stands beside it.
    static std::string TranslateDouble(GameMaster* hub, const std::string& jp);
    // A copy of template `path` under `parent`, keeping the template's local pose.
    static engine::GameObject* MakeUnder(const std::string& path, engine::GameObject* parent);
};
