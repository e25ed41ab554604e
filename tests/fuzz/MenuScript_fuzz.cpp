// Menu scripts on any bytes: the parse-only reader checks every line and
// never reports a line the text does not have; then the UI manager reads and
// runs the same text as a menu with the shipped part templates for a quarter
// of a second of frames and closes it. Nothing may crash or hang, the run must end
// or wait, and closing must leave no part listed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/MenuManeger.h"
#include "game/ui/MenuScript.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

const fuzz::Seeds kSeeds([](fuzz::Seeds& s) { s.Files("assets/UI", ".txt"); });

void Run(const std::string& text) {
    engine::Engine engine;
    engine::World& w = engine.world();
    engine::GameObject* hubObj = w.CreateGameObject("GameMaster");
    auto* hub = hubObj->AddComponent<GameMaster>();
    hub->SetEnabled(false);
    hubObj->AddComponent<BlackBoard>();
    w.CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();
    engine::GameObject* canvas = w.CreateGameObject("MenuCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasGroup>();
    w.CreateGameObject("MenuManeger")->AddComponent<MenuManeger>();
    engine::GameObject* uiObj = w.CreateGameObject("UIManeger");
    auto* ui = uiObj->AddComponent<UIManeger>();
    uiObj->AddComponent<SystemMessageManeger>();
    engine.Step(1.0f / 60);
    ui->uiManegerStartFlag = true;

    engine::Resources::Get().AddMemory("UI/Fuzz", engine::Resources::Kind::Text, text);
    ui->MenuPartsRead("Fuzz");
    ui->MenuPartsInit();
    FUZZ_CHECK(ui->menuCommandMode == 0 || ui->menuCommandMode == 1, "the run neither ended nor waits");
    FUZZ_CHECK(ui->menuCommandIndex <= static_cast<int>(ui->menuInfoData.size()) + MenuScript::kAppStartSkip + 1,
               "the run read past the script");
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
    ui->MenuButtonAllScaleOut("dummy");
    FUZZ_CHECK(ui->MenuDispPartsCountNow() == 0, "closing left parts listed");
    engine::Resources::Get().ClearMemory();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    const std::string text = fuzz::Bytes(data, size);
    const engine::TextReader reader("UI/Fuzz", text);
    const MenuScript s = MenuScript::Check(reader);
    FUZZ_CHECK(s.BadLines().size() == reader.LineCount(), "one mark per line");
    FUZZ_CHECK(s.EndLine() < static_cast<long>(reader.LineCount()), "the end line is a line of the text");
    for (const MenuScript::Problem& p : s.Problems())
        FUZZ_CHECK(p.line < reader.LineCount(), "a problem on a line the text does not have");
    for (size_t i = 0; i < reader.LineCount(); ++i)
        for (std::string_view f : engine::TextUtil::Split(reader.Line(i), ','))
            if (const auto p = MenuScript::ParsePosition(f))
                FUZZ_CHECK(MenuScript::ParsePosition(f) == p, "a position reads the same twice");
    Run(text);
    return 0;
}
