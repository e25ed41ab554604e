// The whole game, headless, on a damaged save: the input is the save file,
// with the good save as its backup when the input's size is odd. The game
// starts from the opening scene with the shipped assets and plays its
// demonstration for four seconds: the load, the title, the start of a floor
// and its first room's battle. Besides not crashing: a save that had to come
// back from its backup is loaded, never replaced by a new game, and a damaged
// file is set aside with its bytes.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HeadlessPlayer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/save/SaveStore.h"
#include "engine/services/DataFolder.h"
#include "game/data/SaveManeger.h"
#include "tests/fuzz/support/FuzzSupport.h"
#include "game/menus/home/OpeningManeger.h"

namespace {

namespace fs = std::filesystem;
using Result = engine::SaveStore::OpenResult;

const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    for (const char* name : {"good.db", "damaged-but-opens.db"}) {
        const std::string bytes = fuzz::ReadFile(fuzz::Source(std::string("tests/fixtures/save/") + name));
        s.Add(name, bytes);
        // One byte more, an odd size: the same save with its backup beside it.
        s.Add(std::string(name) + "-with-backup", bytes + std::string(1, '\0'));
    }
});

constexpr int kFrames = 240;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    if (size > (1u << 20)) return -1;
    const std::string input = fuzz::Bytes(data, size);
    const bool withBackup = size % 2 == 1;
    const fs::path dir = fuzz::FreshDir("game-save");
    std::ofstream(dir / engine::SaveStore::kDefaultFileName, std::ios::binary) << input;
    if (withBackup)
        fs::copy_file(fuzz::Source("tests/fixtures/save/good.db"), dir / "save.db.bak",
                      fs::copy_options::overwrite_existing);
    engine::DataFolder::SetPath(dir.string());
    engine::Resources::Get().ClearMemory();
    engine::Template::ClearCache();
    engine::Random::Seed(1);

    std::vector<std::string> events;
    engine::EventLog::SetEnabled(true);
    engine::EventLog::SetSink([&](std::string_view line) { events.emplace_back(line); });
    Result opened = Result::Closed;
    {
        engine::Engine engine;
        engine::HeadlessBackend backend;
        backend.Init(engine);
        engine.scenes().onSceneLoaded.push_back([&engine](const std::string& name) {
            if (name == "Scene/MainScene")
                engine.world().CreateGameObject("HeadlessPlayer")->AddComponent<HeadlessPlayer>();
        });
        // Nobody watches the film here: the opening goes straight on.
        OpeningManeger::filmShown = false;
        FUZZ_CHECK(engine.scenes().LoadSceneImmediate(engine.world(), "Scene/OpeningScene"), "no opening scene");
        for (int frame = 0; frame < kFrames && !engine.QuitRequested(); ++frame) {
            engine.Step(backend.FrameDelta(engine));
            if (opened == Result::Closed)
                if (engine::GameObject* o = engine.world().Find("SaveManeger"))
                    if (auto* save = o->GetComponent<SaveManeger>()) opened = save->SaveStoreOpenResult();
        }
        backend.Shutdown(engine);
    }
    engine::EventLog::SetSink({});
    engine::EventLog::SetEnabled(false);
    const auto count = [&](const std::string& line) {
        std::size_t n = 0;
        for (const std::string& e : events) n += e == line;
        return n;
    };
    if (withBackup) {
        FUZZ_CHECK(opened != Result::ResetAfterCorruption && opened != Result::Failed,
                   "a good backup was there, yet the save opened as " + std::to_string(static_cast<int>(opened)));
    }
    if (opened == Result::RecoveredFromBackup) {
        FUZZ_CHECK(count("save loaded") == 1, "the save restored from its backup was not loaded");
        FUZZ_CHECK(count("new game written") == 0, "the save restored from its backup became a new game");
    }
    if (opened == Result::RecoveredFromBackup || opened == Result::ResetAfterCorruption) {
        bool kept = false;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string n = e.path().filename().string();
            if (n.rfind("save.db.corrupt-", 0) == 0 && n.find("-wal") == std::string::npos &&
                n.find("-shm") == std::string::npos)
                kept = kept || fuzz::ReadFile(e.path()) == input;
        }
        FUZZ_CHECK(kept, "the damaged save was not kept aside with its bytes");
    }
    return 0;
}
