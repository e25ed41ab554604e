// The help boards and the help badge on the real main scene: every help button
// lays its board with its translated text, the world selection's help follows
// the world rune, the item menu's help follows the tag, and the badge fades
// with the boards unless its screen's help was switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/BudButtonDisp.h"
#include "game/menus/home/HelpBoardBudButtonSpriteAnim.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Boots the real main scene as far as the top menu, calls UIManeger's help methods directly and
// reads what they leave in shared state: the badge flag on the BlackBoard, the message queue and
// the parts command buffer. A help call lowers the badge flag and HelpPartsDestroy raises it
// again, so a board has to be closed before the next one is opened. The hub's item tag and the
// saved rune count must be set before the call, because they choose the text.
class HelpBoardsTest : public gametest::MainSceneTest {
protected:
    // A fatal gtest failure only returns from the function it happens in, so the wrappers are
    // needed to stop here when the base set-up or the boot fails. Otherwise the lookups below
    // would run on a half-built scene.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        items = On<ItemManeger>("ItemManeger");
        tr = On<TranslattionManeger>("TranslattionManeger");
        // The message queue is a component of the UIManeger object itself, not of an object with
        // its own name.
        queue = On<SystemMessageManeger>("UIManeger");
        ASSERT_TRUE(hub && ui && save && items && tr && queue);
        board = hub->gameObject()->GetComponent<BlackBoard>();
        ASSERT_TRUE(ReachTopMenu());
        rune = items->GetItemIDfromitemName(UIManeger::kWorldRuneItem);
        ASSERT_GE(rune, 0);
    }
    // Translates each line on its own and joins the results with a newline between them and none
    // at the end: two lines give "a\nb", one line gives "a". Joining before translating would look
    // up a text that is no key of the table.
    std::string Text(const std::vector<const char*>& lines) {
        std::string t;
        for (const char* l : lines) t += (t.empty() ? "" : "\n") + tr->TranslationMessageToLocal(l);
        return t;
    }
    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    ItemManeger* items = nullptr;
    TranslattionManeger* tr = nullptr;
    SystemMessageManeger* queue = nullptr;
    BlackBoard* board = nullptr;
    int rune = -1;
};

TEST_F(HelpBoardsTest, EveryHelpButtonLaysItsBoardWithItsText) {
    struct Case {
        // The lambdas in the table capture nothing, so they convert to a plain function pointer;
        // one that captured a local would not compile here.
        void (*help)(UIManeger&);
        int tag;
        int runes;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {[](UIManeger& u) { u.HomeMenuOperationGuide(); },
         0,
         0,
         {"ここはホームメニュー!",
          "ここからさまざまなモードへ移動できるんだ。上下にスライドさせてメニューを選択してね。"}},
        {[](UIManeger& u) { u.DungeonExploreAreaHelp(); },
         0,
         0,
         {"ここを左右にスライドさせるとプレイエリアを選べるよ。"}},
        {[](UIManeger& u) { u.WorldSelectHelp(); },
         0,
         0,
         {"ここを左右にスライドさせてプレイするワールドを選ぼう。",
          "ワールド情報にどんなダンジョンがあるか名前だけは分かるようになってるよ。"}},
        {[](UIManeger& u) { u.WorldSelectHelp(); },
         0,
         1,
         {"「世界のルーン」を使うとワールドレベルをプレイヤーレベルまで引き上げられるよ。",
          "適正レベルの敵と戦うことで効率よくSPを稼げるんだ。"}},
        {[](UIManeger& u) { u.ItemSelectMenuHelp(); },
         2,
         0,
         {"アーマーはここで装備する必要があるので注意してね。", "強化ではアーマーのレベルアップができるよ。",
          "装備の再生などができる合成工房へはここから移動しよう。"}},
        {[](UIManeger& u) { u.ItemSelectMenuHelp(); },
         3,
         0,
         {"ギアアイテムはヘッドとバックの二か所に装備することができるよ。"}},
    };
    // Each pass closes its board again. The check for exactly one queued message therefore also
    // shows that nothing from the pass before was left in the queue.
    for (const Case& c : cases) {
        hub->itemMenuSelectTag = c.tag;
        items->ItemCountRewrite(rune, c.runes);
        // Raised by hand so that the check after the call proves the help lowered it; a flag that
        // was already false would pass without any help running.
        board->budButtonFlag = true;
        c.help(*ui);
        EXPECT_FALSE(board->budButtonFlag);
        ASSERT_EQ(queue->systemMessageText.size(), 1u);
        EXPECT_EQ(queue->systemMessageText[0], Text(c.lines));
        EXPECT_TRUE(ui->FindShownPart("HelpBoardFrame"));
        ui->HelpPartsDestroy();
        EXPECT_TRUE(board->budButtonFlag) << "closing the board calls the badge back";
        // The frame is looked for only after ten steps, while the badge flag is checked straight
        // after the call: the flag comes back at once, the parts may take some frames to go.
        Step(10);
        EXPECT_FALSE(ui->FindShownPart("HelpBoardFrame"));
    }
    // The world selection's board follows the rune.
    items->ItemCountRewrite(rune, 0);
    ui->WorldSelectHelp();
    ASSERT_FALSE(ui->menuAddPartsCommandBuffer.empty());
    // Kept as a copy, since the second help call below fills the same buffer again and a reference
    // would then compare the new entry with itself.
    const std::string without = ui->menuAddPartsCommandBuffer[0];
    ui->HelpPartsDestroy();
    items->ItemCountRewrite(rune, 1);
    ui->WorldSelectHelp();
    EXPECT_EQ(ui->menuAddPartsCommandBuffer[0], without) << "both boards start with the same frame";
    ui->HelpPartsDestroy();

    // The potion, rune or crystal tag: no board and an empty queue.
    hub->itemMenuSelectTag = 5;
    board->budButtonFlag = true;
    // Emptied first so that the check below shows this call added nothing, and does not trip over
    // commands of the boards opened before.
    ui->menuAddPartsCommandBuffer.clear();
    ui->ItemSelectMenuHelp();
    EXPECT_FALSE(board->budButtonFlag);
    EXPECT_TRUE(queue->systemMessageText.empty());
    EXPECT_TRUE(ui->menuAddPartsCommandBuffer.empty());
}

TEST_F(HelpBoardsTest, TheBadgeFadesWithTheBoardsUnlessItsHelpIsOff) {
    const auto tpl = engine::Template::Load("UI/HelpButton");
    ASSERT_TRUE(tpl);
    board->budButtonFlag = true;
    // The flag is already up when the badge is created, so one step is enough to find it at full
    // alpha without waiting for a fade.
    engine::GameObject* button = engine::Instantiate(*tpl, nullptr);
    ASSERT_TRUE(button);
    auto* badge = button->GetComponentInChildren<BudButtonDisp>();
    ASSERT_TRUE(badge);
    Step();
    engine::CanvasGroup* g = badge->myCanvasG.Get();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->alpha, 1);

    board->budButtonFlag = false;
    Run(0.1);
    EXPECT_GT(g->alpha, 0);
    EXPECT_LT(g->alpha, 1);
    // 0.1 s and 0.15 s make 0.25 s, just past the 0.2 s fade. The first reading falls inside the
    // fade and the second after its end, so neither depends on the exact frame.
    Run(0.15);
    EXPECT_EQ(g->alpha, 0) << "faded out in 0.2 s";
    board->budButtonFlag = true;
    Run(0.25);
    EXPECT_EQ(g->alpha, 1);

    // The flag name is read from the badge, so the test follows whatever screen the template is
    // set up for. The badge is fully shown at this point and must be gone after a single step, not
    // after a fade.
    save->HelpTutorialFlagSet(badge->checkFlagName);
    Step();
    EXPECT_EQ(g->alpha, 0);
    // Lowering and raising the flag is what brought the badge back earlier. Here 0.3 s, longer
    // than a whole fade, must leave it at 0.
    board->budButtonFlag = false;
    Step();
    board->budButtonFlag = true;
    Run(0.3);
    EXPECT_EQ(g->alpha, 0) << "a screen whose help is off keeps its badge hidden";
}

TEST_F(HelpBoardsTest, TheBlinkShowsTheFirstSpriteForASecondThenAlternates) {
    engine::GameObject* o = engine::Engine::Current().world().CreateGameObject("Blink");
    auto* image = o->AddComponent<engine::Image>();
    auto* blink = o->AddComponent<HelpBoardBudButtonSpriteAnim>();
    blink->image = {"UI/BadgeA", "UI/BadgeB"};
    Step();
    std::vector<std::string> seen;
    for (int i = 0; i < 140; ++i) {
        Step();
        // Records a sprite only when it changes, so A, A, B becomes A, B. The empty check comes
        // first because back() on an empty vector is undefined. The exact comparison below fails
        // on one change too many or too few within the 140 steps.
        if (seen.empty() || seen.back() != image->sprite()) seen.push_back(image->sprite());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"UI/BadgeA", "UI/BadgeB", "UI/BadgeA", "UI/BadgeB"}));
}

}  // namespace

// A help text of two long lines makes its row taller instead of running out of it.
TEST_F(HelpBoardsTest, ALongHelpTextGrowsItsRowToHoldIt) {
    ui->MenuButtonAllScaleOut("dummy");
    Run(0.5);
    ui->DungeonExploreHelp();
    Run(1.5);
    int rows = 0;
    // The text may sit in a row of any of these three kinds. Rows that are absent or carry no text
    // are skipped, so they neither fail the test nor count as found.
    for (const char* element :
         {"AchievementSystemMessageBoxTextElement(Clone)", "SystemMessageBoxHeaderElementResult(Clone)",
          "SystemMessageBoxTextElementResult(Clone)"}) {
        const engine::GameObject* row = engine::Find(element);
        if (!row) continue;
        const engine::Transform* label = row->transform()->Find("Text");
        ASSERT_NE(label, nullptr);
        const auto* text = label->gameObject()->GetComponent<engine::Text>();
        const auto* rect = engine::RectTransform::Of(label);
        ASSERT_TRUE(text && rect);
        if (text->text().empty()) continue;
        ++rows;
        // Half a unit of slack absorbs rounding in the layout: a row 100 high still holds a text
        // that asks for 100.4, but not one that asks for 101.
        EXPECT_GE(rect->rect().height + 0.5f, text->PreferredHeight()) << element << ": " << text->text();
    }
    // Without this count the test would pass when no row was found at all, since the height check
    // would never run.
    EXPECT_EQ(rows, 1);
}
