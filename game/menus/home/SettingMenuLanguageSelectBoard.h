#pragma once
// The language page: one switch per language. A choice changes the shared
// language number and the "Country" setting together; every text translated
// after that is in the new language.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}
class GameMaster;
class SaveManeger;

class SettingMenuLanguageSelectBoard : public engine::Component {
public:
    // The switches' objects by name below the board, in language order (0 English .. 4 traditional Chinese).
    static constexpr std::array<const char*, 5> kToggleNames{"EnglishToggle", "JapanToggle", "KoreaToggle",
                                                             "ChinaToggle", "ChinaToggleH"};

    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::Toggle> EnglishToggle, JapanToggle, KoreaToggle, ChinaToggle, ChinaToggleH;

    void Start() override;
    void LanguageSwitchInit();
    void ChangeEnglishFlagOn() { LanguageSet(0); }
    void ChangeJapaneseFlagOn() { LanguageSet(1); }
    void ChangeKoreaFlagOn() { LanguageSet(2); }
    void ChangeChinaFlagOn() { LanguageSet(3); }
    void ChangeChinaHFlagOn() { LanguageSet(4); }

private:
    void LanguageSet(int country);
    std::array<engine::Ref<engine::Toggle>*, 5> Toggles() {
        return {&EnglishToggle, &JapanToggle, &KoreaToggle, &ChinaToggle, &ChinaToggleH};
    }
};
