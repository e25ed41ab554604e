/*
 * Sets up and clears a menu scene that lives in memory, so that menu tests read no real asset. The
 * probe's type is registered during static initialisation, before a test can name it as the target
 * of an operation. SetUp swaps in the memory resources, the test then adds templates and a part
 * list, and Build makes the objects, runs one frame and joins the manager to the hub and flag
 * board. TearDown puts the former resources back and resets the statics that would otherwise leak
 * into the next test.
 */
#include "tests/game/ui/MenuTestScene.h"

#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/TranslattionManeger.h"

namespace {

// Registered by hand: one recording body for many operation names.
[[maybe_unused]] const bool kProbeRegistered = [] {
    engine::ComponentType& t = engine::TypeRegistry::Get().Register("MenuProbe", typeid(MenuProbe));
    t.add = [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<MenuProbe>(); };
    auto add = [&t](const std::string& name) {
        engine::MethodEntry e;
        e.arg = engine::ArgKind::None;
        // The name is captured by value because the string passed to add may be a temporary that
        // is gone when the operation is called. The cast holds because the entry is stored under
        // MenuProbe's own type.
        e.call = [name](engine::Component& c, const engine::MessageArg&) -> engine::MessageResult {
            static_cast<MenuProbe&>(c).calls.push_back({name, engine::Time::GameTime()});
            return {};
        };
        t.methods[name] = std::move(e);
    };
    // Empty slots of the back table are skipped, and OpeningBackButton is left out, so the probe
    // does not answer to it. A name that occurs twice just overwrites its equal entry.
    for (int i = 0; i < UIManeger::kMenuNumberCount; ++i)
        if (*UIManeger::BackOperation(i) && std::string(UIManeger::BackOperation(i)) != "OpeningBackButton")
            add(UIManeger::BackOperation(i));
    for (const char* n : {"ProbeA", "ProbeB", "ProbeOption"}) add(n);
    return true;
}();

}  // namespace

namespace menutest {

// The name goes into the JSON unescaped, so it must hold no quote or backslash.
std::string PartJson(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "rect": {"sizeDelta": [200, 100]}, "components": [{"type": "Image", "color": [1, 1, 1, 1]}]})";
}

std::string ButtonJson(const std::string& name, bool backKey, const std::string& optionMethod) {
    std::string comps = R"({"type": "Image"}, {"type": "Button"}, {"type": "UIButtonScript", "optionMethodCall": ")" +
                        optionMethod + R"("})";
    // The leading comma joins this entry to the three components already in the list.
    if (backKey) comps += R"(, {"type": "BackKeyInput", "topMenuButtonFlag": true})";
    return R"({"name": ")" + name + R"(", "rect": {"sizeDelta": [300, 120]}, "components": [)" + comps + "]}";
}

std::string BalloonJson(const std::string& name) {
    return R"({"name": ")" + name + R"(", "rect": {"sizeDelta": [1000, 300]}, "components": [{"type": "Image"}],
        "children": [
          {"name": "EventBallonText", "rect": {"sizeDelta": [900, 200]},
           "components": [{"type": "Text", "fontSize": 40}, {"type": "TextReveal"}]},
          {"name": "EventBallomNameText", "rect": {"sizeDelta": [400, 60]}, "components": [{"type": "Text"}]}]})";
}

void MenuSceneTest::SetUp() {
    oldRoot = gametest::UseMemoryResources();
    // A template cached under the same path by an earlier test would hide the one this test adds.
    engine::Template::ClearCache();
    engine::Screen::Reset(1280, 720);
    UIManeger::playCounterStatic = 0;
    gametest::PutText("HeroineTranslationSheet - Translation",
                      "EN,JP,KOR,CHN,CHNH\n"
                      "Hello there/friend,こんにちは/友よ,안녕/친구,你好/朋友,你好/朋友\n"
                      "Spirit,精霊,정령,精灵,精靈\n");
}

void MenuSceneTest::TearDown() {
    UIManeger::playCounterStatic = 0;
    engine::Screen::Reset(1280, 720);
    engine::Template::ClearCache();
    gametest::RestoreResources(oldRoot);
}

void MenuSceneTest::PutStandardParts() {
    PutTemplate("UI/A", PartJson("A"));
    PutTemplate("UI/B", PartJson("B"));
    PutTemplate("UI/Button", ButtonJson("Button", true, "ProbeOption"));
    PutTemplate("UI/Plain", ButtonJson("Plain"));
    PutTemplate("UI/Balloon", BalloonJson("Balloon"));
    // The listed names match the templates' paths without "UI/", and EOF closes the list.
    gametest::PutText("Text/UIprefabList", "A\nB\nButton\nPlain\nBalloon\nEOF");
}

void MenuSceneTest::Build() {
    engine::World& w = engine.world();
    engine::GameObject* hubObj = w.CreateGameObject("GameMaster");
    hub = hubObj->AddComponent<GameMaster>();
    hub->SetEnabled(false);
    board = hubObj->AddComponent<BlackBoard>();
    w.CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();
    canvas = w.CreateGameObject("MenuCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasGroup>();
    back = w.CreateGameObject("MenuManeger")->AddComponent<MenuManeger>();
    engine::GameObject* uiObj = w.CreateGameObject("UIManeger");
    ui = uiObj->AddComponent<UIManeger>();
    queue = uiObj->AddComponent<SystemMessageManeger>();
    probe = uiObj->AddComponent<MenuProbe>();
    // Set before the first frame, so the hub already knows the manager when the Start calls run.
    hub->uiManegerScript = ui;
    Step();
    // These come after the first frame, so they hold whatever the manager's Start left in the same
    // fields.
    ui->gameMasterScript = hub;
    ui->gameMasterBaclCoardScript = board;
    ui->uiManegerStartFlag = true;
}

}  // namespace menutest
