// The three treasure tables by the item manager's own readers, then rolls over
// what was read: the first byte picks the table, the rest is the sheet. A bad row
// is defaulted (logged), a roll never indexes outside the tables or the items.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/TextReader.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

// These values are also the first byte of each seed, so reordering them changes which table an
// existing input picks.
enum Table : uint8_t { kFixed, kDrop, kRandom, kTableCount };

const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    const auto one = [&](Table t, const std::string& file) {
        // The table byte goes in front of the sheet, the layout the target takes apart again: a
        // kDrop seed starts with byte 1, and 1 % 3 is kDrop.
        s.Add(file, std::string(1, static_cast<char>(t)) + fuzz::ReadFile(fuzz::Source(file)));
    };
    one(kFixed, "assets/text/HeroineItemDataSheet - TreasureBoxItemTableAll.txt");
    one(kDrop, "assets/text/HeroineItemDataSheet - TreasureBoxItemBossTableAll.txt");
    one(kRandom, "assets/text/HeroineItemDataSheet - TreasureBoxItemRandomTableAll.txt");
});

// The items come from the shipped sheet, not from the input, so the number of valid IDs that rolls
// are checked against does not depend on the fuzzed bytes.
struct Scene {
    engine::Engine engine;
    ItemManeger* items = nullptr;
    GameMaster* hub = nullptr;
    Scene() {
        hub = engine.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        items = engine.world().CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
        items->SetEnabled(false);
        items->gameMasterScript = hub;
        items->ItemDataSheetRead("fuzz/items",
                                 fuzz::ReadFile(fuzz::Source("assets/text/HeroineItemDataSheet - ItemData.txt")));
    }
};

// Built on the first input and kept for the whole process, so the item sheet is read once. Tables
// stay on it between inputs; each input replaces the one it picks.
Scene& TheScene() {
    static Scene* s = new Scene();
    return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    if (size == 0) return 0;
    // Any byte picks a table: 4 % 3 is 1, kDrop.
    const auto table = static_cast<Table>(data[0] % kTableCount);
    const engine::TextReader reader("fuzz/treasure", fuzz::Bytes(data + 1, size - 1));
    Scene& s = TheScene();
    ItemManeger& items = *s.items;
    // The size includes the table byte: size 7 gives -1 and size 13 gives 5, one step outside the
    // range at either end.
    s.hub->nowWorldEquipGradeMax = static_cast<int>(size % 7) - 1;  // outside 0..4 too
    // Seeding from the input makes its rolls repeatable when a finding is run again.
    engine::Random::Seed(size);
    switch (table) {
        case kFixed:
            items.itemDataTableAllBuffer = items.ReadTreasureTable(reader);
            // Rows run from one before the first to one past the last. The cast matters: compared
            // with an unsigned size, -1 would become huge and the loop would never start.
            for (int row = -1; row <= static_cast<int>(items.itemDataTableAllBuffer.size()); ++row)
                for (int id : items.GetItemDataTable(row))
                    FUZZ_CHECK(id >= 0 && id < static_cast<int>(items.itemAllDataSheet.size()), "a roll gave a bad ID");
            break;
        case kDrop:
        case kRandom: {
            auto cells = ItemManeger::ReadBossItemTable(reader);
            if (table == kDrop) items.TreasureBoxItemBossTableAll = cells;
            else items.TreasureBoxItemRandomTableAll = cells;
            // For two rows this tries -1, 0, 1 and 2; the limit of 64 keeps a long sheet from
            // slowing the run.
            for (int row = -1; row <= static_cast<int>(cells.size()) && row < 64; ++row) {
                for (int id : items.GetItemDataTableNew(row))
                    FUZZ_CHECK(id >= 0 && id < static_cast<int>(items.itemAllDataSheet.size()), "a roll gave a bad ID");
                (void)items.GetItemListFromBossTreasureBoxItemSetBossOly(row, row % 2 == 0);
                (void)items.TreasureBoxItemRandomTableGet(row);
                (void)items.GetSpValue(row);
            }
            break;
        }
        default: break;
    }
    return 0;
}
