#pragma once
// The older room door. Its number comes from its object name ("DoorA1".."DoorA4",
// UIManeger::GetDoorNuber) and its room is the root of its hierarchy; it registers
// nowhere and stays where it was built. At its first frame it opens when the hub's
// condition for (room, number) is open, otherwise it closes and can be touched.
// Touching it asks, untranslated, whether to use the key item the condition names.
// The motion is the animator's, as for AreaDoorMainAdvance; the sound is the
// door's own source.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
}  // namespace engine

class GameMaster;
class ItemManeger;
class UIManeger;

class AreaDoorMain : public engine::Component {
public:
    static constexpr const char* kCloseState = "Base Layer.Close";
    // The three lines of the question with the key held; "%1" the item, "%2" the count.
    static constexpr const char* kKeyLine1 = "必要アイテム:%1";
    static constexpr const char* kKeyLine2 = "(所持品:%1/%2個)";
    static constexpr const char* kKeyLine3 = "鍵を使って扉を開けますか？";
    static constexpr const char* kNoKeyLine1 = "Request item:%1";
    static constexpr const char* kNoKeyLine2 = "あなたは鍵を持っていないので扉を開けることはできない。";

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::AudioSource> doorSound;
    int close_animHash = 0;
    int doorNumber = 0;
    // The text of the last key question (both lines of the dialog show it).
    std::string DoorMessage;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<engine::GameObject> mainCameraObj;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void AreaDoorOpen();
    void AreaDoorClose();

private:
    void PlaySound();
};
