// The parameter boards, the translating texts and the parent-and-children search.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/CharacterParameterBoardMain.h"
#include "game/data/ComponentSearch.h"
#include "game/data/HudWidgetLink.h"
#include "game/data/LevelManeger.h"
#include "game/data/PlayerLevelPrintBoard.h"
#include "game/data/SpNumTextSet.h"
#include "game/data/TextBoxToTranslation.h"
#include "game/data/TranslattionManeger.h"
#include "game/data/UIMessageGet.h"
#include "game/ui/UIManeger.h"

namespace {

// Each test gets a fresh engine with a level manager, adds the board or text under test, and runs
// a frame so that the component starts and writes its text. The checks then read the text back
// from the widget or look at the manager's own values.
class ParameterBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetOnce();
        lm = e.world().CreateGameObject("LevelManeger")->AddComponent<LevelManeger>();
    }
    void Frame() { e.Step(1.0f / 60.0f); }

    engine::Engine e;
    LevelManeger* lm = nullptr;
};

// The buttons move the level by one between 1 and 200, a range of their own and not the manager's
// cap. They leave the EXP pool alone: the 77 neither pays for a level nor is lost when one is
// taken away.
TEST_F(ParameterBoardTest, MainLevelButtonsStayBetweenOneAndTwoHundred) {
    auto* board = e.world().CreateGameObject("Board")->AddComponent<CharacterParameterBoardMain>();
    Frame();
    struct Case {
        int64_t start;
        bool up;
        int64_t end;
    };
    // A level already above the button range, such as 250, is not pulled down to 200; the up
    // button simply does nothing there.
    const Case cases[] = {{199, true, 200}, {200, true, 200}, {250, true, 250},
                          {1, false, 1},    {2, false, 1},    {200, false, 199}};
    for (const auto& c : cases) {
        lm->playerBaseLavel = c.start;
        lm->totalSPExpPoint = 77;
        c.up ? board->MainLevelUp() : board->MainLevelDown();
        EXPECT_EQ(lm->playerBaseLavel, c.end) << c.start << (c.up ? " up" : " down");
        EXPECT_EQ(lm->totalSPExpPoint, 77);
    }
}

// The board finds its texts among its children by the names given to it, so the names are set and
// the children created before the first frame.
TEST_F(ParameterBoardTest, CharacterBoardShowsGroupedNumbersEveryFrame) {
    lm->AttackPowerHealthDouble = 1;
    lm->playerBaseLavel = 1234;
    lm->expSPpoint = 1234567;
    auto* root = e.world().CreateGameObject("Board");
    auto* board = root->AddComponent<CharacterParameterBoardMain>();
    for (const char* n : {"Level", "SP", "Atk", "HP"}) e.world().CreateGameObject(n, root->transform());
    board->mainLevelNumTxtName = "Level";
    board->nowHaveSPNumTxtName = "SP";
    board->nowAttackPowerTxtName = "Atk";
    board->nowHPTxtName = "HP";
    Frame();
    auto text = [&](const char* n) { return HudWidgetLink::GetText(root->transform()->Find(n)->gameObject()); };
    EXPECT_EQ(text("Level"), "1,234");
    EXPECT_EQ(text("SP"), "1,234,567");
    // No armour equipped: baseHP(1234) + armourHP(1, power 0) = 456,845,910 + 305.
    EXPECT_EQ(text("HP"), "456,846,215");
    // The wallet changes without any call to the board. The next frame has to pick it up, so the
    // board cannot rely on being told about a new value.
    lm->expSPpoint = 5;
    Frame();
    EXPECT_EQ(text("SP"), "5");
}

// The text reads the wallet anew in each frame. The second value also shows that grouping starts
// at four digits: 999 gets no comma.
TEST_F(ParameterBoardTest, SpTextFollowsTheWallet) {
    auto* text = e.world().CreateGameObject("SpText");
    text->AddComponent<SpNumTextSet>();
    lm->expSPpoint = 1234567;
    Frame();
    EXPECT_EQ(HudWidgetLink::GetText(text), "1,234,567");
    lm->expSPpoint = 999;
    Frame();
    EXPECT_EQ(HudWidgetLink::GetText(text), "999");
}

// The order is base level, weapon level, armour level. Three different numbers make sure that a
// swapped pair would be noticed.
TEST_F(ParameterBoardTest, LevelPrintShowsThreeLines) {
    lm->playerBaseLavel = 12;
    lm->playerAvanceWeaponLavel = 3;
    lm->playerAvanceDeffenceLavel = 45;
    auto* text = e.world().CreateGameObject("LevelText");
    text->AddComponent<PlayerLevelPrintBoard>();
    Frame();
    EXPECT_EQ(HudWidgetLink::GetText(text), "12\n3\n45");
}

// The sheet row starts with the English text, followed by the Japanese one, and the lookup goes by
// the Japanese text. A word that is not in the sheet is still shown, behind an error mark, so a
// gap in the sheet is visible on screen.
TEST_F(ParameterBoardTest, TranslatingTexts) {
    auto* trans = e.world().CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();
    trans->LoadSheet("Tower of Shadows,影の塔,그림자의 탑,影之塔,影之塔");
    auto* ui = e.world().CreateGameObject("UIManeger")->AddComponent<UIManeger>();
    ui->freeMessage[2] = "影の塔";

    // No hub: the language is English.
    struct Case {
        const char* source;
        bool jp;
        bool fromSourceText;
        const char* shown;
    };
    const Case cases[] = {
        {"影の塔", false, false, "Tower of Shadows"},
        {"影の塔", true, false, "影の塔"},  // second-line texts stay Japanese for English players
        {"影の塔", false, true, "影の塔"},  // a source text is translated the same way
        {"無い言葉", false, false, "翻訳ERR!:無い言葉"},
    };
    std::vector<engine::GameObject*> shown;
    for (const auto& c : cases) {
        auto* o = e.world().CreateGameObject("Text");
        auto* t = o->AddComponent<TextBoxToTranslation>();
        if (c.fromSourceText) {
            // The source text has to be in place before the frame below, because the component
            // finds the child by name and translates what it says.
            auto* source = e.world().CreateGameObject("Source", o->transform());
            HudWidgetLink::SetText(source, c.source);
            t->transMessageObjectName = "Source";
        } else {
            t->transOriginalMessage = c.source;
            t->JPtransSwitch = c.jp;
        }
        shown.push_back(o);
    }
    auto* free = e.world().CreateGameObject("FreeText");
    // Free messages are picked by number from the UI manager's list and then translated like any
    // other text. Number 4 gives an empty text.
    free->AddComponent<UIMessageGet>()->freeMessageNo = 2;
    auto* badFree = e.world().CreateGameObject("BadFreeText");
    badFree->AddComponent<UIMessageGet>()->freeMessageNo = 4;
    // One frame serves all the objects at once, so no case can depend on a text translated in an
    // earlier frame.
    Frame();
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(HudWidgetLink::GetText(shown[i]), cases[i].shown) << i;
    EXPECT_EQ(HudWidgetLink::GetText(free), "Tower of Shadows");
    EXPECT_EQ(HudWidgetLink::GetText(badFree), "");
}

// An empty component type that no other code attaches, so a search finds just the markers this
// test placed.
struct Marker : engine::Component {};

// Top, Mid and Low form a chain and Lone stands apart. Markers are added from the weakest
// candidate to the strongest: below, then above, then on the object itself, so each new marker
// must displace the previous answer of the same search.
TEST_F(ParameterBoardTest, ComponentInParentAndChildren) {
    auto* top = e.world().CreateGameObject("Top");
    auto* mid = e.world().CreateGameObject("Mid", top->transform());
    auto* low = e.world().CreateGameObject("Low", mid->transform());
    auto* lone = e.world().CreateGameObject("Lone");
    EXPECT_EQ(ComponentSearch::GetComponentInParentAndChildren<Marker>(mid), nullptr);

    Marker* lowMarker = low->AddComponent<Marker>();
    EXPECT_EQ(ComponentSearch::GetComponentInParentAndChildren<Marker>(mid), lowMarker);  // down when none above
    Marker* topMarker = top->AddComponent<Marker>();
    EXPECT_EQ(ComponentSearch::GetComponentInParentAndChildren<Marker>(mid), topMarker);  // the parent wins
    Marker* midMarker = mid->AddComponent<Marker>();
    EXPECT_EQ(ComponentSearch::GetComponentInParentAndChildren<Marker>(mid), midMarker);  // its own first
    EXPECT_EQ(ComponentSearch::GetComponentInParentAndChildren<Marker>(lone), nullptr);

    const std::vector<Marker*> all = ComponentSearch::GetComponentsInParentAndChildren<Marker>(mid);
    // The list is the object's own component, then the search downwards, then the search upwards.
    // Both searches include the starting object, so its marker appears three times; callers have
    // to reckon with duplicates.
    const std::vector<Marker*> expected = {midMarker, midMarker, lowMarker, midMarker, topMarker};
    EXPECT_EQ(all, expected);
}

}  // namespace
