#pragma once
// The graphics switches of the second settings page: the master switch, the
// four switches that depend on it, and the mini map's scale. Each control event
// stores one setting; the graphics follow at the next play start or pause, the
// map scale through the flag board when the full map next shows. With the
// master switch off the four dependent switches are greyed out and keep their
// stored values for when it comes back on.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Slider;
class Toggle;
}  // namespace engine
class BlackBoard;
class GameMaster;
class SaveManeger;

class SettingMenuEffectBoard : public engine::Component {
public:
    static constexpr float kGreyAlpha = 0.3f;
    // The switches' objects by name below the board, in the order of `keyName`;
    // each holds its toggle and, for the dependent four, their canvas group.
    static constexpr std::array<const char*, 5> kSwitchNames{"EffectSettingSwitch", "ShadowSwitch", "BloomSwitch",
                                                             "AntialiatingSwitch", "MotionblurSwitch"};
    static constexpr const char* kMapScaleName = "MiniMapScaleSlider";

    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<engine::Slider> minimapScaleSlider;
    std::array<engine::Ref<engine::Toggle>, 5> toggleAll;
    std::array<std::string, 5> keyName{"EffectSetting", "Shadow", "Bloom", "Antialiating", "Motionblur"};
    std::array<engine::Ref<engine::CanvasGroup>, 4> switchCanvasGroup;

    void Start() override;
    void effectSettingFlagOn();
    void effectSettingFlagOff();
    void shadowFlagOn() { Store(1, 1); }
    void shadowFlagOff() { Store(1, 0); }
    void bloomFlagOn() { Store(2, 1); }
    void bloomFlagOff() { Store(2, 0); }
    void antialiatingFlagOn() { Store(3, 1); }
    void antialiatingFlagOff() { Store(3, 0); }
    void motionblurFlagOn() { Store(4, 1); }
    void motionblurFlagOff() { Store(4, 0); }
    void MiniMapScaleChanege(float scale);
    void EffectSettingToggleInit();
    void EffectSwitchAllOn();
    void EffectSwitchAllOff();

private:
    void Store(size_t key, int value);
};
