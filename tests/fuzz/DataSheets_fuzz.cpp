// Every data sheet and list the game reads at start, by the game's own readers:
// the first byte picks the reader, the rest is the file. Readers must answer
// bad rows with their documented defaults (logged), never crash; the equipment
// line also round-trips.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"
#include "game/data/EquipGearItemTable.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/StageRow.h"
#include "game/data/TranslattionManeger.h"
#include "game/data/WorldInitData.h"
#include "game/flow/GameMaster.h"
#include "game/player/FlickSettings.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

// The order is the input format: the first byte modulo kSheetCount selects the reader, so with
// twelve sheets a byte of 14 selects kOptions. Inserting or reordering values changes what saved
// inputs mean, and kSheetCount must stay last.
enum Sheet : uint8_t {
    kItems,
    kEquipment,
    kOptions,
    kGear,
    kWorlds,
    kTowers,
    kArenas,
    kTranslation,
    kFlick,
    kEquipLine,
    kEnemyActions,
    kInitFile,
    kSheetCount
};

const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    // Puts the selector byte in front of the shipped file, so that the seed reaches the reader
    // meant for it.
    const auto one = [&](Sheet sheet, const std::string& file) {
        s.Add(file, std::string(1, static_cast<char>(sheet)) + fuzz::ReadFile(fuzz::Source(file)));
    };
    one(kItems, "assets/text/HeroineItemDataSheet - ItemData.txt");
    one(kEquipment, "assets/Text/HeroineItemDataSheet - EquipItemInitialDataAll.txt");
    one(kOptions, "assets/Text/HeroineItemDataSheet - EquipItemOptionDataAll.txt");
    one(kGear, "assets/Text/HeroineItemDataSheet - GearEquipItemInitialDataAll.txt");
    one(kWorlds, "assets/AllWorldInitData.txt");
    one(kTowers, "assets/Text/AllTowerStageInit000.txt");
    one(kTowers, "assets/Text/AllTowerStageInit001.txt");
    one(kArenas, "assets/Text/AllArenaStageInit.txt");
    one(kTranslation, "assets/HeroineTranslationSheet - Translation.txt");
    one(kFlick, "assets/settings/flick.json");
    // An equipment line is seeded from a literal, since this case takes single lines in the form
    // that EquipLineParse reads.
    s.Add("equip-line",
          std::string(1, static_cast<char>(kEquipLine)) + "0,ヴォルンホロウ GⅠ,1,10,11,0,23,1,22,0,25,0,0,1");
    s.Files("assets/text", "enemyDataSkeleton.txt", std::string(1, static_cast<char>(kEnemyActions)));
    s.Files("assets/text", "enemyDataBruce.txt", std::string(1, static_cast<char>(kEnemyActions)));
    one(kInitFile, "assets/QRVInitFile.txt");
});

// One scene of readers, made once: the readers are members of the managers.
struct Readers {
    // Owns the world in which the managers below are created; their pointers are valid only as
    // long as it lives.
    engine::Engine engine;
    ItemManeger* items = nullptr;
    SaveManeger* save = nullptr;
    EquipOptionManeger* options = nullptr;
    TranslattionManeger* translation = nullptr;
    GameMaster* hub = nullptr;
    Readers() {
        engine::World& w = engine.world();
        items = w.CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
        engine::GameObject* saveObj = w.CreateGameObject("SaveManeger");
        save = saveObj->AddComponent<SaveManeger>();
        options = saveObj->AddComponent<EquipOptionManeger>();
        translation = w.CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();
        hub = w.CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        // The hub is here only for its enemy action table methods, which are called directly, so
        // the component itself is kept disabled.
        hub->SetEnabled(false);
    }
};

Readers& TheReaders() {
    // Built on the first input and never deleted, so no teardown runs at exit. What one input
    // loads into the managers is still there when the next one starts, so a result can depend on
    // earlier inputs unless the reader clears its own tables.
    static Readers* r = new Readers();
    return *r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    // Without this, data[0] would be read from an empty input and size - 1 would wrap around.
    if (size == 0) return 0;
    const auto sheet = static_cast<Sheet>(data[0] % kSheetCount);
    // A one-byte input is valid and gives the chosen reader an empty sheet.
    const std::string text = fuzz::Bytes(data + 1, size - 1);
    Readers& r = TheReaders();
    // Serves the cases that work line by line or take a TextReader; the others are given the raw
    // text.
    const engine::TextReader reader("fuzz/sheet", text);
    switch (sheet) {
        case kItems:
            r.items->ItemDataSheetRead("fuzz/items", text);
            // Looks every loaded item up by its own name, which also covers empty and repeated
            // names. Only survival is tested, not the ID returned.
            for (const auto& cell : r.items->itemAllDataSheet) (void)r.items->GetItemIDfromitemName(cell.itemName);
            break;
        case kEquipment: r.save->EquipItemInitialDataRead("fuzz/equipment", text); break;
        case kOptions: r.options->EquipItemOptionDataRead("fuzz/options", text); break;
        case kGear: {
            EquipGearItemTable::Dictionary table;
            engine::Vector3 work{0, 0, 0};
            EquipGearItemTable::Read(table, work, reader);
            break;
        }
        // These three sheets are parsed one line at a time, so a refused line does not stop the
        // lines after it.
        case kWorlds:
        case kTowers:
        case kArenas:
            for (std::size_t i = 0; i < reader.LineCount(); ++i) {
                // Declared inside the loop so that a reason left by an earlier line cannot satisfy
                // the check for this one.
                std::string problem;
                if (sheet == kWorlds) {
                    const auto w = WorldInitData::Parse(reader.Line(i), &problem);
                    if (w) (void)w->TowerListPath();
                    FUZZ_CHECK(w || !problem.empty(), "a refused world line without a reason");
                } else {
                    const auto row = StageRow::Parse(
                        reader.Line(i), sheet == kTowers ? StageRow::Kind::Tower : StageRow::Kind::Arena, &problem);
                    if (row) (void)row->Key();
                    FUZZ_CHECK(row || !problem.empty(), "a refused stage row without a reason");
                }
            }
            break;
        case kTranslation:
            r.translation->LoadSheet(text);
            // Asks for the first comma-separated field of at most eight lines, which bounds the
            // lookups on a long sheet while still using keys taken from the text just loaded.
            for (std::size_t i = 0; i < reader.LineCount() && i < 8; ++i) {
                const std::string jp(reader.Field(i, 0, ','));
                (void)r.translation->TranslationMessageToEng(jp);
            }
            break;
        case kFlick: {
            std::vector<std::string> errors;
            (void)FlickSettings::Parse(text, "fuzz/flick", &errors);
            break;
        }
        case kEquipLine:
            for (std::size_t i = 0; i < reader.LineCount(); ++i) {
                std::string problem;
                const auto piece = SaveManeger::EquipLineParse(reader.Line(i), &problem);
                // A refused line is simply passed over; unlike the world and stage rows, no reason
                // is demanded here.
                if (!piece) continue;
                // The made line is not compared with the input, which may spell the same piece
                // differently. What must hold is that the made line parses, and that making it
                // once more gives the identical text.
                const std::string again = SaveManeger::EquipLineMake(*piece);
                const auto back = SaveManeger::EquipLineParse(again, &problem);
                FUZZ_CHECK(back.has_value(), "an equipment line made from a parsed one does not parse: " + again);
                FUZZ_CHECK(SaveManeger::EquipLineMake(*back) == again, "the equipment line does not settle: " + again);
            }
            break;
        case kEnemyActions: {
            // Resources are shared by the whole process, so memory is emptied before the text is
            // registered and again after the read.
            engine::Resources::Get().ClearMemory();
            engine::Resources::Get().AddMemory("text/FuzzEnemyData", engine::Resources::Kind::Text, text);
            // The table number runs from 0 to 63 and comes from the whole input size, selector
            // byte included: 130 bytes give table 2. The lookup below uses the same number, so it
            // asks for the table just read.
            r.hub->EnemyActionTableRead(static_cast<int>(size % 64), "text/FuzzEnemyData");
            (void)r.hub->EnemyActionDataGet(static_cast<int>(size % 64));
            engine::Resources::Get().ClearMemory();
            break;
        }
        case kInitFile:
            // The init file names the versions; the world list beside it is the shipped one.
            engine::Resources::Get().ClearMemory();
            // GameInitFileLoad takes no argument, so the text has to be registered under the path
            // constant that SaveManeger itself declares.
            engine::Resources::Get().AddMemory(SaveManeger::kInitFilePath, engine::Resources::Kind::Text, text);
            r.save->GameInitFileLoad();
            // Takes the input's init file away again, so that later inputs do not find it.
            engine::Resources::Get().ClearMemory();
            break;
        // Never selected, because the modulo stays below it; it is listed so that the switch names
        // every enumerator.
        case kSheetCount: break;
    }
    return 0;
}
