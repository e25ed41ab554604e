#pragma once
// Set-up pieces the game tests share: a save folder of the test's own with the
// data folder pointing at it, resources read from memory only, and a
// fixture with its own engine that leaves no resources behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/services/DataFolder.h"
#include "tests/engine/resources/LogCapture.h"

namespace gametest {

// A new empty folder "<prefix>-XXXXXX" in the system's temp folder; an empty
// path when it cannot be made.
inline std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// What UseSaveDir changed, for RestoreSaveDir to put back.
struct RunSettings {
    std::string dataFolder;  // empty: the default folder
    bool logRequested = false;
};

// Saves go to `dir`, and the log is on and asked for (the hub silences it at
// start unless the run asked for one). Returns the settings as they were.
inline RunSettings UseSaveDir(const std::filesystem::path& dir) {
    RunSettings old{engine::DataFolder::ChosenPath(), engine::Log::Requested()};
    engine::DataFolder::SetPath(dir.string());
    engine::Log::SetRequested(true);
    engine::Log::SetEnabled(true);
    return old;
}

// Puts the settings back and removes the folder with everything in it.
inline void RestoreSaveDir(const RunSettings& old, const std::filesystem::path& dir) {
    engine::DataFolder::SetPath(old.dataFolder);
    engine::Log::SetRequested(old.logRequested);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// Resources come from memory only, with no asset folder behind them. Returns
// the asset root as it was.
inline std::filesystem::path UseMemoryResources() {
    std::filesystem::path old = engine::Resources::Get().Root();
    engine::Resources::Get().SetRoot("");
    return old;
}

// Drops the memory resources and puts the asset root back.
inline void RestoreResources(const std::filesystem::path& oldRoot) {
    engine::Resources::Get().ClearMemory();
    engine::Resources::Get().SetRoot(oldRoot);
}

// Game event lines go to `into` (tests read what a run printed) until StopEvents.
inline void CaptureEvents(std::vector<std::string>& into) {
    engine::EventLog::SetEnabled(true);
    engine::EventLog::SetSink([&into](std::string_view line) { into.emplace_back(line); });
}
inline void StopEvents() { engine::EventLog::SetSink({}); }

// The heroine's content of the shipped assets (her templates, animator controller,
// weapon models and effects) put in memory, for tests that read nothing else from
// the assets folder. Answers how many resources were put.
inline int PutHeroineAssets() {
    namespace fs = std::filesystem;
    const fs::path root = VORN_DEFAULT_ASSETS;
    int n = 0;
    for (const char* folder : {"Prefab/Player", "Prefab/Weapon", "Prefab/Effect", "Animation", "settings"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(root / folder, ec)) {
            if (!entry.is_regular_file()) continue;  // "Prefab/Effect/Weapon/" and the like
            const std::string file = entry.path().filename().string();
            std::ifstream in(entry.path(), std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string anim = ".anim.json";
            if (file.size() > anim.size() && file.compare(file.size() - anim.size(), anim.size(), anim) == 0) {
                engine::Resources::Get().AddMemory(std::string(folder) + "/" +
                                                       file.substr(0, file.size() - anim.size()),
                                                   engine::Resources::Kind::AnimController, text);
            } else if (entry.path().extension() == ".json") {
                engine::Resources::Get().AddMemory(std::string(folder) + "/" + entry.path().stem().string(),
                                                   engine::Resources::Kind::Template, text);
            } else {
                continue;
            }
            ++n;
        }
    }
    return n;
}

inline void PutText(const std::string& path, const std::string& text) {
    engine::Resources::Get().AddMemory(path, engine::Resources::Kind::Text, text);
}

// For tests that read nothing but the text resources they put in memory.
class MemoryResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { oldRoot = UseMemoryResources(); }
    void TearDown() override { RestoreResources(oldRoot); }
    static void Put(const std::string& path, const std::string& text) { PutText(path, text); }

    std::filesystem::path oldRoot;
};

// An engine of the test's own with a log capture; memory resources and cached
// templates of other tests are dropped before and after.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { DropResources(); }
    void TearDown() override { DropResources(); }
    static void DropResources() {
        engine::Resources::Get().ClearMemory();
        engine::Template::ClearCache();
    }

    engine::Engine engine;
    engine::test::LogCapture log;
};

}  // namespace gametest
