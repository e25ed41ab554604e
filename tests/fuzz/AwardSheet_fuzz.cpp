// The award sheet by the game's own reader, then every list and condition the
// menus ask of it on a save manager with an item table: bad rows and check data
// are answered with their defaults (logged), never a crash. A method a row names
// is kept only when it is one of the award methods, so that the input cannot
// call the save manager's writes by name.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/TextReader.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    s.Add("awards", fuzz::ReadFile(fuzz::Source("assets/Text/HeroineItemDataSheet - AwardData.txt")));
});

struct Readers {
    engine::Engine engine;
    ItemManeger* items = nullptr;
    SaveManeger* save = nullptr;
    Readers() {
        engine::World& w = engine.world();
        items = w.CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
        items->ItemDataSheetRead("fuzz/items",
                                 fuzz::ReadFile(fuzz::Source("assets/text/HeroineItemDataSheet - ItemData.txt")));
        save = w.CreateGameObject("SaveManeger")->AddComponent<SaveManeger>();
        save->ItemManegerScript = items;
    }
};

Readers& TheReaders() {
    static Readers* r = new Readers();
    return *r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    const std::string text = fuzz::Bytes(data, size);
    std::vector<SaveManeger::AwardSheetProblem> problems;
    std::vector<SaveManeger::AwardData> rows =
        SaveManeger::AwardSheetParse(engine::TextReader("fuzz/awards", text), &problems);
    const engine::TextReader reader("fuzz/awards", text);
    FUZZ_CHECK(rows.size() <= reader.LineCount(), "more award rows than lines");
    for (const auto& p : problems) FUZZ_CHECK(p.line <= reader.LineCount(), "a problem past the last line");

    static const std::set<std::string> kAwardMethods{"CompleteDungeonCheck", "G3EquipItemOpen", "TheTheUnderworldOpen"};
    for (SaveManeger::AwardData& a : rows)
        if (!kAwardMethods.count(a.awardMethod)) a.awardMethod.clear();
    Readers& r = TheReaders();
    SaveManeger& save = *r.save;
    save.AwardDataAllBuffer = std::move(rows);
    save.awardFlagDictionary.clear();
    save.awardItemGetFlagDictionary.clear();
    save.awardValueDictionary.clear();
    save.allBossKillFlag.clear();
    save.nowBossKill = size % 2 ? "" : "RuinedSpireArea2尖塔の岩巨人";
    save.AchivementValueWrite("KillCount", static_cast<int>(size));
    const int count = static_cast<int>(save.AwardDataAllBuffer.size());
    FUZZ_CHECK(save.ResultAwardListGet() <= count, "more result awards than awards");
    FUZZ_CHECK(save.NewAwardCheck() <= count, "more new awards than awards");
    save.StageStartBeforIventCheck();
    save.StageResultBeforIventCheck();
    const int listed = save.NowAwardListGet();
    for (int i = -1; i <= listed; ++i) {
        const int rank = save.TorophyRankCalc(i);
        FUZZ_CHECK(rank >= 0 && rank <= 2, "a trophy rank outside 0 to 2");
        (void)save.NewAwardNameGet(i);
        (void)save.NewAwardRewardItemCountGet(i);
    }
    for (int i = 0; i < count && i < 64; ++i) {
        (void)save.AwardConditionCheckFlag(i);
        (void)save.AeardConditionCheckDungeonClear(i);
    }
    return 0;
}
