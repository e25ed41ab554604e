#pragma once
// The four volume sliders of the settings pages and the pause menu. Each moved
// slider stores its whole sound step in the option dictionary; outside a pause
// the sound manager takes the new volumes at once, during a pause they wait for
// the pause menu to apply them when play resumes. For half a second after the
// board appears (no wait while paused) slider events are ignored, so the
// sliders settling into place never rewrite a setting.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Slider;
}
class AudioManeger;
class GameMaster;
class SaveManeger;

class SettingMenuSoundVolumeBoard : public engine::Component {
public:
    // The sliders' objects, by name below the board.
    static constexpr const char* kMasterName = "MasterVolumeSlider";
    static constexpr const char* kBgmName = "BGMVolumeSlider";
    static constexpr const char* kSeName = "SEVolumeSlider";
    static constexpr const char* kVoiceName = "VoiceVolumeSlider";
    static constexpr double kGuardSeconds = 0.5;

    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<engine::Slider> masterVolumeSlider, bgmVolumeSlider, seVolumeSlider, voiceVolumeSlider;
    bool initFlag = false;

    void Start() override;
    void AudioVolumeInit();
    void OnChangeMaster(float volume);
    void OnChangeBGM(float volume);
    void OnChangeSE(float volume);
    void OnChangeVOICE(float volume);

private:
    engine::Routine InitGuard();
    void StoreStep(const char* key, float volume);
    bool Paused() const;
};
