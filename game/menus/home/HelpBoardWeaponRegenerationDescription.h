#pragma once
// A description board with its own "do not show again" switch, kept as a help flag.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SaveManeger;
namespace engine {
class Toggle;
}

class HelpBoardWeaponRegenerationDescription : public engine::Component {
public:
    engine::Ref<SaveManeger> saveManegerScript;
    std::string flagName;
    engine::Ref<engine::Toggle> displayToggleButton;
    std::string displayToggleButtonPath;  // where the template keeps the toggle

    void Start() override;
    void PushCloseMenu();
    void PushDisplayToggle();
};
