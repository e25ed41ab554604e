// The random floor from a random area's stage init file: the file is read by the
// stage builder as a tower's "RandomArea" init file, a floor is made from its
// settings (and a seed and floor number from the input's second part), and
// built. A floor made must keep every rule of a floor; one not made says why.
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/stage/RandomDungeonMaker.h"
#include "game/stage/StageMakeManeger.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) { s.Files("assets/StageData", "RandomAreaInit.txt"); });
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    if (size > 64 * 1024) return -1;
    const std::vector<std::string> parts = fuzz::Parts(data, size, 2);
    uint64_t seed = 0;
    std::memcpy(&seed, parts[1].data(), std::min<std::size_t>(parts[1].size(), sizeof seed));
    auto& res = engine::Resources::Get();
    res.ClearMemory();
    engine::Template::ClearCache();
    res.AddMemory(StageMakeManeger::StageInitPath("FuzzTower", "RandomArea"), engine::Resources::Kind::Text, parts[0]);
    {
        engine::Engine engine;
        engine::GameObject* hubObj = engine.world().CreateGameObject("GameMaster");
        GameMaster* hub = hubObj->AddComponent<GameMaster>();
        BlackBoard* board = hubObj->AddComponent<BlackBoard>();
        hub->SetEnabled(false);
        engine::GameObject* stageObj = engine.world().CreateGameObject("StageMakeManeger");
        auto* stage = stageObj->AddComponent<StageMakeManeger>();
        auto* maker = stageObj->AddComponent<RandomDungeonMaker>();
        stage->gameMasterScript = hub;
        stage->gameMasterBaclCoardScript = board;
        maker->gameMasterScript = hub;
        maker->gameMasterBaclCoardScript = board;
        hub->nowPLayDungeonName = "FuzzTower";
        board->nowRandomDungeonAreaNo = static_cast<int>(seed % 7);
        stage->StageFloorInitialize("FuzzTower", "RandomArea");
        maker->nextFloorSeed = seed;
        maker->nextFloorSeedSet = true;
        maker->RandomDungeonMakeInit();
        if (maker->floorMade) {
            FUZZ_CHECK(maker->FloorProblem().empty(), maker->FloorProblem());
            FUZZ_CHECK(maker->floorSeed >= seed && maker->floorAttempts >= 1, "the floor's seed");
        } else {
            FUZZ_CHECK(!maker->failure.empty(), "a floor not made says why");
        }
        const std::vector<std::string> lines = maker->MakeWaveDataGet();
        FUZZ_CHECK(!lines.empty() && lines.back() == "EOF", "the wave lines end with EOF");
        stage->StageFloorMake("FuzzTower", "RandomArea");
        stage->StageObjectMake("FuzzTower", "RandomArea");
    }
    res.ClearMemory();
    engine::Template::ClearCache();
    return 0;
}
