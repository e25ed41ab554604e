// The message boxes over the system message queue, the timed error board, the
// short message board's mailbox and the battle message.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReveal.h"
#include "game/ui/GameMessageBackBoardManeger.h"
#include "game/ui/PlayMessage.h"
#include "game/ui/SystemDialogMessageBox.h"
#include "game/ui/SystemMessageBox.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {

using menutest::MenuSceneTest;

// The child must be called "Text", since Lines looks the label up by that name.
std::string ElementJson(const std::string& name) {
    return R"({"name": ")" + name + R"(", "rect": {}, "components": [],
               "children": [{"name": "Text", "rect": {}, "components": [{"type": "Text"}]}]})";
}

// Adds the boxes' templates to the base scene. Tests place a box directly with Place instead of
// opening a menu script, so the order is: fill the queue, place the box, then step.
class MessageBoardsTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        for (const char* e : {"SystemMessageBoxHeaderElementResult", "SystemMessageBoxTextElementResult",
                              "AchievementSystemMessageBoxTextElement"})
            PutTemplate(std::string("UI/") + e, ElementJson(e));
        // Contents starts 500 units low, so the later snap to zero shows up as a change of
        // position.
        PutTemplate("UI/Box", R"({"name": "Box", "rect": {}, "components": [{"type": "SystemMessageBox"}],
            "children": [{"name": "Contents", "rect": {"anchoredPosition": [0, -500]}, "components": []}]})");
        // The dialog names its two element templates in its own fields, whereas the Box above
        // leaves such fields unset.
        PutTemplate("UI/Dialog", R"({"name": "Dialog", "rect": {}, "components": [{"type": "SystemDialogMessageBox",
            "SystemMessageBoxHeaderElementObj": "UI/SystemMessageBoxHeaderElementResult",
            "SystemMessageBoxTextElementObj": "UI/SystemMessageBoxTextElementResult"}],
            "children": [{"name": "Contents", "rect": {}, "components": []}]})");
        PutTemplate("UIparameter/GameMessageBackBoard2", R"({"name": "GameMessageBackBoard2", "rect": {},
            "components": [], "children": [{"name": "GameMessageBackBoard2MessageText", "rect": {},
            "components": [{"type": "Text"}]}]})");
        // The part list holds nothing but its end mark, because no menu script is opened here.
        gametest::PutText("Text/UIprefabList", "EOF");
    }
    engine::GameObject* Place(const char* path) { return engine::Instantiate(path, canvas->transform()); }
    // Reads the labels in child order. A box without Contents gives an empty list, but each child
    // of Contents must have a "Text" child with a Text component, or the chain dereferences null.
    static std::vector<std::string> Lines(engine::GameObject* box) {
        std::vector<std::string> out;
        engine::Transform* contents = box->transform()->Find("Contents");
        for (size_t i = 0; contents && i < contents->ChildCount(); ++i)
            out.push_back(contents->GetChild(i)->Find("Text")->gameObject()->GetComponent<engine::Text>()->text());
        return out;
    }
};

TEST_F(MessageBoardsTest, TheBoxShowsTwoLinesAtOnceThenOneEveryQuarterSecondThenSnaps) {
    Build();
    // Three lines are one more than the box shows at once, so the third has to come from the
    // timer.
    for (const char* line : {"見出し", "一行目", "二行目"}) queue->SystemMessageSet(line);
    engine::GameObject* box = Place("UI/Box");
    Step();
    EXPECT_EQ(Lines(box), (std::vector<std::string>{"見出し", "一行目"}));
    auto* contents = engine::RectTransform::Of(box->transform()->Find("Contents"));
    RunFor(0.25);
    EXPECT_EQ(Lines(box).size(), 3u);
    // This ends about 0.65 s after the first frame with the contents still low. The next 0.07 s
    // rounds up to five frames, so the snap must fall between about 0.65 and 0.73 s.
    RunFor(0.4);
    EXPECT_EQ(contents->AnchoredPosition(), (engine::Vector2{0, -500}));
    RunFor(0.07);
    EXPECT_EQ(contents->AnchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(queue->systemMessageText.size(), 3u);  // the owner empties it, not the box
}

TEST_F(MessageBoardsTest, ABoxWithNothingToShowCloses) {
    Build();
    Place("UI/Box");
    Place("UI/Dialog");
    Step(2);
    EXPECT_EQ(engine::Find("Box(Clone)"), nullptr);
    EXPECT_EQ(engine::Find("Dialog(Clone)"), nullptr);
    // One log entry from each of the two boxes. The count would also expose a box that reported
    // again in its second frame.
    EXPECT_EQ(log.Count("opened with an empty message queue"), 2u);
}

TEST_F(MessageBoardsTest, TheDialogShowsEveryLineAtOnceAndEmptiesTheQueue) {
    Build();
    for (const char* line : {"メッセージ", "使えません", "理由"}) queue->SystemMessageSet(line);
    engine::GameObject* dialog = Place("UI/Dialog");
    Step();
    EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"メッセージ", "使えません", "理由"}));
    // Unlike the box in the first test, the dialog takes the lines out of the queue itself.
    EXPECT_TRUE(queue->systemMessageText.empty());
}

TEST_F(MessageBoardsTest, TheErrorBoardScalesInOnceAndKeepsTheSecondTextForItsOwnTime) {
    Build();
    auto* boards =
        engine.world().CreateGameObject("GameMessageBackBoardManeger")->AddComponent<GameMessageBackBoardManeger>();
    Step();
    // Called by hand after the first frame; the board object is read only afterwards.
    boards->GameMessageBackBoardManegerStart();
    engine::GameObject* board = boards->MessageBoardObj.Get();
    ASSERT_NE(board, nullptr);
    boards->ErrorMessageBoardSet("いっぱいです", 1.0f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Scale(board), 1.0f);
    // Sent while the first text is still up, 0.5 s into its one second. The new text must replace
    // the old one and start a fresh second.
    boards->ErrorMessageBoardSet("二度目", 1.0f);
    EXPECT_EQ(engine::Find("GameMessageBackBoard2MessageText")->GetComponent<engine::Text>()->text(), "二度目");
    // Now 1.4 s after the first text and 0.9 s after the second. If the first text's timer still
    // ruled, the board would have begun to close at 1.0 s.
    RunFor(0.9);
    EXPECT_FLOAT_EQ(Scale(board), 1.0f);  // the second text's own second
    // 1.25 s after the second text: its second is over and the remaining quarter is enough for the
    // board to shrink to zero.
    RunFor(0.35);
    EXPECT_FLOAT_EQ(Scale(board), 0.0f);

    // The board takes the other orientation's place in the next frame.
    auto* rt = engine::RectTransform::Of(board->transform());
    EXPECT_EQ(rt->AnchoredPosition(), GameMessageBackBoardManeger::kLandscapePosition);
    // Swapping width and height makes the screen portrait. The base TearDown resets it to 1280 x
    // 720, so later tests are not affected.
    engine::Screen::SetSize(720, 1280);
    Step(2);
    EXPECT_EQ(rt->AnchoredPosition(), GameMessageBackBoardManeger::kPortraitPosition);
}

TEST_F(MessageBoardsTest, TheShortMessageIsAOneSlotMailboxOfTranslations) {
    Build();
    hub->country = 0;
    // The call only fills the two text fields and raises the flag. The first text is found in the
    // sheet and comes back from the EN column for country 0; the second is not there, so it
    // returns as the source text behind the error prefix.
    ui->ShortMessageWindowSet("精霊", "未登録の文");
    EXPECT_TRUE(ui->SPshotegeMessageFlag);
    EXPECT_EQ(ui->SPshotegeMessage1, "Spirit");
    EXPECT_EQ(ui->SPshotegeMessage2, "翻訳ERR!:未登録の文");
}

TEST_F(MessageBoardsTest, TheBattleMessageTypesItsTextAndShrinksAwayOnUnscaledTime) {
    Build();
    engine::GameObject* message = engine.world().CreateGameObject("PlayMessageObj", canvas->transform());
    message->AddComponent<engine::RectTransform>();
    auto* play = message->AddComponent<PlayMessage>();
    // The label with its reveal is a child of the message and exists before the first frame and
    // PlayMessageInit, so both can find it.
    engine::GameObject* label = engine.world().CreateGameObject("Label", message->transform());
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<engine::Text>();
    auto* reveal = label->AddComponent<engine::TextReveal>();
    reveal->duration = 0.5f;
    Step();
    EXPECT_EQ(hub->playMessageScript.Get(), play);
    play->PlayMessageInit();
    // From here the game clock stands still, so any progress below must come from unscaled time.
    engine::Time::SetTimeScale(0);
    play->PlayMessageSet("GET 1200 SP!!");
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "GET 1200 SP!!");
    // The full string is in the Text at once; the typing effect lies in the reveal's progress, not
    // in a growing string.
    EXPECT_LT(reveal->progress(), 1.0f);
    Step(15);  // 0.25 s of real time while the game stands still
    EXPECT_FLOAT_EQ(message->transform()->LocalScale().x, 0.75f);
    // 0.25 s of a 0.5 s reveal is half. The tolerance allows for a few frames of difference in
    // when it starts.
    EXPECT_NEAR(reveal->progress(), 0.5f, 0.05f);
    Step(90);
    EXPECT_FLOAT_EQ(message->transform()->LocalScale().x, 0.0f);
    // The time scale is static and the base TearDown does not restore it. The checks above are
    // EXPECTs, so a failed one still reaches this line.
    engine::Time::SetTimeScale(1);
}

}  // namespace
