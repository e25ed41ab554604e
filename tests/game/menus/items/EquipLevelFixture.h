#pragma once
// The real main scene with its saved state loaded, a weapon and an armour entry
// of known levels, a wallet of known SP, and helpers to place a level board's
// template, step, and see which sounds played and which lines were posted.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/MenuManeger.h"
#include "game/fx/AudioManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace equiptest {

class EquipLevelTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        Boot();
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        level = On<LevelManeger>("LevelManeger");
        audio = On<AudioManeger>("AudioManeger");
        board = On<BlackBoard>("GameMaster");
        back = On<MenuManeger>("MenuManeger");
        ASSERT_TRUE(hub && ui && save && level && audio && board && back);
        // The first run's own menus come first; the equipment screens open from the top.
        ASSERT_TRUE(ReachTopMenu());
        ASSERT_TRUE(save->loadCompleteFlag);
        ASSERT_FALSE(save->weaponEquipList.empty());
        ASSERT_FALSE(save->armorEquipList.empty());
        save->weaponEquipList.resize(2, save->weaponEquipList[0]);
        save->armorEquipList.resize(2, save->armorEquipList[0]);
        SetEntry(true, 0, 1, 100);
        SetEntry(false, 0, 1, 100);
        save->AchivementValueWrite("EquipLevelUp", 0);
        level->expSPpoint = 0;
    }

    void SetEntry(bool weapon, int index, int64_t now, int64_t limit) {
        auto& e = (weapon ? save->weaponEquipList : save->armorEquipList)[static_cast<size_t>(index)];
        e.nowLevel = now;
        e.limitLevel = limit;
    }
    int64_t LevelOf(bool weapon, int index) const {
        return (weapon ? save->weaponEquipList : save->armorEquipList)[static_cast<size_t>(index)].nowLevel;
    }
    int Award() const { return save->AchivementValueRead("EquipLevelUp"); }
    int64_t Cost(int64_t L) const { return level->PlayerArmorWeaponLevelUpExpCalc(L); }
    int64_t CostSum(int64_t from, int64_t to) const {
        int64_t s = 0;
        for (int64_t L = from; L <= to; ++L) s += Cost(L);
        return s;
    }

    // A part from the template list, placed on the menu canvas and started.
    engine::GameObject* Place(const std::string& templateName) {
        engine::GameObject* canvas = ui->menuCanvasObj.Get();
        engine::GameObject* o = engine::Instantiate("UI/" + templateName, canvas ? canvas->transform() : nullptr);
        Step();
        return o;
    }

    // Whether `sound` was asked for in the frame just run (or this frame).
    bool Played(const char* sound) const {
        const auto it = audio->nowPlaySeDictionary.find(sound);
        return it != audio->nowPlaySeDictionary.end() &&
               it->second >= static_cast<float>(engine::Time::GameTime()) - 1e-4f;
    }
    // Lets the sound guard (one play of a sound per 0.09 s) pass.
    void Rest() { Step(6); }

    std::string Local(const char* jp) const {
        return On<TranslattionManeger>("TranslattionManeger")->TranslationMessageToLocal(jp);
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    LevelManeger* level = nullptr;
    AudioManeger* audio = nullptr;
    BlackBoard* board = nullptr;
    MenuManeger* back = nullptr;
};

}  // namespace equiptest
