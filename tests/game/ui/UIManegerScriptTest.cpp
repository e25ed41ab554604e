// The menu-script interpreter on the fixed clock: the first run and the waits,
// the words that skip and stop, the typewriter and its skip, button presses,
// and what a broken script does.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReveal.h"
#include "tests/engine/ui/UITestDriver.h"
#include "game/ui/UIButtonScript.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {

using menutest::MenuSceneTest;

// Opening a script runs its lines at once up to the first wait, and the frames stepped afterwards
// run the rest. menuCommandMode tells the two apart for the tests: 1 while a wait is pending, 0
// once the script has ended or stopped.
class UIManegerScriptTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        PutStandardParts();
    }
    // Null while no balloon is placed, so a test has to check the result before it reads the text.
    engine::Text* BalloonText() const {
        engine::GameObject* b = Part("Balloon");
        engine::Transform* t = b ? b->transform()->Find("EventBallonText") : nullptr;
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    std::string NameText() const {
        engine::GameObject* b = Part("Balloon");
        engine::Transform* t = b ? b->transform()->Find("EventBallomNameText") : nullptr;
        return t ? t->gameObject()->GetComponent<engine::Text>()->text() : "";
    }
    // Calls the button's handler directly, without a click through the UI. The assertion ends only
    // this helper, and the test goes on after it.
    void Press(const std::string& templateName) {
        engine::GameObject* b = Part(templateName);
        ASSERT_NE(b, nullptr) << templateName;
        b->GetComponent<UIButtonScript>()->PushButton();
    }
};

TEST_F(UIManegerScriptTest, PartAWaitsThenPartBPops) {
    // A part line gives the kind, the template, the position on a wide screen, the position on a
    // tall one and two fields that matter for buttons: the operation and how it is called.
    PutScript("Timeline", "image,A,0/0,0/0,dummy,dummy\nwaitNextTime,1\nimage,B,0/0,0/0,dummy,dummy\nEOF");
    Build();
    Open("Timeline");
    ASSERT_NE(Part("A"), nullptr);
    EXPECT_EQ(Scale(Part("A")), 0.0f);  // the scale-in pass starts it at zero
    EXPECT_EQ(ui->menuCommandMode, 1);
    RunFor(0.12);
    EXPECT_FLOAT_EQ(Scale(Part("A")), 1.0f);
    // 0.12 + 0.8 = 0.92 s is still inside the wait, and another 0.12 s makes 1.04 s, so part B has
    // only just been placed and is still growing.
    RunFor(0.8);
    EXPECT_EQ(Part("B"), nullptr);
    RunFor(0.12);  // just past 1 s
    ASSERT_NE(Part("B"), nullptr);
    EXPECT_LT(Scale(Part("B")), 1.0f);  // popping: 0.05 s to zero, 0.1 s to full size
    EXPECT_EQ(ui->menuCommandMode, 0);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Scale(Part("B")), 1.0f);
}

TEST_F(UIManegerScriptTest, AZeroWaitGoesOnInTheNextFrame) {
    PutScript("Zero", "image,A,0/0,0/0,d,d\nwaitNextTime,0\nimage,B,0/0,0/0,d,d\nEOF");
    Build();
    Open("Zero");
    // Even a wait of zero ends the work of this frame, so the next line has to wait for the next
    // step.
    EXPECT_EQ(Part("B"), nullptr);
    EXPECT_EQ(ui->menuCommandMode, 1);
    Step();
    EXPECT_NE(Part("B"), nullptr);
    EXPECT_EQ(ui->menuCommandMode, 0);
}

TEST_F(UIManegerScriptTest, AppStartCheckRunsFourLinesOnlyOnTheFirstReturn) {
    PutScript("Start", "appStartCheck\nimage,A,0/0,0/0,d,d\nimage,A,0/0,0/0,d,d\nimage,A,0/0,0/0,d,d\n"
                       "image,A,0/0,0/0,d,d\nimage,B,0/0,0/0,d,d\nEOF");
    Build();
    // Only counter 1 runs all five part lines. Any other value skips the four after the check, 5 -
    // 4 = 1, and B is the one left.
    for (const auto& [counter, parts] : std::vector<std::pair<int, int>>{{1, 5}, {0, 1}, {2, 1}, {11, 1}}) {
        UIManeger::playCounterStatic = counter;
        Open("Start");
        EXPECT_EQ(ui->MenuDispPartsCountNow(), parts) << "play counter " << counter;
        EXPECT_NE(Part("B"), nullptr);
        // Empties the list of shown parts, so the next round counts from zero.
        ui->MenuButtonAllScaleOut("dummy");
    }
}

TEST_F(UIManegerScriptTest, CommandStopEndsTheScript) {
    PutScript("Stop",
              "image,A,0/0,0/0,d,d\ncommandStop\nimage,B,0/0,0/0,d,d\nwaitNextTime,1\nimage,B,0/0,0/0,d,d\nEOF");
    Build();
    Open("Stop");
    // Longer than the 1 s wait written after the stop, so a script that was only paused would have
    // placed B by now.
    RunFor(1.5);
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 1);
    EXPECT_EQ(Part("B"), nullptr);
    EXPECT_EQ(ui->menuCommandMode, 0);
}

TEST_F(UIManegerScriptTest, CommandStopOnTheLastLineOfAScriptWithoutAnEndStops) {
    PutScript("StopLast", "image,A,0/0,0/0,d,d\ncommandStop");
    Build();
    Open("StopLast");
    EXPECT_EQ(ui->menuCommandMode, 0);
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 1);
    // One more frame with no line left to read, to show that the stop also holds at the very end
    // of the script.
    Step();
}

TEST_F(UIManegerScriptTest, AScriptOpenedByALineTakesOverAndScriptsOpeningThemselvesAreCutOff) {
    // The heal point's gift operation reads and runs "Pet01HealingPointMenu004" at once.
    PutScript("Gift", "image,A,0/0,0/0,d,d\nmethod,Pet01ItemHealPointItemPresent\nimage,B,0/0,0/0,d,d\nEOF");
    PutScript("Pet01HealingPointMenu004", "image,Plain,0/0,0/0,d,d\nEOF");
    Build();
    Open("Gift");
    EXPECT_EQ(ui->MenuScriptName(), "Pet01HealingPointMenu004");
    EXPECT_NE(Part("Plain"), nullptr);
    EXPECT_EQ(Part("B"), nullptr);  // the first script's lines are gone with it
    EXPECT_EQ(ui->menuCommandMode, 0);

    // The script now opens itself, which would never end. The interpreter breaks off with a single
    // log entry and is left in the stopped state.
    PutScript("Pet01HealingPointMenu004", "method,Pet01ItemHealPointItemPresent\nEOF");
    Open("Pet01HealingPointMenu004");
    EXPECT_EQ(log.Count("menu scripts open each other without end"), 1u);
    EXPECT_EQ(ui->menuCommandMode, 0);
}

TEST_F(UIManegerScriptTest, TypewriterInJapaneseBreaksAtSlashesAndInEnglishShowsTheTranslation) {
    // The zero wait puts the balloon off to the next frame, hence the Step after Open. The two
    // numbers of setMessage are the balloon's index and the seconds the text takes to appear.
    PutScript("Talk", "waitNextTime,0\nsetBalloon,Balloon,0/0,0/0,精霊\nsetMessage,0,3,こんにちは/友よ\n"
                      "image,B,0/0,0/0,d,d\nEOF");
    Build();
    struct Case {
        int country;
        const char* text;
        const char* name;
    };
    // Country 1 shows the script's own text with the slash turned into a line break; country 0
    // shows the translation, where the slash stays.
    for (const Case& c : {Case{1, "こんにちは\n友よ", "精霊"}, Case{0, "Hello there/friend", "Spirit"}}) {
        hub->country = c.country;
        Open("Talk");
        Step();
        ASSERT_NE(BalloonText(), nullptr);
        EXPECT_EQ(BalloonText()->text(), c.text);
        EXPECT_EQ(NameText(), c.name);
        auto* reveal = BalloonText()->gameObject()->GetComponent<engine::TextReveal>();
        EXPECT_FLOAT_EQ(reveal->duration, 3.0f);
        // Half of the 3 s, so the reveal stands near 0.5. A further 1.6 s makes 3.1 s, just past
        // its end.
        RunFor(1.5);
        EXPECT_GT(reveal->progress(), 0.4f);
        EXPECT_LT(reveal->progress(), 0.6f);
        EXPECT_EQ(Part("B"), nullptr);  // the wait is as long as the reveal
        RunFor(1.6);
        EXPECT_NE(Part("B"), nullptr);
        ui->MenuButtonAllScaleOut("dummy");
        // Closed parts are gone only after 0.5 s; without this run the second round could find the
        // balloon of the first.
        RunFor(0.6);
    }
}

TEST_F(UIManegerScriptTest, SkipCompletesTheTextFirstAndGoesOnSecond) {
    PutScript("Talk", "waitNextTime,0\nsetBalloon,Balloon,0/0,0/0,精霊\nsetMessage,0,3,こんにちは/友よ\n"
                      "image,B,0/0,0/0,d,d\nEOF");
    Build();
    hub->country = 1;
    Open("Talk");
    RunFor(0.5);
    auto* reveal = BalloonText()->gameObject()->GetComponent<engine::TextReveal>();
    // After half a second of three the text is still incomplete, so the first press has something
    // to finish and does not count as the second.
    ASSERT_LT(reveal->progress(), 1.0f);
    ui->MessageSkipButtonPush();
    EXPECT_FLOAT_EQ(reveal->progress(), 1.0f);
    Step();
    EXPECT_EQ(Part("B"), nullptr);  // the wait goes on
    ui->MessageSkipButtonPush();
    Step();
    EXPECT_NE(Part("B"), nullptr);
}

TEST_F(UIManegerScriptTest, AScaleOutButtonCallsAfterTheMenuShrinksAnyOtherAtOnce) {
    // The last field decides the order: with menuScaleOut the menu closes first and the operation
    // follows, with any other word the operation runs at once.
    PutScript("Buttons", "button,Button,0/0,0/0,ProbeA,menuScaleOut\nbutton,Plain,0/300,0/300,ProbeB,now\nEOF");
    Build();
    Open("Buttons");
    RunFor(0.2);
    Press("Plain");
    ASSERT_EQ(probe->Names(), std::vector<std::string>{"ProbeB"});
    EXPECT_NEAR(probe->calls[0].time, engine::Time::GameTime(), 1e-9);

    // A real click through the UI: the template's extra call runs at once, the operation 0.6 s later.
    engine::UITestDriver driver(engine);
    const double pressed = engine::Time::GameTime();
    ASSERT_TRUE(driver.Click("Button(Clone)"));
    EXPECT_EQ(probe->Names(), (std::vector<std::string>{"ProbeB", "ProbeOption"}));
    // The canvas takes no input while the menu closes, which keeps further clicks from reaching
    // the shrinking buttons.
    EXPECT_FALSE(canvas->GetComponent<engine::CanvasGroup>()->interactable);
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);
    RunFor(0.55);
    EXPECT_EQ(engine::Find("Plain(Clone)"), nullptr);  // every part is gone 0.5 s after the press
    // 0.55 + 0.1 = 0.65 s after the click, so the operation due at 0.6 s has run. The tolerance
    // below allows for the frame it falls on.
    RunFor(0.1);
    ASSERT_EQ(probe->calls.size(), 3u);
    EXPECT_EQ(probe->calls[2].name, "ProbeA");
    EXPECT_NEAR(probe->calls[2].time - pressed, 0.6, 0.04);
}

TEST_F(UIManegerScriptTest, MessageSkipNGHoldsButtonsButNotTheTemplatesExtraCall) {
    PutScript("Locked", "MessageSkipNG\nbutton,Button,0/0,0/0,ProbeA,now\nEOF");
    Build();
    Open("Locked");
    // Presses are held at this point, so only the template's extra call gets through. Raising
    // tutorialSkipFlag lets the same button call its operation too.
    Press("Button");
    EXPECT_EQ(probe->Names(), std::vector<std::string>{"ProbeOption"});
    board->tutorialSkipFlag = true;
    Press("Button");
    EXPECT_EQ(probe->Names(), (std::vector<std::string>{"ProbeOption", "ProbeOption", "ProbeA"}));
}

TEST_F(UIManegerScriptTest, AScriptWithoutAnEndOrWithCarriageReturnsStopsAtItsLastLine) {
    PutScript("NoEnd", "image,A,0/0,0/0,d,d\nwaitNextTime,0\nimage,B,0/0,0/0,d,d");
    PutScript("Crlf", "image,A,0/0,0/0,d,d\r\nwaitNextTime,0\r\nimage,B,0/0,0/0,d,d\nEOF\r");
    Build();
    for (const char* script : {"NoEnd", "Crlf"}) {
        Open(script);
        RunFor(0.1);
        EXPECT_EQ(ui->menuCommandMode, 0) << script;
        // The index may come to rest one past the last line but must not keep counting in later
        // frames.
        EXPECT_LE(ui->menuCommandIndex, static_cast<int>(ui->menuInfoData.size()) + 1) << script;
        EXPECT_NE(Part("B"), nullptr) << script;
        ui->MenuButtonAllScaleOut("dummy");
    }
    EXPECT_EQ(log.Count("UI/NoEnd:3: the script has no line \"EOF\""), 1u);
    EXPECT_EQ(log.Count("UI/Crlf:4: carriage return"), 1u);
    EXPECT_EQ(log.Count("UI/Crlf:1: carriage return"), 1u);
}

TEST_F(UIManegerScriptTest, AnUnknownOperationIsOneLogLineWithScriptAndLine) {
    PutScript("Calls", "method,ProbeA\nmethod,NoSuchOperation\nbutton,Plain,0/0,0/0,AlsoMissing,now\nEOF");
    Build();
    // Counted after Build, so lines logged while building are left out.
    const size_t before = log.lines.size();
    Open("Calls");
    EXPECT_EQ(probe->Names(), std::vector<std::string>{"ProbeA"});
    // The button's missing operation is not reported yet, because it is looked up only when the
    // button is pressed.
    EXPECT_EQ(log.lines.size() - before, 1u);
    EXPECT_EQ(log.Count("UI/Calls:2: no operation \"NoSuchOperation\""), 1u);
    Press("Plain");
    EXPECT_EQ(log.Count("UI/Calls:3: no operation \"AlsoMissing\""), 1u);
}

TEST_F(UIManegerScriptTest, MalformedLinesAreReportedAndSkipped) {
    // Only the last line can be used. Its position shows that spaces are ignored and a third
    // number is dropped: "1 / 2 / 0" becomes (1, 2).
    PutScript("Bad", "image,A,0/0\nwaitNextTime,soon\nimage,Nowhere,0/0,0/0,d,d\nsetMessage,4,1,はい\n"
                     "image,B,1 / 2 / 0,3/4,d,d\nEOF");
    Build();
    Open("Bad");
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 1);
    ASSERT_NE(Part("B"), nullptr);
    EXPECT_EQ(engine::RectTransform::Of(Part("B")->transform())->AnchoredPosition(), (engine::Vector2{1, 2}));
    EXPECT_EQ(log.Count("UI/Bad:1: a part line needs 4 fields"), 1u);
    EXPECT_EQ(log.Count("UI/Bad:2: field 2 \"soon\" is not a number"), 1u);
    EXPECT_EQ(log.Count("UI/Bad:3: no part template \"Nowhere\""), 1u);
    EXPECT_EQ(log.Count("UI/Bad:4: balloon 4 is not placed"), 1u);
    EXPECT_TRUE(ui->MenuScriptDamaged());
    ui->MenuButtonAllScaleOut("dummy");  // the menu can still be closed
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);
}

TEST_F(UIManegerScriptTest, TurningTheScreenMovesPartsButNotBalloonsEvenWhilePaused) {
    PutScript("Turn", "image,A,100/50,-20/400,d,d\nwaitNextTime,0\nsetBalloon,Balloon,10/10,99/99,精霊\nEOF");
    Build();
    Open("Turn");
    Step();
    auto* a = engine::RectTransform::Of(Part("A")->transform());
    auto* balloon = engine::RectTransform::Of(Part("Balloon")->transform());
    EXPECT_EQ(a->AnchoredPosition(), (engine::Vector2{100, 50}));
    // With the time scale at zero the slide must run on unscaled time, or the part would stay
    // where it is.
    engine::Time::SetTimeScale(0);
    // Taller than wide, which makes the second position of each part line count.
    engine::Screen::SetSize(720, 1280);
    // Two frames are enough to notice the turn but not to finish the slide; the 30 that follow
    // complete it.
    Step(2);
    EXPECT_TRUE(ui->screenModeFlag);
    EXPECT_NE(a->AnchoredPosition(), (engine::Vector2{-20, 400}));  // sliding
    Step(30);
    EXPECT_NEAR(a->AnchoredPosition().x, -20, 1e-3);
    EXPECT_NEAR(a->AnchoredPosition().y, 400, 1e-3);
    EXPECT_EQ(balloon->AnchoredPosition(), (engine::Vector2{10, 10}));
    engine::Time::SetTimeScale(1);
}

TEST_F(UIManegerScriptTest, RemovingATemplateTakesTheFirstPartPlaced) {
    // The first removal takes the part at 1/1 and leaves the one at 2/2. The second finds no B on
    // screen, which is logged and changes nothing.
    PutScript("Twice", "image,A,1/1,1/1,d,d\nimage,A,2/2,2/2,d,d\nmenuPartsDestroy,A\nmenuPartsDestroy,B\nEOF");
    Build();
    Open("Twice");
    ASSERT_EQ(ui->MenuDispPartsCountNow(), 1);
    EXPECT_EQ(ui->menuSetObject[0].VertiacalPosition, (engine::Vector2{2, 2}));
    EXPECT_EQ(log.Count("UI/Twice:4: no shown part \"B(Clone)\""), 1u);
}

TEST_F(UIManegerScriptTest, TheRegistryLeavesOutTheLastLineDoublesAndMissingTemplates) {
    // Only the first A gets in: the second is a double, Ghost has no template, and B stands on the
    // last line, which the reader leaves out.
    gametest::PutText("Text/UIprefabList", "A\nA\nGhost\nEOF\nB");
    Build();
    EXPECT_EQ(ui->menuPrefabDictionary.size(), 1u);
    EXPECT_TRUE(ui->GetPartsObject("A"));
    EXPECT_FALSE(ui->GetPartsObject("B"));  // the last line is never read
    EXPECT_EQ(log.Count("Text/UIprefabList:2: the template \"A\" is listed twice"), 1u);
    EXPECT_EQ(log.Count("Text/UIprefabList:3: no template \"UI/Ghost\""), 1u);
}

TEST_F(UIManegerScriptTest, PartsAddedFromCodePopOrNot) {
    PutScript("Empty", "EOF");
    Build();
    Open("Empty");
    // A fixImage part goes under the survival window object, as the parent check below shows, and
    // its position may also have spaces and a third number.
    ui->MenuPartsAdd("fixImage,A,-148.3749 / -144 / 0,-148.3749 / -144 / 0,dummy,dummy");
    ui->MenuPartsAddfalse("image,B,0/0,0/0,dummy,dummy");
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 2);
    EXPECT_FLOAT_EQ(Scale(Part("B")), 1.0f);
    EXPECT_EQ(Part("A")->transform()->Parent(), ui->survivalWindowObj->transform());
    EXPECT_NEAR(engine::RectTransform::Of(Part("A")->transform())->AnchoredPosition().x, -148.3749f, 1e-3);
    // The pop starts with the next frame, so the shrinking can be seen only after a step.
    Step();
    EXPECT_LT(Scale(Part("A")), 1.0f);  // popping
}

}  // namespace
