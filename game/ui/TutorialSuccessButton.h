#pragma once
// The button that ends a tutorial exercise: it appears (scales to 1) once the
// exercise is passed, and its press resumes the tutorial's wave script and
// removes the button. The lesson checks press it themselves after a while.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioManeger;
class BlackBoard;
class GameMaster;
class UIManeger;

class TutorialSuccessButton : public engine::Component {
public:
    // The name the lesson checks look the button up by.
    static constexpr const char* kObjectName = "TutorialSuccessButton(Clone)";

    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    bool oldSuccessFlag = false;
    // Pressing resumes the wave script with BossBattleStartInit instead of TutorialSuccessToOver.
    bool battleAttributeFlag = false;

    void Awake() override;
    void Update() override;

    void NowTutorialSkipButtonPush();

    // Presses the shown success button, as a lesson check does when the player
    // does not. Without one it logs `who` and clears the success flag only, so
    // the lesson goes on.
    static void PressShown(const char* who, BlackBoard* board);
};
