// Wave scripts through the runner: the script is read as a tower area's wave
// file, and each of its first rooms is fought for a few seconds with the field
// cleared now and then, so spawns, waits, methods by name and end words all run.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) { s.Files("assets/text", "Wave.txt"); });
constexpr const char* kEnemyJson = R"({"name":"SkeletonNormalAi","tag":"Enemy","components":[{"type":"EnemyMainAi"}]})";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    if (size > 64 * 1024) return -1;
    auto& res = engine::Resources::Get();
    res.ClearMemory();
    engine::Template::ClearCache();
    res.AddMemory("Prefab/SkeletonNormalAi", engine::Resources::Kind::Template, kEnemyJson);
    res.AddMemory("text/FuzzTowerArea1Wave", engine::Resources::Kind::Text, fuzz::Bytes(data, size));
    {
        engine::Engine engine;
        engine::GameObject* o = engine.world().CreateGameObject("GameMaster");
        GameMaster* hub = o->AddComponent<GameMaster>();
        BlackBoard* board = o->AddComponent<BlackBoard>();
        hub->SetEnabled(false);
        hub->gameMasterBaclCoardScript = board;
        hub->roomSizeX = 20;
        hub->roomSizeY = 20;
        hub->DungeonWaveInit("FuzzTowerArea1");
        hub->MakeSceneDoorCondition();
        for (const char* room : {"b1", "b2", "b3"}) {
            engine::GameObject* area = engine.world().CreateGameObject(room);
            hub->isGamePlay = true;
            hub->gameMode = 2;
            hub->battleFlag = true;
            hub->areaCenterObject = area;
            hub->DungeonAreaWaveInit(room);
            for (int frame = 0; frame < 300 && hub->waveCommandMode != 0; ++frame) {
                engine.Step(1.0f / 60);
                hub->Update();
                if (frame % 40 == 39)
                    for (int guard = 0; hub->appearEnemyCnt > 0 && guard < 10000; ++guard) hub->EnemyCounterMinus();
            }
        }
        engine::Time::SetTimeScale(1);
    }
    res.ClearMemory();
    engine::Template::ClearCache();
    return 0;
}
