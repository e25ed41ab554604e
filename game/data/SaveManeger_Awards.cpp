// The award sheet and everything kept about awards: earned flags, reward-taken
// flags, achievement counters and boss kill flags; the award conditions by type,
// the new-award lists the menus read, and the one-shot story events of a stage.
#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/player/TapControll.h"
#include "game/ui/UIManeger.h"

using engine::Log;
using engine::LogLevel;
namespace TextUtil = engine::TextUtil;

// These strings are the names by which the methods can be reached at run time. AwardMethodCall
// passes a name taken from the sheet to SendMessage, so CompleteDungeonCheck, G3EquipItemOpen and
// TheTheUnderworldOpen must keep the exact spelling used in the sheet.
ENGINE_REGISTER(SaveManeger) {
    r.Method("AllAwardDataFileRead", &SaveManeger::AllAwardDataFileRead);
    r.Method("ResultAwardListGet", &SaveManeger::ResultAwardListGet);
    r.Method("ResultAwatrdConditionCheck", &SaveManeger::ResultAwatrdConditionCheck);
    r.Method("NewAwardCheck", &SaveManeger::NewAwardCheck);
    r.Method("AwardConditionCheckFlag", &SaveManeger::AwardConditionCheckFlag);
    r.Method("NowAwardListGet", &SaveManeger::NowAwardListGet);
    r.Method("StageStartBeforIventCheck", &SaveManeger::StageStartBeforIventCheck);
    r.Method("StageResultBeforIventCheck", &SaveManeger::StageResultBeforIventCheck);
    r.Method("AeardConditionCheckDungeonAllClear", &SaveManeger::AeardConditionCheckDungeonAllClear);
    r.Method("BossKillConditoinCheck", &SaveManeger::BossKillConditoinCheck);
    r.Method("ItemInventryCheck", &SaveManeger::ItemInventryCheck);
    r.Method("AwardValueDictionaryCheck", &SaveManeger::AwardValueDictionaryCheck);
    r.Method("AeardConditionCheckDungeonClear", &SaveManeger::AeardConditionCheckDungeonClear);
    r.Method("WeaponEquipListHaveCheck", &SaveManeger::WeaponEquipListHaveCheck);
    r.Method("ArmorEquipListHaveCheck", &SaveManeger::ArmorEquipListHaveCheck);
    r.Method("NewAwardCountCheck", &SaveManeger::NewAwardCountCheck);
    r.Method("NewAwardNameGet", &SaveManeger::NewAwardNameGet);
    r.Method("NewAwardPointGet", &SaveManeger::NewAwardPointGet);
    r.Method("NewAwardDescriptionGet", &SaveManeger::NewAwardDescriptionGet);
    r.Method("NewAwardRewardItemNameGet", &SaveManeger::NewAwardRewardItemNameGet);
    r.Method("NewAwardRewardItemCountGet", &SaveManeger::NewAwardRewardItemCountGet);
    r.Method("NewAwardMethodGet", &SaveManeger::NewAwardMethodGet);
    r.Method("TorophyRankCalc", &SaveManeger::TorophyRankCalc);
    r.Method("AwardConditionCheck", &SaveManeger::AwardConditionCheck);
    r.Method("AwardGetItemConditionCheck", &SaveManeger::AwardGetItemConditionCheck);
    r.Method("AwardGetItemConditionSet", &SaveManeger::AwardGetItemConditionSet);
    r.Method("AchivementValueRead", &SaveManeger::AchivementValueRead);
    r.Method("BossKillFlagSet", &SaveManeger::BossKillFlagSet);
    r.Method("BossKillFlagCheck", &SaveManeger::BossKillFlagCheck);
    r.Method("CompleteDungeonCheck", &SaveManeger::CompleteDungeonCheck);
    r.Method("G3EquipItemOpen", &SaveManeger::G3EquipItemOpen);
    r.Method("TheTheUnderworldOpen", &SaveManeger::TheTheUnderworldOpen);
}

namespace {

constexpr int kEquipmentCategory = 5;
constexpr int kWeaponSubCategory = 0;
// Award types split three ways: 0 is tested by ResultAwardListGet, 1 and 2 are the story events of
// StoryEventCheck, and those above 2 belong to NewAwardCheck. The comparisons with kStoryAtResult
// depend on this order.
constexpr int kStoryAtStart = 1;
constexpr int kStoryAtResult = 2;
// Both numbers take the same branch in AwardConditionCheckFlag: the award's own method decides
// whether it is earned.
constexpr int kMethodType = 3;
constexpr int kMethodTypeOld = 990;
constexpr const char* kUnderworldName = "裏世界";
constexpr int kG3GradeMax = 2;

// Looks up without inserting, where operator[] would add a default entry for every key merely
// asked about. The map's value type and the fallback must agree, because V is deduced from both.
template <typename V>
V FlagOr(const std::map<std::string, V>& m, const std::string& key, V fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
}

// Counters only ever grow by small steps; a sum past the int range stops at its end.
int SaturatedAdd(int a, int b) {
    // The sum is made in 64 bits, since overflow of a signed int is undefined. With a at
    // 2147483647 and b at 1 it is 2147483648, which the clamp brings back to 2147483647.
    const int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// --- The sheet --------------------------------------------------------------------------------

std::vector<SaveManeger::AwardData> SaveManeger::AwardSheetParse(const engine::TextReader& reader,
                                                                 std::vector<AwardSheetProblem>* problems) {
    // Rows keep the order of the sheet, and a row's index here is the award number the other
    // methods take. A row that is left out therefore shifts the number of every row after it.
    std::vector<AwardData> rows;
    const auto problem = [&](std::size_t line, std::string message) {
        if (problems) problems->push_back({line, std::move(message)});
    };
    // A field that does not parse costs only its own value: the problem is noted and the fallback
    // stands in, so the rest of the row is kept.
    const auto number = [&](std::size_t line, std::string_view field, const char* what, int fallback) {
        const auto v = TextUtil::ParseInt32(field);
        if (!v)
            problem(line, Log::Concat(what, " \"", TextUtil::Escape(field), "\" is not a whole number; ", fallback,
                                      " is used"));
        return v.value_or(fallback);
    };
    // Reused for each line. The fields are views, so each text is copied into a std::string below:
    // the rows outlive the local reader of AllAwardDataFileRead.
    std::vector<std::string_view> f;
    bool ended = false;
    for (std::size_t i = kAwardSheetHeaderLines; i < reader.LineCount(); ++i) {
        reader.FieldsInto(i, ',', f);
        // Tested before the column count, because a closing line that holds just "EOF" would
        // otherwise be reported as a short row. FieldsInto must give at least one field for f[0]
        // to exist.
        if (f[0] == "EOF") {
            ended = true;
            break;
        }
        if (f.size() < kAwardSheetColumns) {
            problem(i, Log::Concat("award row has ", f.size(), " columns, needs ", kAwardSheetColumns,
                                   "; the row is left out"));
            continue;
        }
        AwardData d;
        d.awardPoint = number(i, f[0], "points", 0);
        d.awardKey = std::string(f[1]);
        d.awardDescription = std::string(f[2]);
        // An unreadable type must not fall back to 0 as the other numbers do, because 0 is a real
        // type that ResultAwardListGet would go on to test.
        d.awardType = number(i, f[3], "award type", kNeverAwardType);
        d.awardCheckData = std::string(f[4]);
        d.awardMethod = std::string(f[5]);
        d.awardItemCount = number(i, f[6], "reward count", 0);
        d.awardItemName = std::string(f[7]);
        rows.push_back(std::move(d));
    }
    if (!ended && reader.Loaded())
        problem(reader.LineCount() == 0 ? 0 : reader.LineCount() - 1,
                "the award sheet has no line \"EOF\"; every row up to its end is read");
    return rows;
}

// The old rows go first, so a missing sheet leaves no awards rather than stale ones. Pointers
// obtained from Award do not survive this call; the entries of checkAchiveData do, being copies.
void SaveManeger::AllAwardDataFileRead() {
    AwardDataAllBuffer.clear();
    const engine::TextReader reader = engine::TextReader::FromResource(kAwardSheetPath);
    if (!reader.Loaded()) {
        Log::Error("SaveManeger: the award sheet \"", kAwardSheetPath, "\" is missing; there are no awards");
        return;
    }
    std::vector<AwardSheetProblem> problems;
    AwardDataAllBuffer = AwardSheetParse(reader, &problems);
    for (const AwardSheetProblem& p : problems) reader.Warn(p.line, p.message);
    // Echoes the raw lines up to "EOF", including rows that AwardSheetParse left out, so the log
    // shows what the sheet really held.
    for (std::size_t i = kAwardSheetHeaderLines; i < reader.LineCount(); ++i) {
        if (reader.Field(i, 0) == "EOF") break;
        Log::Info(reader.Line(i));
    }
}

// Each name does two jobs: it builds the award key in GiftAwardKey and it is looked up as an item
// name in ResultAwatrdConditionCheck. It has to match the sheet and the item table alike.
const std::vector<std::string>& SaveManeger::GiftItemNames() {
    static const std::vector<std::string> names{"始まりのルーン",
                                                "ネコ耳カチューシャβ",
                                                "ネコしっぽβ",
                                                "黒縁メガネβ",
                                                "ふわふわリボン・黒β",
                                                "まうすカチューシャβ",
                                                "まうすひげβ",
                                                "ミニハットカチューシャβ",
                                                "ベレー帽・黒β",
                                                "うさぐるみカチューシャβ",
                                                "うさぐるみカチューシャ白β",
                                                "スクールバッグβ"};
    return names;
}

// For "始まりのルーン" the key is "「始まりのルーン」入手". The brackets and the ending must equal the key column of
// the sheet, or the award is not recognised as a gift.
std::string SaveManeger::GiftAwardKey(const std::string& itemName) { return "「" + itemName + "」入手"; }

// Reverses GiftAwardKey by building the key of every gift name and comparing, so the format is
// written in one place only. An empty result means that the award is no gift.
std::string SaveManeger::GiftItemOfKey(const std::string& awardKey) {
    for (const std::string& name : GiftItemNames())
        if (awardKey == GiftAwardKey(name)) return name;
    return {};
}

// Takes an award number, an index into the whole sheet. A number out of range is logged with the
// caller's name and gives null, which callers have to test before use.
const SaveManeger::AwardData* SaveManeger::Award(int awardNumber, const char* what) const {
    if (awardNumber >= 0 && awardNumber < static_cast<int>(AwardDataAllBuffer.size()))
        return &AwardDataAllBuffer[awardNumber];
    Log::Warning("SaveManeger: ", what, " of award ", awardNumber, ", which the sheet (", AwardDataAllBuffer.size(),
                 " awards) does not have");
    return nullptr;
}

// The index counts within checkAchiveData, not within the sheet. That list is shared: it holds
// whatever ResultAwardListGet, NewAwardCheck or NowAwardListGet put there last.
const SaveManeger::AwardData* SaveManeger::NewAward(int index, const char* what) const {
    if (index >= 0 && index < static_cast<int>(checkAchiveData.size())) return &checkAchiveData[index];
    Log::Warning("SaveManeger: ", what, " of entry ", index, " of the new-award list, which holds ",
                 checkAchiveData.size());
    return nullptr;
}

// The caller's name is part of the log key, so each method that lacks the ItemManeger gets its own
// message instead of one per award tested.
ItemManeger* SaveManeger::Items(const char* what) {
    ItemManeger* items = ItemManegerScript.Get();
    if (!items)
        Log::Once(LogLevel::Error, Log::Concat("SaveManeger.noitems.", what),
                  Log::Concat("SaveManeger: ", what, " needs the ItemManeger, which was not found"));
    return items;
}

// SendMessage is given only the method name, so the award number travels in nowAwardNumer and has
// to be set first. An answer comes back through methodReturnFlag, which AwardConditionCheckFlag
// reads as soon as this returns.
void SaveManeger::AwardMethodCall(int awardNumber, const std::string& method) {
    nowAwardNumer = awardNumber;
    gameObject()->SendMessage(method);
}

// --- Result awards ------------------------------------------------------------------------------

bool SaveManeger::ResultAwatrdConditionCheck(int awardNumber) {
    const AwardData* a = Award(awardNumber, "ResultAwatrdConditionCheck");
    if (!a) return false;
    ItemManeger* items = Items("ResultAwatrdConditionCheck");
    // Gift awards are settled here by their key alone; their check data and method are not looked
    // at. The award is earned when the item exists and the player holds none of it, so an item
    // already held is not given again.
    if (const std::string gift = GiftItemOfKey(a->awardKey); !gift.empty()) {
        // Without an ItemManeger the id stays -1, and the test of -1 on the next line then stops
        // before items is used.
        const int id = items ? items->GetItemIDfromitemName(gift) : -1;
        return id != -1 && items->GetItemCountFromItemID(id) == 0;
    }
    // Check data has the form "BossCheck/name". The first part picks the test and the second is
    // its target, which stays empty when there is no slash.
    const std::vector<std::string_view> parts = TextUtil::Split(a->awardCheckData, '/');
    const std::string target = parts.size() > 1 ? std::string(parts[1]) : std::string();
    bool earned = false;
    // BossCheck asks whether the boss has ever been flagged as killed, while NowBossCheck accepts
    // only the boss held in nowBossKill.
    if (parts[0] == "BossCheck") {
        earned = BossKillFlagCheck(target);
    } else if (parts[0] == "NowBossCheck") {
        // No boss fell in this play when the key is empty: an empty target must not match it.
        earned = !nowBossKill.empty() && target == nowBossKill;
    } else if (parts[0] == "ItemCheck") {
        const int id = items ? items->GetItemIDfromitemName(target) : -1;
        earned = id != -1 && items->GetItemCountFromItemID(id) != 0;
    }
    if (!earned) return false;
    // For a result award the method is a consequence, not a condition: it runs once the award is
    // found earned, and methodReturnFlag is not read. Each successful call runs it again;
    // ResultAwardListGet prevents repeats by skipping awards already flagged.
    if (!a->awardMethod.empty()) AwardMethodCall(awardNumber, a->awardMethod);
    return true;
}

int SaveManeger::ResultAwardListGet() {
    checkAchiveData.clear();
    for (int i = 0; i < static_cast<int>(AwardDataAllBuffer.size()); ++i) {
        // A copy rather than a reference, so the key and the pushed entry stay valid even if the
        // method started by the check changes the buffer.
        const AwardData a = AwardDataAllBuffer[i];
        if (a.awardType != 0 || FlagOr(awardFlagDictionary, a.awardKey, false)) continue;
        const bool earned = ResultAwatrdConditionCheck(i);
        // Stored only after the check, so this result overrides anything the award's method wrote
        // under the same key. Where two rows share a key, the second is skipped once the first is
        // earned.
        awardFlagDictionary[a.awardKey] = earned;
        if (earned) checkAchiveData.push_back(a);
    }
    return static_cast<int>(checkAchiveData.size());
}

// --- Achievements ---------------------------------------------------------------------------------

int SaveManeger::NewAwardCheck() {
    // Replaces the list of an earlier ResultAwardListGet, so that one has to be read out before
    // this runs.
    checkAchiveData.clear();
    for (int i = 0; i < static_cast<int>(AwardDataAllBuffer.size()); ++i) {
        const AwardData a = AwardDataAllBuffer[i];
        // Leaves out result awards and story events, whose flags are managed by their own checks,
        // and achievements that are already earned.
        if (a.awardType <= kStoryAtResult || FlagOr(awardFlagDictionary, a.awardKey, false)) continue;
        const bool earned = AwardConditionCheckFlag(i);
        awardFlagDictionary[a.awardKey] = earned;
        if (earned) checkAchiveData.push_back(a);
    }
    return static_cast<int>(checkAchiveData.size());
}

bool SaveManeger::AwardConditionCheckFlag(int awardNumber) {
    const AwardData* a = Award(awardNumber, "AwardConditionCheckFlag");
    if (!a) return false;
    switch (a->awardType) {
        case kMethodType:
        case kMethodTypeOld: {
            // Every award's method starts from "not earned": a method name that
            // answers nothing (a typing mistake in the sheet) must not pass on the
            // answer that the previous award's method left behind.
            methodReturnFlag = false;
            if (!a->awardMethod.empty()) AwardMethodCall(awardNumber, a->awardMethod);
            return methodReturnFlag;
        }
        case 4: return AeardConditionCheckDungeonAllClear(awardNumber);
        case 5: return BossKillConditoinCheck(awardNumber);
        case 6: return ItemInventryCheck(awardNumber);
        case 7: return AwardValueDictionaryCheck(awardNumber);
        // An award of a type without a case stays unearned, although NowAwardListGet still lists
        // it when its type is above 2.
        default: return false;
    }
}

// Lists every achievement, earned or not, in the same buffer that NewAwardCheck fills. Calling it
// discards the new awards found before.
int SaveManeger::NowAwardListGet() {
    checkAchiveData.clear();
    for (const AwardData& a : AwardDataAllBuffer)
        if (a.awardType > kStoryAtResult) checkAchiveData.push_back(a);
    return static_cast<int>(checkAchiveData.size());
}

// Every key between slashes has to be cleared. With "A/B" and only A cleared the result is false,
// and a key the dictionary lacks counts as not cleared.
bool SaveManeger::AeardConditionCheckDungeonAllClear(int awardNumber) {
    const AwardData* a = Award(awardNumber, "AeardConditionCheckDungeonAllClear");
    if (!a) return false;
    for (std::string_view key : TextUtil::Split(a->awardCheckData, '/'))
        if (!FlagOr(allTowerAreaClearDictionary, std::string(key), false)) return false;
    return true;
}

// Same rule as for the dungeons, against the kill flags: one boss without a flag, or with a false
// one, fails the whole award.
bool SaveManeger::BossKillConditoinCheck(int awardNumber) {
    const AwardData* a = Award(awardNumber, "BossKillConditoinCheck");
    if (!a) return false;
    for (std::string_view key : TextUtil::Split(a->awardCheckData, '/'))
        if (!FlagOr(allBossKillFlag, std::string(key), false)) return false;
    return true;
}

bool SaveManeger::ItemInventryCheck(int awardNumber) {
    const AwardData* a = Award(awardNumber, "ItemInventryCheck");
    ItemManeger* items = Items("ItemInventryCheck");
    // Both lookups come before this test, so a bad award number and a missing ItemManeger are each
    // logged.
    if (!a || !items) return false;
    const std::vector<std::string_view> parts = TextUtil::Split(a->awardCheckData, '/');
    // Check data is a run of name and count pairs: "Herb/3/Rope/1" asks for at least 3 Herb at j =
    // 0 and at least 1 Rope at j = 2. All pairs must hold.
    for (std::size_t j = 0; j < parts.size(); j += 2) {
        // A name without its count is a fault of the sheet: the pair does not hold.
        if (j + 1 >= parts.size()) return false;
        const std::string name(parts[j]);
        const int id = items->GetItemIDfromitemName(name);
        if (id == -1) return false;
        // Equipment is looked up by name in the equip lists instead of by item count. Its count
        // field must be present to keep the pairs aligned, but its value is not read: one piece is
        // enough.
        if (items->GetItemmainCategoryFromItemID(id) == kEquipmentCategory) {
            const bool held = items->GetItemmainSubCategoryFromItemID(id) == kWeaponSubCategory
                                  ? WeaponEquipListHaveCheck(name)
                                  : ArmorEquipListHaveCheck(name);
            if (!held) return false;
            continue;
        }
        const auto count = TextUtil::ParseInt32(parts[j + 1]);
        if (!count || items->GetItemCountFromItemID(id) < *count) return false;
    }
    return true;
}

bool SaveManeger::AwardValueDictionaryCheck(int awardNumber) {
    const AwardData* a = Award(awardNumber, "AwardValueDictionaryCheck");
    if (!a) return false;
    // The level is copied into the "MainLevel" counter just before the comparison, so that such an
    // award sees the current level. It is clamped to 0 up to the int maximum; without a
    // LevelManeger the counter stays as it was.
    if (LevelManeger* levels = levelManegerScript.Get())
        AchivementValueWrite("MainLevel", static_cast<int>(std::clamp<int64_t>(levels->playerBaseLavel, 0,
                                                                               std::numeric_limits<int>::max())));
    const std::vector<std::string_view> parts = TextUtil::Split(a->awardCheckData, '/');
    if (parts.size() < 2) return false;
    const auto it = awardValueDictionary.find(std::string(parts[0]));
    const auto value = TextUtil::ParseInt32(parts[1]);
    // "MainLevel/30" fails at 29 and holds from 30 on. A counter that was never written fails even
    // against 0, as does a threshold that is no whole number.
    return it != awardValueDictionary.end() && value && it->second >= *value;
}

// Differs from AeardConditionCheckDungeonAllClear in its source: it reads the stage flags, not the
// tower area flags.
bool SaveManeger::AeardConditionCheckDungeonClear(int awardNumber) {
    const AwardData* a = Award(awardNumber, "AeardConditionCheckDungeonClear");
    if (!a) return false;
    for (std::string_view key : TextUtil::Split(a->awardCheckData, '/'))
        if (!FlagOr(chekcStageFlagDictionary, std::string(key), false)) return false;
    return true;
}

bool SaveManeger::WeaponEquipListHaveCheck(std::string itemName) {
    return std::any_of(weaponEquipList.begin(), weaponEquipList.end(),
                       [&](const EquipItemData& d) { return d.name == itemName; });
}

bool SaveManeger::ArmorEquipListHaveCheck(std::string itemName) {
    return std::any_of(armorEquipList.begin(), armorEquipList.end(),
                       [&](const EquipItemData& d) { return d.name == itemName; });
}

// --- Story events -----------------------------------------------------------------------------------

void SaveManeger::StageStartBeforIventCheck() { StoryEventCheck(kStoryAtStart); }

void SaveManeger::StageResultBeforIventCheck() { StoryEventCheck(kStoryAtResult); }

// Fires at most one event per call, the first row in sheet order that fits the type and the place.
// Others for the same place wait for a later call.
void SaveManeger::StoryEventCheck(int type) {
    GameMaster* hub = gameMasterScript.Get();
    const std::string here = hub ? hub->NowPlayTowerAndAreaNameGet() : std::string();
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    for (const AwardData& a : AwardDataAllBuffer) {
        // Gives each row it passes an entry set to false, whatever its type, and leaves an
        // existing flag alone.
        auto [it, added] = awardFlagDictionary.emplace(a.awardKey, false);
        const bool canFire = a.awardType == type && (added || !it->second);
        // Without the hub the place is an empty string, which would match a row with empty check
        // data; the test of hub rules that out.
        if (!canFire || !hub || a.awardCheckData != here) continue;
        // This flag makes the event one-shot: the next call finds it set and moves on to later
        // rows.
        it->second = true;
        engine::EventLog::Emit("story event " + a.awardKey);
        if (type == kStoryAtStart) {
            if (TapControll* tap = hub->tapControllScript.Get()) tap->TapNGflagSet();
        } else if (board) {
            board->resultEventWiatFlag = true;
        }
        if (UIManeger* ui = uiManegerScript.Get()) {
            // For a story row the item-name column holds the menu part to show, not a reward. It
            // is read in before MenuPartsInit runs.
            ui->MenuPartsRead(a.awardItemName);
            ui->MenuPartsInit();
        }
        return;
    }
    // Reached only when no event fired. It takes back a flag left by an earlier result event; the
    // check at stage start never touches it.
    if (type == kStoryAtResult && board) board->resultEventWiatFlag = false;
}

// --- The new-award list ---------------------------------------------------------------------------

int SaveManeger::NewAwardCountCheck() { return static_cast<int>(checkAchiveData.size()); }

// Here and in the getters below, an index outside the list is logged by NewAward and answered with
// an empty string or 0.
std::string SaveManeger::NewAwardNameGet(int index) {
    const AwardData* a = NewAward(index, "NewAwardNameGet");
    return a ? a->awardKey : std::string();
}

int SaveManeger::NewAwardPointGet(int index) {
    const AwardData* a = NewAward(index, "NewAwardPointGet");
    return a ? a->awardPoint : 0;
}

std::string SaveManeger::NewAwardDescriptionGet(int index) {
    const AwardData* a = NewAward(index, "NewAwardDescriptionGet");
    return a ? a->awardDescription : std::string();
}

std::string SaveManeger::NewAwardRewardItemNameGet(int index) {
    const AwardData* a = NewAward(index, "NewAwardRewardItemNameGet");
    return a ? a->awardItemName : std::string();
}

int SaveManeger::NewAwardRewardItemCountGet(int index) {
    const AwardData* a = NewAward(index, "NewAwardRewardItemCountGet");
    return a ? a->awardItemCount : 0;
}

std::string SaveManeger::NewAwardMethodGet(int index) {
    const AwardData* a = NewAward(index, "NewAwardMethodGet");
    return a ? a->awardMethod : std::string();
}

// Whole-number division sets the steps: 9 points give 0, 10 give 1, and 20 or more give 2. An
// index outside the list also gives 0, the same as the lowest trophy.
int SaveManeger::TorophyRankCalc(int index) {
    const AwardData* a = NewAward(index, "TorophyRankCalc");
    if (!a) return 0;
    // The rank picks one of three trophies: points below 0 (a fault of the sheet) take the first.
    return std::clamp(a->awardPoint / 10, 0, 2);
}

// --- Flags and counters -------------------------------------------------------------------------------

bool SaveManeger::AwardConditionCheck(std::string awardKey) { return FlagOr(awardFlagDictionary, awardKey, false); }

// Setting false makes the award open again: ResultAwardListGet and NewAwardCheck skip only keys
// whose flag is true.
void SaveManeger::AwardConditionFlagSet(std::string awardKey, bool flag) { awardFlagDictionary[awardKey] = flag; }

bool SaveManeger::AwardGetItemConditionCheck(std::string awardKey) {
    return FlagOr(awardItemGetFlagDictionary, awardKey, false);
}

// Kept apart from the earned flag, so an award can be earned while its reward is still waiting.
// Only the flag is set here; the item itself is not handed out.
void SaveManeger::AwardGetItemConditionSet(std::string awardKey) { awardItemGetFlagDictionary[awardKey] = true; }

void SaveManeger::AchivementValuePlus(std::string key, int value) {
    // operator[] starts an unknown counter at 0, so adding 3 to a new key stores 3.
    int& counter = awardValueDictionary[key];
    counter = SaturatedAdd(counter, value);
}

void SaveManeger::AchivementValueWrite(std::string key, int value) { awardValueDictionary[key] = value; }

// Returns -1 for a counter that was never written, which tells it apart from one that stands at 0.
int SaveManeger::AchivementValueRead(std::string key) { return FlagOr(awardValueDictionary, key, -1); }

void SaveManeger::BossKillFlagSet(std::string key) { allBossKillFlag[key] = true; }

// Unlike BossKillFlagSet this can also store false, which BossKillFlagCheck answers just like a
// missing key.
void SaveManeger::BossKillFlagValueSet(std::string key, bool flag) { allBossKillFlag[key] = flag; }

bool SaveManeger::BossKillFlagCheck(std::string key) { return FlagOr(allBossKillFlag, key, false); }

// --- Methods the sheet names ------------------------------------------------------------------------------

void SaveManeger::CompleteDungeonCheck() {
    // Takes its award from nowAwardNumer, so it gives a meaningful answer only when started
    // through AwardMethodCall.
    const AwardData* a = Award(nowAwardNumer, "CompleteDungeonCheck");
    const auto needed = a ? TextUtil::ParseInt32(a->awardCheckData) : std::nullopt;
    if (!needed) {
        // A missing award has already been logged by Award, so only an unreadable count is
        // reported here.
        if (a)
            Log::Warning("SaveManeger: CompleteDungeonCheck of award \"", a->awardKey, "\" needs a tower count, not \"",
                         TextUtil::Escape(a->awardCheckData), "\"");
        methodReturnFlag = false;
        return;
    }
    // Counts only entries whose value is true, as the dictionary may also hold areas not yet
    // cleared. With check data "5", four cleared areas fail and five pass.
    const auto cleared = std::count_if(allTowerAreaClearDictionary.begin(), allTowerAreaClearDictionary.end(),
                                       [](const auto& kv) { return kv.second; });
    methodReturnFlag = cleared >= *needed;
}

void SaveManeger::G3EquipItemOpen() {
    // The award names the world it raises in its item-name field, so it raises that
    // world wherever it is earned.
    const AwardData* a = Award(nowAwardNumer, "G3EquipItemOpen");
    // Does not write methodReturnFlag, so it serves as the effect of a result award already found
    // earned, not as a condition for types 3 and 990.
    if (!a) return;
    // Uses find, not operator[], so that a misspelt world is reported instead of being added to
    // the grade table.
    auto it = equipGradeNumberWorldDictionary.find(a->awardItemName);
    if (it == equipGradeNumberWorldDictionary.end()) {
        Log::Warning("SaveManeger: G3EquipItemOpen of award \"", a->awardKey, "\" names \"",
                     TextUtil::Escape(a->awardItemName), "\", which is no world of the grade table");
        return;
    }
    // Grades are only ever raised: a world that already drops higher ones keeps them.
    it->second = std::max(it->second, kG3GradeMax);
}

void SaveManeger::TheTheUnderworldOpen() {
    const int world = WorldNameToWorldIDget(kUnderworldName);
    // The id is used as an index into allWorldConditionData, so both ends are checked; this also
    // covers a world list shorter than the id. Running the method again just stores the same 1.
    if (world < 0 || world >= static_cast<int>(allWorldConditionData.size())) {
        Log::Warning("SaveManeger: TheTheUnderworldOpen finds no world \"", kUnderworldName, "\"");
        return;
    }
    allWorldConditionData[world] = 1;
}
