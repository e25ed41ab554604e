/*
 * Checks how a weapon model's blade tint, scrolling texture sheet and fog follow the save
 * manager's tables and equip list. The fixture puts a disabled SaveManeger with three known
 * weapons into an otherwise bare world, and the tests build small models or load prefabs, step
 * frames and compare materials and particle sizes with the tables. The equip number picks a list
 * entry, the entry's ID and grade pick the table cell, and its level against its limit scales the
 * fog. Nothing starts until saveFileInitOK is true, so a test raises that flag before it expects
 * any effect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/StrCat.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/TextUtil.h"
#include "game/data/SaveManeger.h"
#include "game/fx/UVscrollEffect.h"
#include "game/fx/UVscrollEffectItemPreview.h"
#include "game/fx/WeaponFogParameter.h"
#include "game/fx/WeaponFogParameterItemPreview.h"
#include "tests/game/TestSupport.h"

namespace {

// Turns a table string into the colour a material should hold. value() throws on text that does
// not parse, so this is for valid table entries; the bad-colour case compares with white instead.
engine::Color Parsed(const std::string& text) { return engine::TextUtil::ParseHtmlColor(text).value(); }

class WeaponVisualsTest : public gametest::EngineTest {
protected:
    // The base set-up comes first because the save manager is created in the engine's world. The
    // temporary directory is checked before the save settings are pointed at it, and the settings
    // returned are kept for TearDown to put back.
    void SetUp() override {
        gametest::EngineTest::SetUp();
        dir = gametest::MakeTempDir("vorn-weapon");
        ASSERT_FALSE(dir.empty());
        settings = gametest::UseSaveDir(dir);
        save = engine.world().CreateGameObject("SaveManeger")->AddComponent<SaveManeger>();
        save->SetEnabled(false);  // only its tables and lists are read here
        // The three entries differ in ID, grade and fill, so a mixed-up index shows at once: entry
        // 0 reads cell [0][1] at 5/10 of the fog size, entry 1 reads [2][4] at 10/10, entry 2
        // reads [1][3] at 1/4.
        save->weaponEquipList = {Weapon(0, 1, 5, 10), Weapon(2, 4, 10, 10), Weapon(1, 3, 1, 4)};
        save->weaponEquipNumber = 0;
        // Starts closed, so a test can create its model before or after the save counts as loaded.
        save->saveFileInitOK = false;
    }
    void TearDown() override {
        gametest::EngineTest::TearDown();
        gametest::RestoreSaveDir(settings, dir);
    }
    // Argument order is ID, grade, level, limit. The limit is the divisor of the expected fog
    // size, so it must not be zero.
    static SaveManeger::EquipItemData Weapon(int id, int grade, int64_t level, int64_t limit) {
        SaveManeger::EquipItemData d;
        d.ID = id;
        d.ItemGrade = grade;
        d.nowLevel = level;
        d.limitLevel = limit;
        return d;
    }
    // A weapon model: the handle (material 0) and the blade (material 1) with the effect.
    template <typename Effect>
    Effect* Model(const std::string& fog = "ScytheFog") {
        // The renderers are in place before the effect is added, and the effect's fields are
        // filled in before the caller steps a frame, because the effect does its set-up on a frame
        // and reads them then. Four by two tiles make a sheet of eight cells.
        engine::GameObject* m = engine.world().CreateGameObject("PlayWeapon");
        m->AddComponent<engine::MeshRenderer>()->SetMesh("cylinder");
        engine::GameObject* blade = engine.world().CreateGameObject("Blade", m->transform());
        blade->AddComponent<engine::MeshRenderer>()->SetMesh("cube");
        auto* e = m->AddComponent<Effect>();
        e->EffectObjName = fog;
        e->TilesX = 4;
        e->TilesY = 2;
        return e;
    }
    // Looks below the effect's own object, so with two models in the world it still returns the
    // right blade. The model must have a child called Blade, as those from Model() do; a missing
    // one is not handled.
    static engine::Material& Blade(UVscrollEffect* e) {
        return e->gameObject()
            ->transform()
            ->Find("Blade")
            ->gameObject()
            ->GetComponent<engine::MeshRenderer>()
            ->material();
    }
    // Null until the effect has made its fog instance, which lets a test assert on it directly.
    static WeaponFogParameter* Fog(UVscrollEffect* e) {
        return e->effectInstance ? e->effectInstance->GetComponentInChildren<WeaponFogParameter>(true) : nullptr;
    }
    // Fixed steps of a sixtieth of a second, so the tests can count in frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }

    std::filesystem::path dir;
    gametest::RunSettings settings;
    SaveManeger* save = nullptr;
};

TEST_F(WeaponVisualsTest, NothingIsTintedBeforeTheSaveHasLoaded) {
    UVscrollEffect* e = Model<UVscrollEffect>();
    // Several frames with the flag down show that the effect goes on waiting and makes no fog in
    // the meantime.
    Frames(5);
    EXPECT_FALSE(e->updateStart);
    EXPECT_FALSE(e->effectInstance);
    save->saveFileInitOK = true;
    Frames(2);
    ASSERT_TRUE(e->updateStart);
    ASSERT_TRUE(e->effectInstance);
    EXPECT_TRUE(e->effectInstance->transform()->IsChildOf(e->transform()));
    // Equip number 0 is weapon 0 of grade 1, hence cell [0][1]. The tint is checked both as the
    // shader property and as the material's main colour, since the effect has to keep the two
    // equal.
    EXPECT_EQ(Blade(e).GetColor("_TintColor"), Parsed(save->VHEffectUVColor[0][1]));
    EXPECT_EQ(Blade(e).color, Parsed(save->VHEffectUVColor[0][1]));
    WeaponFogParameter* fog = Fog(e);
    ASSERT_TRUE(fog);
    // The fog parameter arrived with the effect instance, so it gets frames of its own before its
    // particle system is read.
    Frames(2);
    engine::ParticleSystem* ps = fog->gameObject()->GetComponent<engine::ParticleSystem>();
    // Level 5 of 10 gives half the table's maximum size.
    EXPECT_FLOAT_EQ(ps->startSize.constant(), save->VHFogMaxSize[0][1] * 5.0f / 10.0f);
    EXPECT_EQ(ps->material().color, Parsed(save->VHEffectFogColor[0][1]));
}

TEST_F(WeaponVisualsTest, TheSheetStepsEveryThirtyFramesRowByRow) {
    save->saveFileInitOK = true;
    UVscrollEffect* e = Model<UVscrollEffect>();
    Frames(1);  // the save has loaded: the set-up is done on the model's first frame
    ASSERT_TRUE(e->updateStart);
    // The offset set before the first step is (0, 0), which differs from the first cell's (0, 1).
    // The first step therefore counts as a change in the loop below.
    EXPECT_EQ(Blade(e).mainTextureOffset, (engine::Vector2{0, 0}));
    // A column is 1/4 wide and a row 1/2 high, with rows going down from 1. Cell 5 is column 1 of
    // row 1, so its offset is (0.25, 0.5). The ninth entry repeats the first, because eight cells
    // bring the sheet round.
    const engine::Vector2 expected[] = {{0, 1},        {0.25f, 1},   {0.5f, 1},     {0.75f, 1}, {0, 0.5f},
                                        {0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f}, {0, 1}};
    // One step every 30 rendered frames.
    std::vector<engine::Vector2> seen;
    // Frame numbers of the changes. Just the gaps between them are compared, so the frame of the
    // first step is left open.
    std::vector<int> at;
    engine::Vector2 last = Blade(e).mainTextureOffset;
    for (int frame = 1; frame <= 30 * 9; ++frame) {
        Frames(1);
        if (Blade(e).mainTextureOffset != last) {
            last = Blade(e).mainTextureOffset;
            seen.push_back(last);
            at.push_back(frame);
        }
    }
    // Has to stop the test on a mismatch, as the loop indexes expected by the size of seen.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], expected[i]) << i;
        if (i > 0) { EXPECT_EQ(at[i] - at[i - 1], 30) << i; }
    }
    // Nine steps over eight cells leave the counter at 9 - 8 = 1.
    EXPECT_EQ(e->workCounter, 1);  // round the sheet and on from the first cell
}

TEST_F(WeaponVisualsTest, TheEquippedWeaponIsFollowedAndAPinnedOneIsNot) {
    save->saveFileInitOK = true;
    UVscrollEffect* equipped = Model<UVscrollEffect>();
    UVscrollEffect* pinned = Model<UVscrollEffect>();
    // Pins the model to list entry 2, weapon 1 of grade 3, before its first frame. From then on a
    // change of the equip number must not reach it.
    pinned->EffectFixInit(2);
    Frames(4);
    EXPECT_EQ(Blade(equipped).color, Parsed(save->VHEffectUVColor[0][1]));
    EXPECT_EQ(Blade(pinned).color, Parsed(save->VHEffectUVColor[1][3]));
    // Kept to show that a new weapon changes the tint without restarting the sheet.
    const int counter = equipped->workCounter;
    save->weaponEquipNumber = 1;
    Frames(1);
    EXPECT_EQ(Blade(equipped).color, Parsed(save->VHEffectUVColor[2][4]));
    EXPECT_EQ(Blade(pinned).color, Parsed(save->VHEffectUVColor[1][3]));
    EXPECT_EQ(equipped->workCounter, counter);  // the sheet goes on
    // The fogs: the equipped one follows, the pinned one keeps its entry.
    engine::ParticleSystem* fogEquipped = Fog(equipped)->gameObject()->GetComponent<engine::ParticleSystem>();
    // Both particle systems are held across the weapon changes below, so the test relies on the
    // fog being resized in place and not made anew.
    engine::ParticleSystem* fogPinned = Fog(pinned)->gameObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(Fog(pinned)->effectFixFlag);
    // Entry 1 is at 10 of 10, so the full table size is expected; the pinned entry at 1 of 4 gets
    // a quarter.
    EXPECT_FLOAT_EQ(fogEquipped->startSize.constant(), save->VHFogMaxSize[2][4]);
    EXPECT_FLOAT_EQ(fogPinned->startSize.constant(), save->VHFogMaxSize[1][3] * 1.0f / 4.0f);
    // Levelling up the equipped weapon enlarges its fog on the next frame.
    save->weaponEquipNumber = 2;
    Frames(1);
    EXPECT_FLOAT_EQ(fogEquipped->startSize.constant(), save->VHFogMaxSize[1][3] * 1.0f / 4.0f);
    // Writes to the list entry itself with the equip number unchanged, so the fog has to reread
    // the level: 1/4 becomes 3/4.
    save->weaponEquipList[2].nowLevel = 3;
    Frames(1);
    EXPECT_FLOAT_EQ(fogEquipped->startSize.constant(), save->VHFogMaxSize[1][3] * 3.0f / 4.0f);
}

TEST_F(WeaponVisualsTest, PreviewsTakeTheTableForEveryIdAndGrade) {
    save->saveFileInitOK = true;
    for (int id = 0; id < SaveManeger::kWeaponKinds; ++id) {
        for (int grade = 0; grade < SaveManeger::kItemGrades; ++grade) {
            UVscrollEffectItemPreview* model = Model<UVscrollEffectItemPreview>();
            model->itemID = id;
            model->itemGrade = grade;
            // The preview fog stands alone with no model above it, and its particle system is
            // added before the component that drives it.
            engine::GameObject* fogObject = engine.world().CreateGameObject("PreviewFog");
            fogObject->AddComponent<engine::ParticleSystem>();
            auto* fog = fogObject->AddComponent<WeaponFogParameterItemPreview>();
            fog->itemID = id;
            fog->itemGrade = grade;
            Frames(2);
            SCOPED_TRACE(engine::StrCat("weapon ", std::to_string(id), " grade ", std::to_string(grade)));
            EXPECT_EQ(Blade(model).color, Parsed(save->VHEffectUVColor[id][grade]));
            engine::ParticleSystem* ps = fogObject->GetComponent<engine::ParticleSystem>();
            // No level enters here: a preview shows the full table size, unlike the fog of an
            // equipped weapon.
            EXPECT_FLOAT_EQ(ps->startSize.constant(), save->VHFogMaxSize[id][grade]);
            EXPECT_EQ(ps->material().color, Parsed(save->VHEffectFogColor[id][grade]));
            // A preview keeps its colour whatever is equipped.
            save->weaponEquipNumber = (save->weaponEquipNumber + 1) % 3;
            Frames(1);
            EXPECT_EQ(Blade(model).color, Parsed(save->VHEffectUVColor[id][grade]));
            // Both objects go before the next pair is made, so previews do not pile up over the
            // loops.
            engine::Destroy(model->gameObject());
            engine::Destroy(fogObject);
        }
    }
}

TEST_F(WeaponVisualsTest, TheShippedWeaponsGlowOverTheirBladesInTheirWeaponsColour) {
    save->saveFileInitOK = true;
    // The same entry is equipped for the three models, so the colour must come from the equipped
    // item and not from the prefab's shape.
    save->weaponEquipNumber = 1;  // weapon 2, grade 4
    for (const char* path :
         {"Prefab/Weapon/PlayWeaponScythe", "Prefab/Weapon/PlayWeaponStaff", "Prefab/Weapon/PlayWeaponSword"}) {
        engine::GameObject* model = engine::Instantiate(path);
        ASSERT_TRUE(model) << path;
        Frames(2);
        auto* e = model->GetComponent<UVscrollEffect>();
        ASSERT_TRUE(e) << path;
        ASSERT_TRUE(e->updateStart) << path;
        // In these prefabs the effect colours a separate BladeFlow object under the blade, found
        // by a path built from the effect's own BladeObjName.
        engine::Transform* flow = model->transform()->Find(e->BladeObjName + "/BladeFlow");
        ASSERT_TRUE(flow) << path;
        const engine::Material& glow = flow->gameObject()->GetComponent<engine::MeshRenderer>()->material();
        EXPECT_EQ(glow.color, Parsed(save->VHEffectUVColor[2][4])) << path;
        EXPECT_EQ(glow.shader, engine::ShaderKind::Additive) << path;
        // The blade itself keeps its own look.
        const engine::Material& blade =
            model->transform()->Find(e->BladeObjName)->gameObject()->GetComponent<engine::MeshRenderer>()->material();
        EXPECT_NE(blade.color, glow.color) << path;
        EXPECT_TRUE(Fog(e)) << path;
        engine::Destroy(model);
    }
    // The log must hold no line naming the effect after the three prefabs have run.
    EXPECT_EQ(log.Count("UVscrollEffect"), 0u);
}

TEST_F(WeaponVisualsTest, AModelWithoutABladeOrAColourStaysAsItIs) {
    save->saveFileInitOK = true;
    engine::GameObject* plain = engine.world().CreateGameObject("Stick");
    plain->AddComponent<engine::MeshRenderer>()->SetMesh("cylinder");
    auto* e = plain->AddComponent<UVscrollEffect>();
    e->TilesX = 0;  // a sheet of no cells counts as one
    // Forty frames take in more than one thirty-frame interval, so the zero tile count is met
    // while running and a message repeated per frame would be counted.
    Frames(40);
    EXPECT_TRUE(e->updateStart);
    EXPECT_EQ(log.Count("has no second material"), 1u);
    // This is the cell of the equipped entry 0. It is spoiled before the second model is made, so
    // that model meets the bad text during its set-up.
    save->VHEffectUVColor[0][1] = "no colour";
    UVscrollEffect* bad = Model<UVscrollEffect>();
    Frames(3);
    EXPECT_EQ(Blade(bad).color, engine::Color::White());
    // Three frames but one message: the bad text is reported once, and the blade stays white.
    EXPECT_EQ(log.Count("\"no colour\" is not a colour"), 1u);
}

}  // namespace
