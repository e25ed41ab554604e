// The shipped boss models on the real main scene: the boss banner shows the
// floor boss's model beside its translated name, and the arena preview stands
// the selected arena's boss on its stage and changes it with the selection.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/EffectManeger.h"
#include "game/menus/home/ScaleScrollMenu.h"
#include "game/ui/Boss3DObjectUI.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class ShippedBossModelsTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        Boot();
        ASSERT_TRUE(ReachTopMenu());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        ASSERT_TRUE(hub && ui);
        ui->MenuButtonAllScaleOut("dummy");
        Run(0.5);
    }
    // The model a holder made: drawn by the menus' 3D camera, every part of it.
    static const engine::GameObject* ModelOf(const char* part, const char* holderPath) {
        const engine::GameObject* root = engine::Find(part);
        const engine::Transform* t = root ? root->transform()->Find(holderPath) : nullptr;
        const engine::GameObject* holder = t ? t->gameObject() : nullptr;
        if (!holder) return nullptr;
        const auto* boss = holder->GetComponent<Boss3DObjectUI>();
        const engine::GameObject* model = boss ? boss->obj.Get() : nullptr;
        if (!model) return nullptr;
        int parts = 0;
        for (const engine::Transform* c : model->transform()->Children()) {
            if (c->gameObject()->layer() != EffectManeger::kEffectLayer) return nullptr;
            if (c->gameObject()->GetComponent<engine::MeshRenderer>()) ++parts;
        }
        return parts > 0 ? model : nullptr;
    }
    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
};

TEST_F(ShippedBossModelsTest, TheBossBannerShowsTheFloorBossAndItsName) {
    // As the boss floor's stage data sets them.
    hub->nowBossUIobj = engine::Template::Load("UI/BossPictureRockGiant");
    hub->nowBossName = "尖塔の岩巨人";
    ui->BossBattleInfoInit();
    Run(1.0);
    const engine::GameObject* model = ModelOf("BossInfoModel(Clone)", "Turn");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "BossPictureRockGiant(Clone)");
    const engine::GameObject* board = engine::Find("BossInfoBoard(Clone)");
    ASSERT_NE(board, nullptr);
    const engine::Transform* nameAt = board->transform()->Find("BossName");
    ASSERT_NE(nameAt, nullptr);
    const engine::GameObject* name = nameAt->gameObject();
    const std::string shown = name->GetComponent<engine::Text>()->text();
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, hub->translattionManeger->TranslationMessageToLocal("尖塔の岩巨人"));
}

TEST_F(ShippedBossModelsTest, TheArenaPreviewStandsTheSelectedArenasBossOnItsStage) {
    ASSERT_GE(ui->AllArenaCount, 2);
    On<SaveManeger>("SaveManeger")->ArenaSelectNumberBakSave(1);
    ui->BattleArenaSelectMenuInit();
    Run(1.0);
    const engine::GameObject* first = ModelOf("ArenaBossModel(Clone)", "BossStand/Turn");
    ASSERT_NE(first, nullptr);
    const std::string firstName = first->name();
    // The list scrolled one row on, as a drag leaves it: the next open arena is centred.
    auto* list = engine::Find("ArenaSelectWindow(Clone)")->GetComponent<ScaleScrollMenu>();
    ASSERT_NE(list, nullptr);
    const int before = hub->nowArenaStageNumber;
    list->contentParentRect->SetAnchoredPosition({0, -200});
    Run(0.2);
    const engine::GameObject* next = ModelOf("ArenaBossModel(Clone)", "BossStand/Turn");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(hub->nowArenaStageNumber, before);
    EXPECT_NE(next->name(), firstName);
    EXPECT_EQ(next->name(), "ArenaBossPicture00" + std::to_string(hub->nowArenaStageNumber + 1) + "(Clone)");
}

}  // namespace
