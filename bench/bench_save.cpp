// The full write saves about sixty keys of mixed types and flushes once; it runs
// inside one frame, so it must stay well under 10 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "vorn-bench-save-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};

// Sixty keys shaped like a full game save: levels and flags, a few strings, and
// stage dictionaries of about a hundred entries each.
void SaveAll(engine::SaveStore& store, int round) {
    for (int i = 0; i < 20; ++i) store.Save("Level" + std::to_string(i), i + round);
    for (int i = 0; i < 10; ++i) store.Save("Flag" + std::to_string(i), (i + round) % 2 == 0);
    for (int i = 0; i < 5; ++i) store.Save("Time" + std::to_string(i), 12.5f * static_cast<float>(i + round));
    for (int i = 0; i < 5; ++i) store.Save("Exp" + std::to_string(i), int64_t{1} << (30 + i));
    for (int i = 0; i < 5; ++i)
        store.Save("Text" + std::to_string(i), std::string("equipment ") + std::to_string(round));
    for (int i = 0; i < 5; ++i) store.Save("List" + std::to_string(i), std::vector<int>(40, round));
    for (int d = 0; d < 10; ++d) {
        std::map<std::string, int> stages;
        for (int s = 0; s < 100; ++s) stages["Stage" + std::to_string(d) + "-" + std::to_string(s)] = s + round;
        store.Save("StageDictionary" + std::to_string(d), stages);
    }
}

void BM_SaveStoreFullSaveAndFlush(benchmark::State& state) {
    TempDir dir;
    engine::SaveStore store(dir.path);
    int round = 0;
    for (auto _ : state) {
        SaveAll(store, ++round);
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_SaveStoreFullSaveAndFlush)->Unit(benchmark::kMillisecond);

void BM_SaveStoreOpenWithBackup(benchmark::State& state) {
    TempDir dir;
    {
        engine::SaveStore store(dir.path);
        SaveAll(store, 1);
        store.Flush();
    }
    for (auto _ : state) {
        engine::SaveStore store(dir.path);
        benchmark::DoNotOptimize(store.Load("Level3", 0));
    }
}
BENCHMARK(BM_SaveStoreOpenWithBackup)->Unit(benchmark::kMillisecond);

}  // namespace
