// The save key table: every key of the saved state with its stored type, its
// load rule, who writes it, the value a new game writes and the member it fills;
// and the moves that the load, the new game and the full write make by it.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

using engine::Log;
using Value = engine::SaveStore::Value;
using NewGame = std::optional<Value>;
using Rule = SaveManeger::SaveKeyRule;
using Writer = SaveManeger::SaveKeyWriter;
using StringIntMap = std::map<std::string, int>;
using StringBoolMap = std::map<std::string, bool>;
using StringStringMap = std::map<std::string, std::string>;
using S = const SaveManeger&;

namespace {

// Turns a type into its position in the `Value` variant by making an empty value of that type. The
// row keeps the number, and `LoadKey` hands it to the store to ask for exactly that type.
template <class T>
std::size_t IndexOf() {
    return Value(std::in_place_type<T>).index();
}

// The member a key of type T fills. `get` answers nullopt and `set` false when
// the manager holding the member is missing.
template <class T>
struct Member {
    // A default-made `Member` has both functions empty. `Row` tests `get` for this and leaves the
    // row without a getter and setter, as for keys that no member holds or that an own saver
    // writes.
    std::function<std::optional<T>(S)> get;
    std::function<bool(SaveManeger&, T)> set;
};

template <class T>
Member<T> Own(T SaveManeger::*field) {
    return {[field](S s) { return std::optional<T>(s.*field); },
            [field](SaveManeger& s, T v) {
                s.*field = std::move(v);
                return true;
            }};
}

// For fields of another manager. The lambdas keep pointers to members and look the manager up at
// each call, because the table is built once while managers may come and go. A missing one is
// reported as nullopt or false, which `WriteKey` and `LoadKey` log.
template <class C, class T>
Member<T> On(engine::Ref<C> SaveManeger::*owner, T C::*field) {
    return {[owner, field](S s) -> std::optional<T> {
                if (const C* c = (s.*owner).Get()) return c->*field;
                return std::nullopt;
            },
            [owner, field](SaveManeger& s, T v) {
                C* c = (s.*owner).Get();
                if (c) c->*field = std::move(v);
                return c != nullptr;
            }};
}

// For a variable with static storage. The address is kept in the table for the rest of the run, so
// a field of an object that can be destroyed must not be passed.
template <class T>
Member<T> Shared(T* field) {
    return {[field](S) { return std::optional<T>(*field); },
            [field](SaveManeger&, T v) {
                *field = std::move(v);
                return true;
            }};
}

// Rows are added in table order with their type named first, so a member or a
// new-game value of another type does not compile.
class TableBuilder {
public:
    explicit TableBuilder(std::vector<SaveManeger::SaveKeyInfo>& rows) : rows(rows) {}

    // Wraps the typed functions so that rows of different types fit one list: values leave as a
    // `Value` holding exactly `T` and are unpacked again in `set`. `T` has to be named by the
    // caller.
    template <class T>
    SaveManeger::SaveKeyInfo& Row(const char* key, Rule rule, Writer writer, std::function<std::optional<T>(S)> newGame,
                                  Member<T> member = {}) {
        SaveManeger::SaveKeyInfo info{key, IndexOf<T>(), rule, writer, {}, {}, {}, {}, {}};
        if (newGame) {
            info.newGame = [newGame](S s) -> NewGame {
                // The type is named in place so that the variant holds exactly `T`; a converting
                // constructor might choose another alternative, and `get_if<T>` would then fail.
                if (std::optional<T> v = newGame(s)) return Value(std::in_place_type<T>, std::move(*v));
                return std::nullopt;
            };
        }
        if (member.get) {
            info.get = [get = member.get](S s) -> NewGame {
                if (std::optional<T> v = get(s)) return Value(std::in_place_type<T>, std::move(*v));
                return std::nullopt;
            };
            info.set = [set = member.set](SaveManeger& s, const Value& v) {
                const T* typed = std::get_if<T>(&v);
                return typed && set(s, *typed);
            };
        }
        rows.push_back(std::move(info));
        // This reference lasts until the next `Row` call, since adding to the vector may move its
        // elements. That is why `drawn` and `ownSaver` are set in the same statement as the row.
        return rows.back();
    }

private:
    std::vector<SaveManeger::SaveKeyInfo>& rows;
};

template <class T>
std::function<std::optional<T>(S)> Fixed(T v) {
    return [v](S) { return std::optional<T>(v); };
}

template <class T>
std::function<std::optional<T>(S)> Empty() {
    return [](S) { return std::optional<T>(T{}); };
}

// For keys whose start value is drawn, made by other code or not defined. It returns an empty
// function, unlike `Empty`, which gives a real value such as an empty map or text.
template <class T>
std::function<std::optional<T>(S)> None() {
    return {};
}

}  // namespace

// Built on the first call and kept. The order of the rows doesn't decide the order of writing;
// `FullWriteOrder` does, and it leaves out the rows marked `Own` as well as the five boost keys. A
// type here must match what saves hold: changing it would make `LoadKey` find no stored value of
// that type and fall back by the rule.
const std::vector<SaveManeger::SaveKeyInfo>& SaveManeger::SaveKeyTable() {
    static const std::vector<SaveKeyInfo> table = [] {
        std::vector<SaveKeyInfo> t;
        TableBuilder b(t);
        constexpr Writer full = Writer::FullWrite;
        constexpr Writer own = Writer::Own;
        const auto level = [](int64_t LevelManeger::*field) { return On(&SaveManeger::levelManegerScript, field); };
        const auto board = [](auto BlackBoard::*field) { return On(&SaveManeger::gameMasterBaclCoardScript, field); };
        const auto items = [](auto ItemManeger::*field) { return On(&SaveManeger::ItemManegerScript, field); };
        using IntList = std::vector<int>;
        // One number per world: three worlds and 1 give {1, 1, 1}. A negative count becomes 0,
        // because converted to the vector's unsigned size it would ask for an enormous list. Round
        // brackets matter too: in braces the two numbers would be the elements.
        const auto perWorld = [](int v) {
            return [v](S s) { return std::optional<IntList>(IntList(std::max(s.selectWorldMaxCnt, 0), v)); };
        };

        // Compared by the version check; the version texts only tell which lists made the save.
        b.Row<std::string>("SaveFileVersion", Rule::OwnReader, own, [](S s) { return s.versionTime; });
        b.Row<std::string>("TowerStageVersion", Rule::WriteOnly, own, [](S s) { return s.towerStageVersion; });
        b.Row<std::string>("ArenaStageVersion", Rule::WriteOnly, own, [](S s) { return s.arenaStageVersion; });
        b.Row<int64_t>("playerBaseLavel", Rule::Required, full, Fixed<int64_t>(1),
                       level(&LevelManeger::playerBaseLavel));
        b.Row<int64_t>("playerAvanceDeffenceLavel", Rule::Required, full, Fixed<int64_t>(1),
                       level(&LevelManeger::playerAvanceDeffenceLavel));
        // The weapon level in play follows the equipped weapon, so it is never read back.
        b.Row<int64_t>("playerAvanceWeaponLavel", Rule::WriteOnly, full, Fixed<int64_t>(1),
                       level(&LevelManeger::playerAvanceWeaponLavel));
        b.Row<int64_t>("totalSPExpPoint", Rule::Required, full, Fixed<int64_t>(0),
                       level(&LevelManeger::totalSPExpPoint));
        b.Row<int64_t>("expSPpoint", Rule::Required, full, Fixed<int64_t>(0), level(&LevelManeger::expSPpoint));
        // The value is reached through the manager's own getter and setter. The setter reports
        // failure when no game master is there, so `LoadKey` logs it instead of passing it as
        // kept.
        b.Row<int>("PlayWorldNumber", Rule::Defaulted, own, Fixed(0),
                   Member<int>{[](S s) { return std::optional<int>(s.PlayWorldNumber()); },
                               [](SaveManeger& s, int world) {
                                   s.SetPlayWorldNumber(world);
                                   return s.gameMasterScript.Get() != nullptr;
                               }});
        b.Row<bool>("AutoPlayFlag", Rule::Defaulted, full, Fixed(false), Own(&SaveManeger::AutoPlayFlag));
        b.Row<bool>("AutoRecoverFlag", Rule::Defaulted, full, Fixed(true), Own(&SaveManeger::AutoRecoverFlag));
        b.Row<bool>("AutoMoveFlag", Rule::Defaulted, full, Fixed(false), Own(&SaveManeger::AutoMoveFlag));
        b.Row<std::string>("Pet01appearTime", Rule::Defaulted, full, Empty<std::string>(),
                           board(&BlackBoard::pet01appearTime));
        // Drawn from 8 to 11 each time it is written anew, and only then, so a
        // load of a whole save never moves the random sequence.
        b.Row<int>("Pet01appearTopCounter", Rule::Defaulted, full, None<int>(),
                   board(&BlackBoard::pet01appearTopCounter))
            .drawn = [] { return Value(engine::Random::Range(8, 12)); };
        b.Row<StringStringMap>("AllWalkMinimapDictionary", Rule::Defaulted, full, Empty<StringStringMap>(),
                               Own(&SaveManeger::allWalkMinimapDictionary));
        b.Row<StringBoolMap>("AllBossKillFlag", Rule::Defaulted, full, Empty<StringBoolMap>(),
                             Own(&SaveManeger::allBossKillFlag));
        b.Row<StringBoolMap>("AwardFlagDictionary", Rule::Defaulted, full, Empty<StringBoolMap>(),
                             Own(&SaveManeger::awardFlagDictionary));
        b.Row<StringBoolMap>("AwardItemGetFlagDictionary", Rule::Defaulted, full, Empty<StringBoolMap>(),
                             Own(&SaveManeger::awardItemGetFlagDictionary));
        b.Row<StringIntMap>("AwardValueDictionary", Rule::Defaulted, full, Empty<StringIntMap>(),
                            Own(&SaveManeger::awardValueDictionary));
        // For this row and the next four, a missing key is written with its default while the
        // member keeps its current value; `LoadKey` returns before the setter.
        b.Row<bool>("BoostChanceDispFlag", Rule::WrittenIfAbsent, full, Fixed(false),
                    Shared(&UIManeger::boostChanceDispFlag));
        b.Row<int>("BoostChanceItemDropDouble", Rule::WrittenIfAbsent, full, Fixed(0),
                   board(&BlackBoard::BoostChanceItemDropDouble));
        b.Row<int>("BoostChanceBattleRandUp", Rule::WrittenIfAbsent, full, Fixed(0),
                   board(&BlackBoard::BoostChanceBattleRandUp));
        b.Row<int>("BoostChanceAttackPowerHealthDouble", Rule::WrittenIfAbsent, full, Fixed(0),
                   board(&BlackBoard::BoostChanceAttackPowerHealthDouble));
        b.Row<int>("BoostChanceSPgetDouble", Rule::WrittenIfAbsent, full, Fixed(0),
                   board(&BlackBoard::BoostChanceSPgetDouble));
        // A missing key empties the member, so counts from before the load don't remain. With
        // `Optional` they would.
        b.Row<StringIntMap>("StageClearDictionary", Rule::EmptiedThenOptional, full, Empty<StringIntMap>(),
                            Own(&SaveManeger::stageClearDictionary));
        // This row and the next three call the same function and each keep one part of its result,
        // so the four come from one source, computed again for each key.
        b.Row<StringBoolMap>(
            "NewStageFlagDictionary", Rule::Required, full, [](S s) { return s.NewGameStageDictionaries().newFlag; },
            Own(&SaveManeger::newStageFlagDictionary));
        b.Row<StringIntMap>(
            "GroupNumberDictionary", Rule::Required, full, [](S s) { return s.NewGameStageDictionaries().group; },
            Own(&SaveManeger::groupNumberDictionary));
        b.Row<StringBoolMap>(
            "ChekcStageFlagDictionary", Rule::Required, full, [](S s) { return s.NewGameStageDictionaries().check; },
            Own(&SaveManeger::chekcStageFlagDictionary));
        b.Row<StringBoolMap>(
            "AllTowerAreaClearDictionary", Rule::Required, full,
            [](S s) { return s.NewGameStageDictionaries().allClear; }, Own(&SaveManeger::allTowerAreaClearDictionary));
        b.Row<StringBoolMap>("AllTowerAreaRoomClearDictionary", Rule::Defaulted, full, Empty<StringBoolMap>(),
                             Own(&SaveManeger::allTowerAreaRoomClearDictionary));
        b.Row<StringBoolMap>("AllAreaClearFlagDictionary", Rule::Defaulted, full, Empty<StringBoolMap>(),
                             Own(&SaveManeger::allAreaClearFlagDictionary));
        // Starts each world at 1. `GroupUnlock` uses the play world as index into this list and
        // opens nothing when the list is too short.
        b.Row<IntList>("TowerOpenGroupCounter", Rule::Required, full, perWorld(1),
                       Own(&SaveManeger::towerOpenGroupCounter));
        b.Row<int>("ArenaOpenGroupCounter", Rule::Required, full, Fixed(1), Own(&SaveManeger::arenaOpenGroupCounter));
        b.Row<StringIntMap>("TreasureOpenFlag", Rule::Defaulted, full, Empty<StringIntMap>(),
                            items(&ItemManeger::treasureBoxOpenFlag));
        b.Row<StringBoolMap>("RareTreasureOpenFlag", Rule::Defaulted, full, Empty<StringBoolMap>(),
                             items(&ItemManeger::rareTreasureBoxOpenFlag));
        // The stock counts live in the item sheet's cells: the item manager reads,
        // writes and fills them in a new game once its sheet is read.
        b.Row<StringIntMap>(ItemManeger::kInventoryKey, Rule::OwnReader, full, [](S s) {
             return s.NewGameInventory();
         }).ownSaver = [](SaveManeger& s) {
            if (ItemManeger* items = s.ItemManegerScript.Get()) {
                items->InventryDataSave();
            } else {
                Log::Error("SaveManeger: no item manager; the stored inventory is left as it is");
            }
        };
        // Present: this key and the next three are required; absent: all four are
        // rebuilt (and written) together by `AllWorldConditionDataSet`.
        b.Row<IntList>(
            "AllWorldConditionDataList", Rule::Required, full, [](S s) { return s.NewGameWorldRecords().condition; },
            Own(&SaveManeger::allWorldConditionData));
        // Marked `Own`, so it is absent from `FullWriteOrder` although its three companions are
        // there.
        b.Row<IntList>(
            "AllWorldConditionLevelData", Rule::Required, own, [](S s) { return s.NewGameWorldRecords().level; },
            Own(&SaveManeger::allWorldConditionLevelData));
        b.Row<StringIntMap>(
            "AllWorldIncarnationCount", Rule::Required, full, [](S s) { return s.NewGameWorldRecords().incarnation; },
            items(&ItemManeger::allWorldIncarnationCount));
        b.Row<StringIntMap>(
            "EquipGradeNumberWorld", Rule::Required, full, [](S s) { return s.NewGameWorldRecords().grade; },
            Own(&SaveManeger::equipGradeNumberWorldDictionary));
        // One equipment line each, read and written by the equipment records; the
        // new-game piece draws its options anew.
        b.Row<std::vector<std::string>>("AllWeaponEquipData", Rule::OwnReader, full, None<std::vector<std::string>>())
            .ownSaver = [](SaveManeger& s) { s.SaveWeaponEquipListMake(); };
        // Like the weapon row, it has neither a new-game value nor a member: `NewGameKey` would
        // log an error and write nothing, so a new game has to make these lines through the
        // equipment records.
        b.Row<std::vector<std::string>>("AllArmorEquipData", Rule::OwnReader, full, None<std::vector<std::string>>())
            .ownSaver = [](SaveManeger& s) { s.SaveArmorEquipListMake(); };
        b.Row<int>("WeaponEquipNumber", Rule::Defaulted, full, Fixed(0), Own(&SaveManeger::weaponEquipNumber));
        b.Row<int>("ArmorEquipNumber", Rule::Defaulted, full, Fixed(0), Own(&SaveManeger::armorEquipNumber));
        // This row and the next five leave the member as it was, without a message, when the key
        // is missing, so values held before the load stay.
        b.Row<std::map<std::string, float>>("ArenaBestTime", Rule::Optional, full,
                                            Empty<std::map<std::string, float>>(),
                                            Own(&SaveManeger::arenaBestTimeDictionary));
        b.Row<StringStringMap>("ArenaBestTimeEquipItem", Rule::Optional, full, Empty<StringStringMap>(),
                               Own(&SaveManeger::arenaBestTimeEquipItemDictionary));
        b.Row<std::map<std::string, int64_t>>("ArenaBestBattleScore", Rule::Optional, full,
                                              Empty<std::map<std::string, int64_t>>(),
                                              Own(&SaveManeger::arenaBestBattleScoreDictionary));
        b.Row<StringStringMap>("ArenaBestBattleScoreEquipITem", Rule::Optional, full, Empty<StringStringMap>(),
                               Own(&SaveManeger::arenaBestBattleScoreEquipITemDictionary));
        b.Row<StringBoolMap>("HelpTutorialFlag", Rule::Optional, full, Empty<StringBoolMap>(),
                             Own(&SaveManeger::helpTutorialFlagDictionary));
        // Completed after the load by `OptionSettingLoadComplete`.
        b.Row<StringIntMap>(
            "OptionSettingValue", Rule::Optional, full, [](S s) { return s.OptionSettingNewGameValue(); },
            Own(&SaveManeger::optionSettingValueDictionary));
        // An older save held three slots; the load widens them.
        b.Row<IntList>("GearEquipNumber", Rule::Defaulted, full, Fixed(IntList(kGearSlotCount, -1)),
                       Own(&SaveManeger::gearEquipNumber));
        // Read at start by `TowerSelectNumberBakLoad`, saved by `TowerSelectNumberBakSave`.
        b.Row<IntList>("TowerSelectNumberBak", Rule::Defaulted, own, perWorld(0),
                       Own(&SaveManeger::towerSelectNumberBak));
        // Read when the arena menu opens; no member holds it.
        b.Row<int>("ArenaSelectNumberBak", Rule::Defaulted, own, Fixed(0));
        // Has no new-game value, member or saver, so `NewGameKey` and `WriteKey` would refuse it
        // with an error; the row serves as the record of its name and type.
        b.Row<int>("TotalPlayCount", Rule::WriteOnly, own, None<int>());
        return t;
    }();
    return table;
}

// Each name has to have a row in `SaveKeyTable`; one without is logged by `KeyRow` and skipped. A
// new key held by a member needs an entry here besides its row, or a write by this list would pass
// it by.
const std::vector<const char*>& SaveManeger::FullWriteOrder() {
    static const std::vector<const char*> order = {
        "playerBaseLavel",
        "playerAvanceDeffenceLavel",
        "playerAvanceWeaponLavel",
        "totalSPExpPoint",
        "expSPpoint",
        "AutoPlayFlag",
        "AutoRecoverFlag",
        "AutoMoveFlag",
        "StageClearDictionary",
        "NewStageFlagDictionary",
        "GroupNumberDictionary",
        "ChekcStageFlagDictionary",
        "AllTowerAreaClearDictionary",
        "AllTowerAreaRoomClearDictionary",
        "AllAreaClearFlagDictionary",
        "TowerOpenGroupCounter",
        "ArenaOpenGroupCounter",
        "TreasureOpenFlag",
        "RareTreasureOpenFlag",
        "AllWorldIncarnationCount",
        ItemManeger::kInventoryKey,
        "AllWorldConditionDataList",
        "EquipGradeNumberWorld",
        "AllWeaponEquipData",
        "AllArmorEquipData",
        "WeaponEquipNumber",
        "ArmorEquipNumber",
        "ArenaBestTime",
        "ArenaBestTimeEquipItem",
        "ArenaBestBattleScore",
        "ArenaBestBattleScoreEquipITem",
        "HelpTutorialFlag",
        "OptionSettingValue",
        "AllBossKillFlag",
        "AwardFlagDictionary",
        "AwardItemGetFlagDictionary",
        "AwardValueDictionary",
        "Pet01appearTime",
        "Pet01appearTopCounter",
        "AllWalkMinimapDictionary",
        "GearEquipNumber",
    };
    return order;
}

// These rows are marked `FullWrite` too but stand apart from `FullWriteOrder`, so a writer has to
// ask for them separately.
const std::vector<const char*>& SaveManeger::BoostKeys() {
    static const std::vector<const char*> keys = {"BoostChanceDispFlag", "BoostChanceItemDropDouble",
                                                  "BoostChanceBattleRandUp", "BoostChanceAttackPowerHealthDouble",
                                                  "BoostChanceSPgetDouble"};
    return keys;
}

// Compares text from the first row down and returns a pointer into the static table, which stays
// valid for the rest of the run. An unknown key gives null.
const SaveManeger::SaveKeyInfo* SaveManeger::FindSaveKey(const std::string& key) {
    for (const SaveKeyInfo& info : SaveKeyTable())
        if (key == info.key) return &info;
    return nullptr;
}

// Hands out a reference and so cannot answer null; an unknown key gets the row with an empty name
// instead. That is what `!*info.key` tests in the callers.
const SaveManeger::SaveKeyInfo& SaveManeger::KeyRow(const char* key) {
    const SaveKeyInfo* info = FindSaveKey(key);
    // Every key the sequences name is a row of the table (a test walks them all).
    if (!info) {
        Log::Error("SaveManeger: \"", key, "\" is not a save key of the table");
        static const SaveKeyInfo none{"", 0, Rule::WriteOnly, Writer::Own, {}, {}, {}, {}, {}};
        return none;
    }
    return *info;
}

// Looks at `newGame` alone and passes over `drawn`, so asking for "Pet01appearTopCounter" gives
// nullopt and draws no random number.
std::optional<Value> SaveManeger::SaveKeyNewGameValue(const std::string& key) const {
    const SaveKeyInfo* info = FindSaveKey(key);
    return info && info->newGame ? info->newGame(*this) : std::nullopt;
}

// `drawn` comes first. Each call may move the random sequence, so a caller that needs the value
// twice has to keep the first result.
std::optional<Value> SaveManeger::NewGameValueOf(const SaveKeyInfo& info) const {
    if (info.drawn) return info.drawn();
    return info.newGame ? info.newGame(*this) : std::nullopt;
}

// Reads one key by the rule of its row, passes the value to the member and returns it. Nullopt
// means the member was left alone, even when `WrittenIfAbsent` has put a default into the store.
std::optional<Value> SaveManeger::LoadKey(const char* key) {
    const SaveKeyInfo& info = KeyRow(key);
    if (!*info.key) return std::nullopt;
    // The two answers separate three cases: a value of the row's type, a key that exists but gives
    // no value of that type, and no key at all. Testing `stored` alone would treat the last two
    // alike, and a default would overwrite something still in the save.
    const Value* stored = saveStore.GetValue(key, info.typeIndex);
    const bool present = saveStore.Exists(key);
    std::optional<Value> value;
    switch (info.rule) {
        case Rule::Required:
            // A save of this version always holds these; a damaged one may not.
            if (stored) {
                value = *stored;
            } else {
                // The fallback goes to the member but not to the store; a later write of this key
                // puts it there.
                if (!present) Log::Error("save key \"", key, "\" is missing from the save; using its new-game value");
                value = NewGameValueOf(info);
            }
            break;
        case Rule::Defaulted:
            if (stored) {
                value = *stored;
            } else {
                value = NewGameValueOf(info);
                // Only a missing key is filled in. One that exists with an unfitting value stays
                // in the store as it is, while the member gets the default.
                if (!present && value) saveStore.PutValue(key, *value);
            }
            break;
        case Rule::WrittenIfAbsent:
            if (stored) {
                value = *stored;
            } else if (present) {
                value = NewGameValueOf(info);
            } else {
                if (std::optional<Value> d = NewGameValueOf(info)) saveStore.PutValue(key, *d);
                return std::nullopt;
            }
            break;
        case Rule::EmptiedThenOptional: value = stored ? *stored : NewGameValueOf(info); break;
        case Rule::Optional:
            if (!stored) return std::nullopt;
            value = *stored;
            break;
        case Rule::OwnReader:
        case Rule::WriteOnly:
            Log::Error("SaveManeger: save key \"", key, "\" is not read by the load");
            return std::nullopt;
    }
    // Rows without a member skip this and still return the value, as "ArenaSelectNumberBak" does.
    // If a manager is missing, the value is returned too, so the result alone doesn't show that
    // the member took it.
    if (value && info.set && !info.set(*this, *value))
        Log::Error("SaveManeger: no manager to take save key \"", key, "\"; its value is not kept");
    return value;
}

void SaveManeger::LoadKeys(std::initializer_list<const char*> keys) {
    for (const char* key : keys) LoadKey(key);
}

void SaveManeger::NewGameKey(const char* key) {
    const SaveKeyInfo& info = KeyRow(key);
    if (!*info.key) return;
    // Asked once and used for both the store and the member. A second call for
    // "Pet01appearTopCounter" could write 9 and leave 11 in play.
    std::optional<Value> value = NewGameValueOf(info);
    if (!value) {
        Log::Error("SaveManeger: save key \"", key, "\" has no new-game value of its own");
        return;
    }
    saveStore.PutValue(key, *value);
    if (info.set && !info.set(*this, *value))
        Log::Error("SaveManeger: no manager to take save key \"", key, "\"; its new-game value is written only");
}

void SaveManeger::NewGameKeys(std::initializer_list<const char*> keys) {
    for (const char* key : keys) NewGameKey(key);
}

void SaveManeger::WriteKey(const char* key) {
    const SaveKeyInfo& info = KeyRow(key);
    if (!*info.key) return;
    // An own saver goes before the getter: the inventory and the two equipment rows have no
    // member, and without this test they would end in the error below.
    if (info.ownSaver) {
        info.ownSaver(*this);
    } else if (std::optional<Value> value = info.get ? info.get(*this) : std::nullopt) {
        saveStore.PutValue(key, std::move(*value));
    } else {
        // Better to keep the stored value than to overwrite it with nothing.
        Log::Error("SaveManeger: no manager holds save key \"", key, "\"; the stored value is left as it is");
    }
}

void SaveManeger::WriteKeys(std::initializer_list<const char*> keys) {
    for (const char* key : keys) WriteKey(key);
}

// Items are keyed by name, so when a name occurs twice the later cell's count stands. Without an
// item manager the map is empty, and a new game would write an empty inventory.
std::map<std::string, int> SaveManeger::NewGameInventory() const {
    std::map<std::string, int> inventory;
    if (const ItemManeger* items = ItemManegerScript.Get())
        for (const ItemManeger::ItemSeetCell& cell : items->itemAllDataSheet)
            inventory[cell.itemName] = cell.sheetItemCount;
    return inventory;
}
