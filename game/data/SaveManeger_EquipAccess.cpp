// Equipment accessors and changes: every read and change of a single weapon or
// armour entry, stepping the equipped piece, the weapon tints and the gear slots.
//
// Entries are value records: a change reads the entry, changes the copy and
// writes it back at the same place (here: through one pointer into the list).
#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"

using engine::Log;

namespace {

constexpr const char* kStepRefusedSound = "Pickup&Clicks20 - Mono";
constexpr const char* kStepSound = "Pickup&Clicks13 - Mono";

}  // namespace

// --- Finding entries ------------------------------------------------------------------------------------

const SaveManeger::EquipItemData& SaveManeger::EmptyEquip() {
    // One shared constant record that lives as long as the program, so references to it stay
    // valid. The option getters read it when a list has no entry at all.
    static const EquipItemData empty{};
    return empty;
}

// The lookup for reads. It is forgiving: an index outside the list gives the nearest entry, and
// null comes back just for an empty list. what names the calling getter in the log.
const SaveManeger::EquipItemData* SaveManeger::EquipEntry(bool weapon, int index, const char* what) const {
    const std::vector<EquipItemData>& list = weapon ? weaponEquipList : armorEquipList;
    if (list.empty()) {
        // The key joins the list kind and the getter, so a getter that is asked again and again
        // reports an empty list once.
        Log::Once(engine::LogLevel::Error, Log::Concat("SaveManeger.EmptyEquip.", weapon, what),
                  Log::Concat("SaveManeger.", what, ": the ", weapon ? "weapon" : "armour", " list is empty"));
        return nullptr;
    }
    const int last = static_cast<int>(list.size()) - 1;
    if (index < 0 || index > last) {
        // With three entries, index 7 reads entry 2 and index -1 reads entry 0. Only the local
        // copy of the index moves; the caller's value and the equipped index stay the same.
        const int clamped = std::clamp(index, 0, last);
        // The bad index is part of the key, so each different wrong value gets its own single
        // message.
        Log::Once(engine::LogLevel::Warning, Log::Concat("SaveManeger.EquipIndex.", weapon, what, ".", index),
                  Log::Concat("SaveManeger.", what, ": ", weapon ? "weapon" : "armour", " index ", index,
                              " is outside 0..", last, "; reading entry ", clamped));
        index = clamped;
    }
    return &list[index];
}

// The lookup for changes. Unlike EquipEntry it refuses an index outside the list, which also
// covers an empty list, and returns null. The pointer is good until the list is next resized, so
// use it straight away.
SaveManeger::EquipItemData* SaveManeger::EquipEntryForChange(bool weapon, int index, const char* what) {
    std::vector<EquipItemData>& list = weapon ? weaponEquipList : armorEquipList;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        // Changing a neighbour instead would damage a piece the player did not pick.
        Log::Warning("SaveManeger.", what, ": ", weapon ? "weapon" : "armour", " index ", index,
                     " is outside the list of ", list.size(), "; nothing changed");
        return nullptr;
    }
    return &list[index];
}

const SaveManeger::EquipItemData* SaveManeger::WeaponEntry(int index, const char* what) const {
    return EquipEntry(true, index, what);
}

const SaveManeger::EquipItemData* SaveManeger::ArmorEntry(int index, const char* what) const {
    return EquipEntry(false, index, what);
}

// The equipped index, brought back into its list first when something left it outside.
int SaveManeger::NowEquipIndex(bool weapon) {
    // A reference, so the correction below is stored in the equipped index itself. Even a plain
    // getter for the equipped piece can thus change that member.
    int& index = weapon ? weaponEquipNumber : armorEquipNumber;
    const int count = static_cast<int>((weapon ? weaponEquipList : armorEquipList).size());
    // An empty list is left out because clamp needs its upper bound to be no lower than its lower
    // one, and count - 1 would be -1. The index is then returned as it is, and the lookup that
    // follows reports the empty list.
    if (count > 0 && (index < 0 || index >= count)) {
        const int clamped = std::clamp(index, 0, count - 1);
        Log::Warning("SaveManeger: the equipped ", weapon ? "weapon" : "armour", " index ", index, " is outside 0..",
                     count - 1, "; equipping entry ", clamped);
        index = clamped;
    }
    return index;
}

// Gives the shown name with the level behind it: a piece whose translated name is Sword at level
// 12 becomes Sword+12. A null entry gives an empty string.
std::string SaveManeger::EquipDisplayName(const EquipItemData* d) {
    if (!d) return std::string();
    TranslattionManeger* t = translattionManeger.Get();
    // Without the translation manager the stored name is shown. The brackets around the choice are
    // needed, since + binds tighter than ?: and the level would otherwise join just the
    // untranslated name.
    return (t ? t->TranslationMessageToLocal(d->name) : d->name) + "+" + std::to_string(d->nowLevel);
}

// Looks the item up by name in the item manager, so the result is a different number from the ID
// field kept in the record. -1 stands for no entry or no item manager.
int SaveManeger::EquipItemID(const EquipItemData* d) {
    ItemManeger* items = ItemManegerScript.Get();
    if (!d || !items) return -1;
    return items->GetItemIDfromitemName(d->name);
}

// --- Reads -------------------------------------------------------------------------------------------------

#define EQUIP_NOW(weapon, what) EquipEntry(weapon, NowEquipIndex(weapon), what)
// A non-null ptr expression is evaluated twice, so the whole lookup runs twice. Both runs give the
// same entry, because the first has already brought the equipped index into range and the log
// messages are keyed to appear once.
#define FIELD_OR(ptr, field, fallback) ((ptr) ? (ptr)->field : (fallback))

// The Now getters go through the equipped index, the target getters take an index from the caller.
// For both, the fallback is returned when the list is empty, so a level of 0 can mean that there
// is no piece.
int64_t SaveManeger::NowWeaponLevelGet() { return FIELD_OR(EQUIP_NOW(true, "NowWeaponLevelGet"), nowLevel, 0); }
int64_t SaveManeger::NowArmorLevelGet() { return FIELD_OR(EQUIP_NOW(false, "NowArmorLevelGet"), nowLevel, 0); }
int64_t SaveManeger::NowWeaponLimitLevelGet() {
    return FIELD_OR(EQUIP_NOW(true, "NowWeaponLimitLevelGet"), limitLevel, 0);
}
int64_t SaveManeger::NowArmorLimitLevelGet() {
    return FIELD_OR(EQUIP_NOW(false, "NowArmorLimitLevelGet"), limitLevel, 0);
}
int64_t SaveManeger::targetWeaponLeveNumlGet(int No) {
    return FIELD_OR(EquipEntry(true, No, "targetWeaponLeveNumlGet"), nowLevel, 0);
}
int64_t SaveManeger::targetArmorLeveNumlGet(int No) {
    return FIELD_OR(EquipEntry(false, No, "targetArmorLeveNumlGet"), nowLevel, 0);
}
int64_t SaveManeger::targetWeaponLimitLevelNumGet(int No) {
    return FIELD_OR(EquipEntry(true, No, "targetWeaponLimitLevelNumGet"), limitLevel, 0);
}
int64_t SaveManeger::targetArmorLimitLevelNumGet(int No) {
    return FIELD_OR(EquipEntry(false, No, "targetArmorLimitLevelNumGet"), limitLevel, 0);
}
// The text forms reuse the number getters, so an empty list gives "0" and not an empty string.
std::string SaveManeger::targetWeaponLevelGet(int No) { return std::to_string(targetWeaponLeveNumlGet(No)); }
std::string SaveManeger::targetArmorLevelGet(int No) { return std::to_string(targetArmorLeveNumlGet(No)); }
std::string SaveManeger::targetWeaponLimitLevelGet(int No) { return std::to_string(targetWeaponLimitLevelNumGet(No)); }
std::string SaveManeger::targetArmorLimitLevelGet(int No) { return std::to_string(targetArmorLimitLevelNumGet(No)); }
std::string SaveManeger::targetWeaponNameOnlyGet(int No) {
    // The stored name, neither translated nor followed by the level. It is the form the equipment
    // sheet is keyed by; use targetWeaponNameGet for display.
    return FIELD_OR(EquipEntry(true, No, "targetWeaponNameOnlyGet"), name, std::string());
}
std::string SaveManeger::targetArmorNameOnlyGet(int No) {
    return FIELD_OR(EquipEntry(false, No, "targetArmorNameOnlyGet"), name, std::string());
}
std::string SaveManeger::NowWeaponNameGet() { return EquipDisplayName(EQUIP_NOW(true, "NowWeaponNameGet")); }
std::string SaveManeger::NowArmorNameGet() { return EquipDisplayName(EQUIP_NOW(false, "NowArmorNameGet")); }
std::string SaveManeger::targetWeaponNameGet(int No) {
    return EquipDisplayName(EquipEntry(true, No, "targetWeaponNameGet"));
}
std::string SaveManeger::targetArmorNameGet(int num) {
    return EquipDisplayName(EquipEntry(false, num, "targetArmorNameGet"));
}
int SaveManeger::NowWeaponIDGet() { return FIELD_OR(EQUIP_NOW(true, "NowWeaponIDGet"), ID, 0); }
int SaveManeger::NowArmorIDGet() {
    Log::Debug("所持アーマー総数 ", armorEquipList.size());
    return FIELD_OR(EQUIP_NOW(false, "NowArmorIDGet"), ID, 0);
}
int SaveManeger::TargetWeaponIDNumberGet(int num) {
    return FIELD_OR(EquipEntry(true, num, "TargetWeaponIDNumberGet"), ID, 0);
}
int SaveManeger::TargetArmorIDNumberGet(int num) {
    return FIELD_OR(EquipEntry(false, num, "TargetArmorIDNumberGet"), ID, 0);
}
int SaveManeger::NowWaponPushIDGet() {
    GameMaster* hub = gameMasterScript.Get();
    // Reads the weapon whose tag was pushed, or the equipped one when there is no game master. A
    // pushed number outside the list is clamped by EquipEntry like any other read.
    return TargetWeaponIDNumberGet(hub ? hub->weaponTagPushNumber : NowEquipIndex(true));
}
int SaveManeger::NowWeaponItemGradeGet() { return FIELD_OR(EQUIP_NOW(true, "NowWeaponItemGradeGet"), ItemGrade, 0); }
int SaveManeger::NowWeaponGradeGet() { return NowWeaponItemGradeGet(); }
int SaveManeger::NowArmorItemGradeGet() { return FIELD_OR(EQUIP_NOW(false, "NowArmorItemGradeGet"), ItemGrade, 0); }
int SaveManeger::NowArmorGradeGet() { return NowArmorItemGradeGet(); }
int64_t SaveManeger::targetWeaponGradeNumGet(int No) {
    return FIELD_OR(EquipEntry(true, No, "targetWeaponGradeNumGet"), ItemGrade, 0);
}
float SaveManeger::NowWeaponAttackPowerGet() {
    return FIELD_OR(EQUIP_NOW(true, "NowWeaponAttackPowerGet"), attackPower, 0.0f);
}
float SaveManeger::NowArmorDeffencePowerGet() {
    // Armour stores its defence in the attackPower field, so this is not a mix-up with the weapon
    // value.
    return FIELD_OR(EQUIP_NOW(false, "NowArmorDeffencePowerGet"), attackPower, 0.0f);
}
float SaveManeger::WeaponAttackPowerGetIndex(int Index) {
    // The base value alone; bonusPower is added only where the parameters are handed to the level
    // manager.
    return FIELD_OR(EquipEntry(true, Index, "WeaponAttackPowerGetIndex"), attackPower, 0.0f);
}
float SaveManeger::ArmorAttackPowerGetIndex(int Index) {
    return FIELD_OR(EquipEntry(false, Index, "ArmorAttackPowerGetIndex"), attackPower, 0.0f);
}
float SaveManeger::SPecialMoveGaugeMagnificationCalc() {
    return FIELD_OR(EQUIP_NOW(true, "SPecialMoveGaugeMagnificationCalc"), SMGspeed, 1.0f);
}
int SaveManeger::NowArmorItemIDget() { return EquipItemID(EQUIP_NOW(false, "NowArmorItemIDget")); }
int SaveManeger::targetWeaponItemIDget(int num) { return EquipItemID(EquipEntry(true, num, "targetWeaponItemIDget")); }
int SaveManeger::targetArmorItemIDget(int num) { return EquipItemID(EquipEntry(false, num, "targetArmorItemIDget")); }

std::vector<int> SaveManeger::GetItemListWeaponEquipList() {
    std::vector<int> ids;
    // One result per piece in list order, with duplicates and -1 for a missing item manager kept.
    // Position n in the result therefore belongs to list entry n.
    for (const EquipItemData& d : weaponEquipList) ids.push_back(EquipItemID(&d));
    return ids;
}
std::vector<int> SaveManeger::GetItemListArmorEquipList() {
    std::vector<int> ids;
    for (const EquipItemData& d : armorEquipList) ids.push_back(EquipItemID(&d));
    return ids;
}
int SaveManeger::WeaponEquipCountGet() { return static_cast<int>(weaponEquipList.size()); }
int SaveManeger::WeaponEquipListCountGet() { return WeaponEquipCountGet(); }
int SaveManeger::ArmorEquipCountGet() { return static_cast<int>(armorEquipList.size()); }
int SaveManeger::ArmorEquipListCountGet() { return ArmorEquipCountGet(); }

std::vector<int> SaveManeger::targetWeaponOptionID(int No) {
    const EquipItemData* p = EquipEntry(true, No, "targetWeaponOptionID");
    // Falling back to the empty record keeps the result at three values even for an empty list, so
    // callers can read positions 0 to 2 without checking the size.
    const EquipItemData& d = p ? *p : EmptyEquip();
    return {d.option1ID, d.option2ID, d.option3ID};
}
std::vector<int> SaveManeger::targetArmorOptionID(int No) {
    const EquipItemData* p = EquipEntry(false, No, "targetArmorOptionID");
    const EquipItemData& d = p ? *p : EmptyEquip();
    return {d.option1ID, d.option2ID, d.option3ID};
}
std::vector<int> SaveManeger::targetWeaponOptionValue(int No) {
    const EquipItemData* p = EquipEntry(true, No, "targetWeaponOptionValue");
    const EquipItemData& d = p ? *p : EmptyEquip();
    // The values are the option levels, in the same slot order as the IDs from
    // targetWeaponOptionID, so the two results can be read side by side.
    return {d.option1Level, d.option2Level, d.option3Level};
}
std::vector<int> SaveManeger::targetArmorOptionValue(int No) {
    const EquipItemData* p = EquipEntry(false, No, "targetArmorOptionValue");
    const EquipItemData& d = p ? *p : EmptyEquip();
    return {d.option1Level, d.option2Level, d.option3Level};
}

// --- Changes -------------------------------------------------------------------------------------------------

namespace {

// Fewer than three values change only the slots given.
bool OptionArrayOk(const std::vector<int>& values, const char* what) {
    // The result is informative: the setters below ignore it and still write the slots they were
    // given, so its practical effect is the warning.
    if (values.size() >= 3) return true;
    Log::Warning("SaveManeger.", what, ": ", values.size(), " values for three option slots; the rest stay");
    return false;
}

void SetOptionIDs(SaveManeger::EquipItemData& d, const std::vector<int>& v) {
    // Each slot is tested by itself. {5, 8} sets the first ID to 5 and the second to 8 and leaves
    // the third; an empty vector changes nothing, and a fourth value is ignored.
    if (v.size() > 0) d.option1ID = v[0];
    if (v.size() > 1) d.option2ID = v[1];
    if (v.size() > 2) d.option3ID = v[2];
}

// Levels are set apart from IDs, so a caller that swaps an option has to call both setters to keep
// ID and level matched.
void SetOptionLevels(SaveManeger::EquipItemData& d, const std::vector<int>& v) {
    if (v.size() > 0) d.option1Level = v[0];
    if (v.size() > 1) d.option2Level = v[1];
    if (v.size() > 2) d.option3Level = v[2];
}

}  // namespace

void SaveManeger::targetWeaponOptionIDSet(int No, std::vector<int> optionID) {
    OptionArrayOk(optionID, "targetWeaponOptionIDSet");
    // The size was checked before the index, so a call with both wrong logs two warnings and
    // changes nothing.
    if (EquipItemData* d = EquipEntryForChange(true, No, "targetWeaponOptionIDSet")) SetOptionIDs(*d, optionID);
}
void SaveManeger::targetArmorOptionIDSet(int No, std::vector<int> optionID) {
    OptionArrayOk(optionID, "targetArmorOptionIDSet");
    if (EquipItemData* d = EquipEntryForChange(false, No, "targetArmorOptionIDSet")) SetOptionIDs(*d, optionID);
}
void SaveManeger::targetWeaponOptionValueSet(int No, std::vector<int> optionID) {
    OptionArrayOk(optionID, "targetWeaponOptionValueSet");
    // Despite its name, the optionID parameter carries option levels here.
    if (EquipItemData* d = EquipEntryForChange(true, No, "targetWeaponOptionValueSet")) SetOptionLevels(*d, optionID);
}
void SaveManeger::targetArmorOptionValueSet(int No, std::vector<int> optionID) {
    OptionArrayOk(optionID, "targetArmorOptionValueSet");
    if (EquipItemData* d = EquipEntryForChange(false, No, "targetArmorOptionValueSet")) SetOptionLevels(*d, optionID);
}

// NowEquipIndex first pulls the equipped index into range, so the strict check in the target
// setter can fail only for an empty list, where a warning is logged and nothing changes.
void SaveManeger::NowWeaponLevelSet(int64_t level) { TargetWeaponLevelSet(NowEquipIndex(true), level); }
void SaveManeger::NowArmorLevelSet(int64_t level) { TargetArmorLevelSet(NowEquipIndex(false), level); }
void SaveManeger::TargetWeaponLevelSet(int num, int64_t level) {
    // The level is stored as given, without comparing it to limitLevel. Saving the list and
    // refreshing the level manager are separate calls.
    if (EquipItemData* d = EquipEntryForChange(true, num, "TargetWeaponLevelSet")) d->nowLevel = level;
}
void SaveManeger::TargetArmorLevelSet(int num, int64_t level) {
    if (EquipItemData* d = EquipEntryForChange(false, num, "TargetArmorLevelSet")) d->nowLevel = level;
}
void SaveManeger::NowWeaponLimitLevelSet(int64_t level) { TargetWeaponLimitLevelSet(NowEquipIndex(true), level); }
void SaveManeger::TargetWeaponLimitLevelSet(int num, int64_t level) {
    if (EquipItemData* d = EquipEntryForChange(true, num, "TargetWeaponLimitLevelSet")) d->limitLevel = level;
}
void SaveManeger::TargetArmorLimitLevelSet(int num, int64_t level) {
    if (EquipItemData* d = EquipEntryForChange(false, num, "TargetArmorLimitLevelSet")) d->limitLevel = level;
}
void SaveManeger::NowWeaponLimitLevelAdd(int64_t level) {
    // Adds to the current limit, where the Set methods replace it; a negative amount lowers it.
    if (EquipItemData* d = EquipEntryForChange(true, NowEquipIndex(true), "NowWeaponLimitLevelAdd"))
        d->limitLevel += level;
}
void SaveManeger::NowArmorLimitLevelAdd(int64_t level) {
    if (EquipItemData* d = EquipEntryForChange(false, NowEquipIndex(false), "NowArmorLimitLevelAdd"))
        d->limitLevel += level;
}

void SaveManeger::EraseWeaponEquipData(int num) {
    // The lookup serves as the range check here, since erasing at a position outside the vector is
    // undefined behaviour. Later pieces move down one place, so indexes and pointers held for them
    // no longer fit.
    if (EquipEntryForChange(true, num, "EraseWeaponEquipData")) weaponEquipList.erase(weaponEquipList.begin() + num);
}
void SaveManeger::EraseArmorEquipData(int num) {
    if (EquipEntryForChange(false, num, "EraseArmorEquipData")) armorEquipList.erase(armorEquipList.begin() + num);
}

// --- Weapon tints ------------------------------------------------------------------------------------------

std::pair<int, int> SaveManeger::TintCell(int kind, int grade) {
    // Checks a weapon kind and a grade against the tint tables and returns a cell that exists. The
    // log key holds both numbers, so a wrong pair that is asked for repeatedly is reported once.
    if (kind < 0 || kind >= kWeaponKinds || grade < 0 || grade >= kItemGrades) {
        Log::Once(engine::LogLevel::Warning, Log::Concat("SaveManeger.Tint.", kind, ".", grade),
                  Log::Concat("SaveManeger: no weapon tint for kind ", kind, " grade ", grade, "; using the nearest"));
    }
    // Each number is clamped separately: kind -1 with a valid grade 2 gives row 0 and keeps column
    // 2. Valid pairs pass through unchanged.
    return {std::clamp(kind, 0, kWeaponKinds - 1), std::clamp(grade, 0, kItemGrades - 1)};
}

std::string SaveManeger::ItemPreviewWeaponUVcolorGet(int ID, int grade) {
    // The ID is used as the weapon kind, that is, the table row. No owned piece is needed, so this
    // works for a preview as well as for the target getters below.
    const auto [k, g] = TintCell(ID, grade);
    return VHEffectUVColor[k][g];
}
std::string SaveManeger::ItemPreviewWeaponFogColorGet(int ID, int grade) {
    const auto [k, g] = TintCell(ID, grade);
    return VHEffectFogColor[k][g];
}
float SaveManeger::ItemPreviewWeaponFogMaxSizeGet(int ID, int grade) {
    const auto [k, g] = TintCell(ID, grade);
    return VHFogMaxSize[k][g];
}
std::string SaveManeger::NowWeaponUVcolorGet() { return TargetWeaponUVcolorGet(NowEquipIndex(true)); }
std::string SaveManeger::TargetWeaponUVcolorGet(int num) {
    const EquipItemData* d = EquipEntry(true, num, "TargetWeaponUVcolorGet");
    // With an empty list there is no kind or grade to look up, so the first cell of the table is
    // used.
    return d ? ItemPreviewWeaponUVcolorGet(d->ID, d->ItemGrade) : VHEffectUVColor[0][0];
}
std::string SaveManeger::NowWeaponFogColorGet() { return TargetWeaponFogColorGet(NowEquipIndex(true)); }
std::string SaveManeger::TargetWeaponFogColorGet(int num) {
    const EquipItemData* d = EquipEntry(true, num, "TargetWeaponFogColorGet");
    return d ? ItemPreviewWeaponFogColorGet(d->ID, d->ItemGrade) : VHEffectFogColor[0][0];
}
float SaveManeger::NowWeaponFogMaxSizeGet() { return TargetWeaponFogMaxSizeGet(NowEquipIndex(true)); }
float SaveManeger::TargetWeaponFogMaxSizeGet(int num) {
    const EquipItemData* d = EquipEntry(true, num, "TargetWeaponFogMaxSizeGet");
    // An empty list gives size 0, unlike the two colour getters, which fall back to the first
    // cell.
    if (!d) return 0;
    // A limit of 0 would divide by zero; such a piece shows the full fog.
    const float share = d->limitLevel != 0 ? static_cast<float>(d->nowLevel) / static_cast<float>(d->limitLevel) : 1.0f;
    // The table size is scaled by how far the level has come: level 25 of 100 with a table size of
    // 2 gives 0.5. Both levels were converted to float before the division; as integers, 25 / 100
    // would be 0. A level above its limit gives more than the table size.
    const float size = share * ItemPreviewWeaponFogMaxSizeGet(d->ID, d->ItemGrade);
    Log::Debug("使用武器レベル ", d->nowLevel);
    Log::Debug("Fogサイズ ", size);
    return size;
}

// --- Stepping the equipped piece ------------------------------------------------------------------------

void SaveManeger::EquipNumberStep(bool weapon, int step) {
    // The index is corrected before the step, so the comparison and the addition below start from
    // an existing entry whenever the list has one.
    const int index = NowEquipIndex(weapon);
    const int count = static_cast<int>((weapon ? weaponEquipList : armorEquipList).size());
    Log::Debug("装備番号 ", index);
    AudioManeger* audio = audioManegerScript.Get();
    // The ends do not wrap around. With three pieces, a step up from index 2 is refused, as is a
    // step down from 0. Only the sign of step is looked at, so it must be -1 or 1; a longer step
    // could pass the end.
    const bool refused = step < 0 ? index <= 0 : index >= count - 1;
    if (refused) {
        // A refused step plays its own sound and leaves both the index and the level manager
        // untouched. Sound is optional: without an audio manager the step works the same.
        if (audio) audio->EnemySEPlay(kStepRefusedSound, engine::Vector3(0, 0, 0));
        return;
    }
    (weapon ? weaponEquipNumber : armorEquipNumber) = index + step;
    if (audio) audio->EnemySEPlay(kStepSound, engine::Vector3(0, 0, 0));
    if (weapon) {
        // Must follow the index change, because it reads the entry at the new index. The new index
        // is not saved here.
        NowWeaponParameterSet();
    } else {
        NowArmorParameterSet();
    }
}

void SaveManeger::NowWeaponNumberMinus() { EquipNumberStep(true, -1); }
void SaveManeger::NowWeaponNumberPlus() { EquipNumberStep(true, 1); }
void SaveManeger::NowArmorNumberMinus() { EquipNumberStep(false, -1); }
void SaveManeger::NowArmorNumberPlus() { EquipNumberStep(false, 1); }

// --- Gear slots -----------------------------------------------------------------------------------------------

bool SaveManeger::targetGearEquipCheck(int itemID) {
    // Looks through all slots whatever their category. Empty slots hold -1, so asking for -1 tells
    // whether a slot is free.
    return std::find(gearEquipNumber.begin(), gearEquipNumber.end(), itemID) != gearEquipNumber.end();
}

void SaveManeger::gearItemEquipSet(int itemID, int subCategory) {
    // A load from an old save may have left fewer slots.
    if (gearEquipNumber.size() < static_cast<std::size_t>(kGearSlotCount)) gearEquipNumber.resize(kGearSlotCount, -1);
    switch (subCategory) {
        case 1:
        case 2:
            // A back item and a waist item are never worn together.
            gearEquipNumber[1] = -1;
            // Both slots are emptied before the new item goes in. If slot 1 holds item 40 and item
            // 52 arrives with subCategory 2, slot 1 becomes -1 and slot 2 becomes 52. Passing -1
            // as the item clears both.
            gearEquipNumber[2] = -1;
            gearEquipNumber[subCategory] = itemID;
            break;
        case 0:
        // These two slots are independent: the new item replaces the old one and the others stay.
        // Index 3 is the highest used, so kGearSlotCount must be at least 4.
        case 3: gearEquipNumber[subCategory] = itemID; break;
        // An unknown subCategory equips nothing, though a slot list that was too short has already
        // been filled up with -1.
        default: break;
    }
}

#undef EQUIP_NOW
#undef FIELD_OR
