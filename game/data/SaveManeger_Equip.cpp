// Equipment records: the initial data sheet, the new-game pieces and the
// equipment line in which both lists are saved and loaded.
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/data/EquipGearItemTable.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"

using engine::Log;
namespace TextUtil = engine::TextUtil;

// --- The equipment line ------------------------------------------------------------------

std::string SaveManeger::EquipLineMake(const EquipItemData& d) {
    // Field order is the save format: EquipLineParse reads the same values back by position, so a
    // field added or moved here must be added or moved there too. The name is written as it is, so
    // it has to be free of commas for the later positions to hold.
    std::string s;
    // The separator goes in front of a field when the line already has text. That is why the ID is
    // assigned directly and the rest go through add: an empty name in second place still gets its
    // comma, and the columns stay aligned.
    const auto add = [&s](const std::string& field) {
        if (!s.empty()) s += ',';
        s += field;
    };
    s = std::to_string(d.ID);
    add(d.name);
    add(std::to_string(d.nowLevel));
    add(std::to_string(d.limitLevel));
    add(TextUtil::FormatFloat(d.attackPower));
    add(TextUtil::FormatFloat(d.bonusPower));
    add(std::to_string(d.option1ID));
    add(std::to_string(d.option1Level));
    add(std::to_string(d.option2ID));
    add(std::to_string(d.option2Level));
    add(std::to_string(d.option3ID));
    add(std::to_string(d.option3Level));
    add(std::to_string(d.ItemGrade));
    add(TextUtil::FormatFloat(d.SMGspeed));
    return s;
}

// Turns one saved line back into a record, or returns nullopt with the reason in problem, which
// may be null. Extra fields at the end are ignored; too few, or one unreadable number, rejects the
// whole line, so a half-filled piece can't reach the list.
std::optional<SaveManeger::EquipItemData> SaveManeger::EquipLineParse(std::string_view line, std::string* problem) {
    const std::vector<std::string_view> f = TextUtil::Split(line, ',');
    // This check has to come first, because the readers below index f without testing. The highest
    // index used is 13, so kEquipLineFields must be at least 14.
    if (f.size() < kEquipLineFields) {
        if (problem) *problem = Log::Concat("equipment line has ", f.size(), " fields, needs ", kEquipLineFields);
        return std::nullopt;
    }
    bool ok = true;
    std::string bad;
    const auto i32 = [&](std::size_t c) {
        auto v = TextUtil::ParseInt32(f[c]);
        // The ok test keeps the first failure: once a field has failed, later ones no longer
        // overwrite the message. Parsing carries on with 0 in the bad field, and the record is
        // thrown away at the end.
        if (!v && ok)
            ok = false, bad = Log::Concat("field ", c, " \"", TextUtil::Escape(f[c]), "\" is not a whole number");
        return v.value_or(0);
    };
    const auto i64 = [&](std::size_t c) {
        auto v = TextUtil::ParseInt64(f[c]);
        if (!v && ok)
            ok = false, bad = Log::Concat("field ", c, " \"", TextUtil::Escape(f[c]), "\" is not a whole number");
        return v.value_or(0);
    };
    const auto f32 = [&](std::size_t c) {
        auto v = TextUtil::ParseFloat(f[c]);
        if (!v && ok) ok = false, bad = Log::Concat("field ", c, " \"", TextUtil::Escape(f[c]), "\" is not a number");
        return v.value_or(0.0f);
    };
    EquipItemData d;
    d.ID = i32(0);
    d.name = std::string(f[1]);
    // Levels are 64-bit in the record, so they use the wider reader; IDs, option levels and grade
    // are 32-bit.
    d.nowLevel = i64(2);
    d.limitLevel = i64(3);
    d.attackPower = f32(4);
    d.bonusPower = f32(5);
    d.option1ID = i32(6);
    d.option1Level = i32(7);
    d.option2ID = i32(8);
    d.option2Level = i32(9);
    d.option3ID = i32(10);
    d.option3Level = i32(11);
    d.ItemGrade = i32(12);
    d.SMGspeed = f32(13);
    if (!ok) {
        if (problem) *problem = bad;
        return std::nullopt;
    }
    return d;
}

// --- The initial data sheet -----------------------------------------------------------------

void SaveManeger::ALlEquipItemInitialDataRead() {
    // Cleared here as well as in the reader, so that a missing sheet leaves an empty dictionary
    // and not the rows of an earlier read.
    equipItemDataDictionary.clear();
    if (auto text = engine::Resources::Get().LoadText(kEquipSheetPath)) {
        EquipItemInitialDataRead(kEquipSheetPath, *text);
    } else {
        Log::Error("SaveManeger: the equipment sheet \"", kEquipSheetPath,
                   "\" is missing; new pieces use stand-in values");
    }
    // The gear sheet rides on the equipment sheet: same moment, same owner.
    const std::size_t gears = EquipGearItemTable::Read(equipGearItemInitDataDictionary, workV3);
    if (gears == 0)
        Log::Warning("SaveManeger: the gear sheet \"", EquipGearItemTable::kSheetPath,
                     "\" gave no rows; no gear is drawn");
}

// Fills the dictionary from comma-separated rows, keyed by item name. The sheet gives neither
// bonusPower nor options, so those keep the record's defaults here; OptiondataInit fills the
// options when a piece is handed out.
void SaveManeger::EquipItemInitialDataRead(const std::string& path, const std::string& text) {
    equipItemDataDictionary.clear();
    const engine::TextReader reader(path, text);
    std::vector<std::string_view> f;
    for (std::size_t i = 1; i < reader.LineCount(); ++i) {
        reader.FieldsInto(i, ',', f);
        // A short row is skipped whole, since columns 0 to 6 are read below without further
        // checks.
        if (f.size() < 7) {
            reader.Warn(i, Log::Concat("equipment row has ", f.size(), " columns, needs 7; skipped"));
            continue;
        }
        EquipItemData d;
        d.ID = TextUtil::ParseInt32Or(f[0], 0, reader, i);
        d.name = std::string(f[1]);
        // The fallbacks differ by column: levels and SMGspeed fall back to 1, while ID, attack
        // power and grade fall back to 0. A limit of at least 1 matters because the fog size
        // divides by it.
        d.nowLevel = TextUtil::ParseInt64Or(f[2], 1, reader, i);
        d.limitLevel = TextUtil::ParseInt64Or(f[3], 1, reader, i);
        d.attackPower = TextUtil::ParseFloatOr(f[4], 0, reader, i);
        d.ItemGrade = TextUtil::ParseInt32Or(f[5], 0, reader, i);
        d.SMGspeed = TextUtil::ParseFloatOr(f[6], 1, reader, i);
        // emplace leaves an existing key alone, so with two rows of the same name the earlier one
        // stays and the later one is reported.
        if (!equipItemDataDictionary.emplace(d.name, d).second)
            reader.Warn(i, Log::Concat("item \"", d.name, "\" already has a row; the first one counts"));
    }
}

namespace {

// A piece the sheet lacks still makes a playable entry; the data checker reports the gap.
SaveManeger::EquipItemData StandInPiece(const std::string& name) {
    SaveManeger::EquipItemData d;
    d.name = name;
    d.nowLevel = 1;
    d.limitLevel = 100;
    d.attackPower = 10;
    d.SMGspeed = 1;
    return d;
}

}  // namespace

// Works on its own copy, so a sheet row passed in stays unchanged and can serve as the template
// for the next piece.
SaveManeger::EquipItemData SaveManeger::OptiondataInit(EquipItemData work) {
    EquipOptionManeger* options = equipOptionManegerScript.Get();
    // Without the option manager the piece is still usable: IDs and levels are all set to 0, so
    // nothing from the template is carried over.
    if (!options) {
        work.option1ID = work.option2ID = work.option3ID = 0;
        work.option1Level = work.option2Level = work.option3Level = 0;
        return work;
    }
    // In this order: the engine's one random stream decides the options.
    work.option1ID = options->EquipItemOptionIDGet();
    // The level draw takes the piece's grade, while the ID draw takes no argument. Whoever calls
    // this must therefore set ItemGrade beforehand, as InitialPiece does.
    work.option1Level = options->EquipItemOptionLevelGet(work.ItemGrade);
    work.option2ID = options->EquipItemOptionIDGet();
    work.option2Level = options->EquipItemOptionLevelGet(work.ItemGrade);
    work.option3ID = options->EquipItemOptionIDGet();
    work.option3Level = options->EquipItemOptionLevelGet(work.ItemGrade);
    return work;
}

// Builds a new-game piece from its sheet row, or from StandInPiece when the name is not found, so
// the caller gets an entry either way. The result is returned and not added to a list.
static SaveManeger::EquipItemData InitialPiece(SaveManeger& s, const char* name) {
    auto it = s.equipItemDataDictionary.find(name);
    SaveManeger::EquipItemData d;
    if (it != s.equipItemDataDictionary.end()) {
        d = it->second;
    } else {
        Log::Error("SaveManeger: the equipment sheet has no row for \"", name, "\"; a stand-in piece is used");
        d = StandInPiece(name);
    }
    // The first pieces always draw their options at grade 0.
    const int grade = d.ItemGrade;
    d.ItemGrade = 0;
    d = s.OptiondataInit(d);
    // Puts the real grade back after the draw. A row of grade 2 draws its option levels as grade 0
    // but is returned, and later saved, as grade 2.
    d.ItemGrade = grade;
    return d;
}

SaveManeger::EquipItemData SaveManeger::EquipWeaponInitData() { return InitialPiece(*this, kInitialWeaponName); }

SaveManeger::EquipItemData SaveManeger::EquipArmorInitData() { return InitialPiece(*this, kInitialArmorName); }

void SaveManeger::GetEquipWeaponDataSet(std::string itemName) {
    auto it = equipItemDataDictionary.find(itemName);
    if (it == equipItemDataDictionary.end()) {
        Log::Error("SaveManeger: no equipment row for the weapon \"", itemName, "\"; nothing is added");
        return;
    }
    // Each piece added draws its own options, so two weapons with the same name can differ. The
    // equipped index stays where it is, and saving the list is left to the caller.
    weaponEquipList.push_back(OptiondataInit(it->second));
}

void SaveManeger::GetEquipArmorDataSet(std::string itemName) {
    auto it = equipItemDataDictionary.find(itemName);
    if (it == equipItemDataDictionary.end()) {
        Log::Error("SaveManeger: no equipment row for the armour \"", itemName, "\"; nothing is added");
        return;
    }
    armorEquipList.push_back(OptiondataInit(it->second));
}

// --- Lists in the store -------------------------------------------------------------------------

std::string SaveManeger::SaveWeaponEquipListPartMake(int num) {
    // An index outside the list gives an empty string, which EquipLineParse would reject as having
    // too few fields.
    if (num < 0 || num >= static_cast<int>(weaponEquipList.size())) return std::string();
    return EquipLineMake(weaponEquipList[num]);
}

std::string SaveManeger::SaveArmorEquipListPartMake(int num) {
    if (num < 0 || num >= static_cast<int>(armorEquipList.size())) return std::string();
    return EquipLineMake(armorEquipList[num]);
}

// Writes one whole list, rebuilding the text lines from the records so that pieces erased or
// changed since the last save are reflected. The equipped index has its own key and is not written
// here.
void SaveManeger::SaveEquipList(bool weapon) {
    const std::vector<EquipItemData>& list = weapon ? weaponEquipList : armorEquipList;
    std::vector<std::string>& lines = weapon ? saveWeaponEquipList : saveArmorEquipList;
    lines.clear();
    for (const EquipItemData& d : list) {
        lines.push_back(EquipLineMake(d));
        Log::Debug(weapon ? "装備リストセーブ（武器） " : "装備リストセーブ（防具） ", lines.back());
    }
    // These key names must match the ones in LoadEquipList, or the saved list would not be found
    // again.
    saveStore.Save(weapon ? "AllWeaponEquipData" : "AllArmorEquipData", lines);
}

void SaveManeger::SaveWeaponEquipListMake() { SaveEquipList(true); }

void SaveManeger::SaveArmorEquipListMake() { SaveEquipList(false); }

// Loads one list and then its equipped index, in that order because the index can be checked only
// against the finished list. It may need a starting piece, so the equipment sheet should be read
// earlier.
void SaveManeger::LoadEquipList(bool weapon) {
    std::vector<EquipItemData>& list = weapon ? weaponEquipList : armorEquipList;
    std::vector<std::string>& lines = weapon ? saveWeaponEquipList : saveArmorEquipList;
    const char* listKey = weapon ? "AllWeaponEquipData" : "AllArmorEquipData";
    const char* indexKey = weapon ? "WeaponEquipNumber" : "ArmorEquipNumber";
    // A reference to the member, so the range check further down sees the value as it stands after
    // LoadKey.
    int& index = weapon ? weaponEquipNumber : armorEquipNumber;

    list.clear();
    lines.clear();
    if (saveStore.Exists(listKey)) {
        lines = saveStore.Load<std::vector<std::string>>(listKey);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string problem;
            if (auto d = EquipLineParse(lines[i], &problem)) {
                list.push_back(std::move(*d));
            } else {
                // One damaged line must not cost the others.
                Log::Error("SaveManeger: save key \"", listKey, "\" line ", i, ": ", problem, "; the piece is dropped");
            }
        }
    }
    // Reached with no saved list, with a saved list of no lines, and when every line was damaged.
    // The starting piece is saved at once, replacing what was stored, and the list has at least
    // one entry from here on.
    if (list.empty()) {
        list.push_back(weapon ? EquipWeaponInitData() : EquipArmorInitData());
        SaveEquipList(weapon);
    }
    LoadKey(indexKey);
    // Dropped lines can cause this: of three saved pieces one is lost, the list holds 0 and 1, and
    // a saved index of 2 is now too high. The index then goes back to its new-game value.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::Warning(weapon ? "武器装備インデックスデータ破損！　インデックスオーバー！！！！ 初期化します！"
                            : "アーマー装備インデックスデータ破損！　インデックスオーバー！！！！ 初期化します！");
        NewGameKey(indexKey);
    }
    // Passes the equipped piece's values on to the level manager, which would otherwise keep those
    // from before the load.
    if (weapon) {
        NowWeaponParameterSet();
    } else {
        NowArmorParameterSet();
    }
}

void SaveManeger::LoadWeaponEquipListMake() { LoadEquipList(true); }

void SaveManeger::LoadArmorEquipListMake() { LoadEquipList(false); }

// Copies the equipped weapon's levels and power into the level manager. It is a snapshot, not a
// link: loading and stepping call it, while the level setters change only the list entry.
void SaveManeger::NowWeaponParameterSet() {
    LevelManeger* level = levelManegerScript.Get();
    // With no level manager, or an index outside the list, the earlier values stay untouched.
    if (!level || weaponEquipNumber < 0 || weaponEquipNumber >= static_cast<int>(weaponEquipList.size())) return;
    const EquipItemData& d = weaponEquipList[weaponEquipNumber];
    level->playerAvanceWeaponLavel = d.nowLevel;
    level->playerWeaponLimitLevel = d.limitLevel;
    // Base and bonus are added together: attackPower 10 with bonusPower 2.5 gives 12.5.
    level->playerWeaponInitPower = d.bonusPower + d.attackPower;
}

void SaveManeger::NowArmorParameterSet() {
    LevelManeger* level = levelManegerScript.Get();
    if (!level || armorEquipNumber < 0 || armorEquipNumber >= static_cast<int>(armorEquipList.size())) return;
    const EquipItemData& d = armorEquipList[armorEquipNumber];
    level->playerAvanceDeffenceLavel = d.nowLevel;
    level->playerArmorLimitLevel = d.limitLevel;
    // Armour keeps its defence in attackPower, so the sum has the same form as for weapons.
    level->playerArmorInitPower = d.bonusPower + d.attackPower;
}

// --- Gear lookups ----------------------------------------------------------------------------

const SaveManeger::EquipGearItemData& SaveManeger::GearRow(int armorEquipNum, int gearItemID) {
    // Both the key and the fetched row go into members that each lookup overwrites. The returned
    // reference shows the row of the latest call, so callers copy the field they want before
    // asking again, as the getters below do.
    gearWorkString = EquipGearItemTable::KeyGet(*this, armorEquipNum, gearItemID);
    EquipGearItemTable::Fetch(equipGearItemInitDataDictionary, gearWorkString, gWork);
    return gWork;
}

std::string SaveManeger::equipGearDictionaryKeyGet(int armorEquipNum, int gearItemID) {
    // Builds the same key as GearRow without fetching a row, so gWork keeps its last content.
    gearWorkString = EquipGearItemTable::KeyGet(*this, armorEquipNum, gearItemID);
    return gearWorkString;
}

int SaveManeger::equipGearItemInitDataGearTypeGet(int armorEquipNum, int gearItemID) {
    return GearRow(armorEquipNum, gearItemID).gearType;
}

std::string SaveManeger::equipGearItemInitDataParentObjectNameGet(int armorEquipNum, int gearItemID) {
    return GearRow(armorEquipNum, gearItemID).parentObjectName;
}

engine::Vector3 SaveManeger::equipGearItemInitDataPositionV3Get(int armorEquipNum, int gearItemID) {
    // Returned by value, so the result outlasts the next lookup. Reading position, rotation and
    // scale therefore means three separate lookups of the same key.
    return GearRow(armorEquipNum, gearItemID).gearSetPosition;
}

engine::Vector3 SaveManeger::equipGearItemInitDataRotationV3Get(int armorEquipNum, int gearItemID) {
    return GearRow(armorEquipNum, gearItemID).gearSetRotation;
}

engine::Vector3 SaveManeger::equipGearItemInitDataScaleV3Get(int armorEquipNum, int gearItemID) {
    return GearRow(armorEquipNum, gearItemID).gearSetScale;
}

std::string SaveManeger::equipGearItemInitDataObjectNameGet(int armorEquipNum, int gearItemID) {
    return GearRow(armorEquipNum, gearItemID).itemPrefabName;
}
