#pragma once
// A small scene for the menu-script tests: the hub with its flag board, the UI
// manager with its message queue and a probe whose operations record when they
// were called, the menu canvas, the back-key service and the translation sheet,
// with templates, the part list and scripts given in memory.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/services/Screen.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/MenuManeger.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/engine/resources/LogCapture.h"
#include "tests/game/TestSupport.h"

// Every operation it knows (the back table's, "ProbeA", "ProbeB") records its
// name and the game time of the call.
class MenuProbe : public engine::Component {
public:
    struct Call {
        std::string name;
        double time;
    };
    std::vector<Call> calls;
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const Call& c : calls) n.push_back(c.name);
        return n;
    }
};

namespace menutest {

// A plain part: an image of 200 x 100 units.
std::string PartJson(const std::string& name);
// A button part with its UIButtonScript (and a close-button entry when `backKey`).
std::string ButtonJson(const std::string& name, bool backKey = false, const std::string& optionMethod = "");
// A balloon with its two texts.
std::string BalloonJson(const std::string& name);

class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void PutTemplate(const std::string& path, const std::string& json) {
        engine::Resources::Get().AddMemory(path, engine::Resources::Kind::Template, json);
    }
    static void PutScript(const std::string& name, const std::string& text) { gametest::PutText("UI/" + name, text); }
    // The standard parts A, B, Button (with a close-button entry) and Balloon, listed.
    void PutStandardParts();
    // Makes the objects and runs the first frame (every Start).
    void Build();
    void Open(const std::string& script) {
        ui->MenuPartsRead(script);
        ui->MenuPartsInit();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60);
    }
    // Steps until `seconds` of game time have passed since Build.
    void RunFor(double seconds) {
        const double end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() + 1e-6 < end) Step();
    }
    engine::GameObject* Part(const std::string& templateName) const { return ui->FindShownPart(templateName); }
    static float Scale(const engine::GameObject* o) { return o ? o->transform()->LocalScale().x : -1.0f; }

    std::filesystem::path oldRoot;
    engine::Engine engine;
    engine::test::LogCapture log;
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    UIManeger* ui = nullptr;
    MenuProbe* probe = nullptr;
    SystemMessageManeger* queue = nullptr;
    MenuManeger* back = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace menutest
