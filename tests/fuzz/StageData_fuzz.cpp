// A floor's stage files through the stage builder and every room's battle
// start: the input is the stage init file, the floor map and the object map,
// cut at NUL bytes. The floor's chips are the shipped ones. Building, waking
// every room, a route across it and a few frames must all end.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/player/TapControll.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/stage/StageMapCullingManeger.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kDungeon = "FuzzTower";
constexpr const char* kArea = "Floor1";

const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    // Joins the three files with single NUL bytes in the order init, map, objects. The entry point
    // cuts its input the same way, so this order must match the one used there.
    const auto floor = [&](const std::string& name, const fs::path& init, const fs::path& map, const fs::path& obj) {
        s.Add(name, fuzz::ReadFile(init) + std::string(1, '\0') + fuzz::ReadFile(map) + std::string(1, '\0') +
                        fuzz::ReadFile(obj));
    };
    // With an error code the directory iterators do not throw on opening: a missing folder, or a
    // plain file where a folder is expected, gives an empty loop and just adds no seeds.
    std::error_code ec;
    for (const auto& dungeon : fs::directory_iterator(fuzz::Source("assets/StageData"), ec)) {
        for (const auto& area : fs::directory_iterator(dungeon.path(), ec)) {
            const std::string a = area.path().filename().string();
            // A floor has three sibling folders, and only the map's folder starts a seed. For
            // "Floor1", the entries "Floor1Init" and "Floor1Obj" are passed over here and read as
            // companions below.
            if (a.size() > 4 && (a.ends_with("Init") || a.ends_with("Obj"))) continue;
            const fs::path base = dungeon.path();
            floor(dungeon.path().filename().string() + "-" + a, base / (a + "Init") / (a + "Init.txt"),
                  base / a / (a + ".txt"), base / (a + "Obj") / (a + "Obj.txt"));
        }
    }
    // Fixture folders keep the three files side by side under fixed names, so they need no name
    // matching.
    for (const auto& f : fs::directory_iterator(fuzz::Source("tests/fixtures/stage"), ec))
        floor("fixture-" + f.path().filename().string(), f.path() / "Init.txt", f.path() / "Map.txt",
              f.path() / "Obj.txt");
});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    if (size > 256 * 1024) return -1;
    const std::vector<std::string> files = fuzz::Parts(data, size, 3);
    auto& res = engine::Resources::Get();
    // Files in memory and cached templates outlive a single call, so what an earlier input left is
    // dropped before this one is added.
    res.ClearMemory();
    engine::Template::ClearCache();
    // The three parts are registered under the paths the builder gives for this dungeon and area,
    // which must be done before it is asked to build.
    res.AddMemory(StageMakeManeger::StageInitPath(kDungeon, kArea), engine::Resources::Kind::Text, files[0]);
    res.AddMemory(StageMakeManeger::FloorMapPath(kDungeon, kArea), engine::Resources::Kind::Text, files[1]);
    res.AddMemory(StageMakeManeger::ObjectMapPath(kDungeon, kArea), engine::Resources::Kind::Text, files[2]);
    {
        // The engine lives in an inner block so that the world and its objects are gone before the
        // resources are cleared at the end.
        engine::Engine engine;
        engine::World& w = engine.world();
        engine::GameObject* hubObj = w.CreateGameObject("GameMaster");
        GameMaster* hub = hubObj->AddComponent<GameMaster>();
        BlackBoard* board = hubObj->AddComponent<BlackBoard>();
        hubObj->AddComponent<StageResultManeger>();
        engine::GameObject* navObj = w.CreateGameObject("NavigationGridManeger");
        NavigationGridManeger* nav = navObj->AddComponent<NavigationGridManeger>();
        navObj->AddComponent<StageMapCullingManeger>();
        StageMakeManeger* builder = w.CreateGameObject("StageMakeManeger")->AddComponent<StageMakeManeger>();
        engine::GameObject* heroine = w.CreateGameObject("Heroine(Clone)");
        heroine->AddComponent<TapControll>();
        // One frame passes before the hub's fields are filled in, so the values set below come
        // after whatever the components do in that frame.
        engine.Step(1.0f / 60);
        hub->playerObjectNow = heroine;
        hub->navigationGridManeger = nav;
        hub->gameMasterBaclCoardScript = board;
        hub->nowPLayDungeonName = kDungeon;
        hub->nowPlayAreaName = kArea;
        // The wave list is one enemy name, seven lines for each of six rooms, then the end mark: 1
        // + 6 * 7 + 1 = 44 entries. Each room's block begins with its name and closes with
        // "EndAreaWave".
        hub->dungeonWaveWork = {"SkeletonNormalAi"};
        hub->DoorConditionBuffer.clear();
        for (const char* room : {"b1", "b2", "b3", "b4", "b5", "b6"}) {
            for (const char* line : {room, "none", "none", "none", "none", "areaBattleStartInfo", "EndAreaWave"})
                hub->dungeonWaveWork.push_back(line);
            // Four entries per room in both arrays: every door open, none with a condition.
            bool open[4] = {true, true, true, true};
            std::string conditions[4] = {"none", "none", "none", "none"};
            hub->DoorConditionBuffer.emplace_back(room, false, open, conditions);
        }
        hub->dungeonWaveWork.push_back("EOF");

        // The init file is read first, then the floor is made, then the objects are placed on it.
        builder->StageFloorInitialize(kDungeon, kArea);
        builder->StageFloorMake(kDungeon, kArea);
        builder->StageObjectMake(kDungeon, kArea);
        engine.Step(1.0f / 60);
        int rooms = 0;
        for (const auto& ref : builder->areaObject) {
            engine::GameObject* o = ref.Get();
            // Only live objects are counted, because the null test comes first. The first 16 are
            // woken and the rest passed over, which bounds the time a large map can take.
            if (!o || ++rooms > 16) continue;
            o->SetActive(true);
            if (auto* room = o->GetComponent<AreaBlockBaseMain>()) {
                // Cleared for each room, so a battle begun in the one before does not carry over
                // into this start.
                hub->battleFlag = false;
                // Called directly with no collider, in place of a heroine walking in.
                room->OnTriggerEnter(nullptr);
                const engine::Vector3 centre = o->transform()->Position();
                // The goal lies 7 along x and -5 along z from the room's centre: from (10, 0, 10)
                // it is (17, 0, 5). It may fall outside the room or the map.
                const auto route = nav->NavigationGridRouteGet(centre, centre + engine::Vector3{7, 0, -5});
                for (const engine::Vector3& p : route) {
                    int x = 0, y = 0;
                    // The cell itself is not checked; the call only has to cope with every point
                    // of the route.
                    nav->CellOf(p, x, y);
                }
            }
            // Outside the room test, so an object without the room component gets its frame too.
            engine.Step(1.0f / 60);
        }
        // Ten more frames, a sixth of a second, with all the woken rooms running together.
        for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
    }
    res.ClearMemory();
    engine::Template::ClearCache();
    return 0;
}
