// The save key table: every key of the saved state with its stored type, its
// load rule and the value a new game writes.
#include <algorithm>

#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"

using Value = engine::SaveStore::Value;
using NewGame = std::optional<Value>;
using Rule = SaveManeger::SaveKeyRule;
using StringIntMap = std::map<std::string, int>;
using StringBoolMap = std::map<std::string, bool>;
using StringStringMap = std::map<std::string, std::string>;

namespace {

template <class T>
std::size_t IndexOf() {
    return Value(std::in_place_type<T>).index();
}

template <class T>
NewGame Fixed(T v) {
    return Value(std::in_place_type<T>, std::move(v));
}

}  // namespace

const std::vector<SaveManeger::SaveKeyInfo>& SaveManeger::SaveKeyTable() {
    using S = const SaveManeger&;
    static const std::vector<SaveKeyInfo> table = [] {
        std::vector<SaveKeyInfo> t;
        const auto add = [&t](const char* key, std::size_t type, Rule rule, std::function<NewGame(S)> newGame) {
            t.push_back({key, type, rule, std::move(newGame)});
        };
        const auto none = [](S) -> NewGame { return std::nullopt; };
        const auto emptyBoolMap = [](S) { return Fixed(StringBoolMap{}); };
        const auto zero = [](S) { return Fixed(0); };
        const auto int64Of = [](int64_t v) { return [v](S) { return Fixed<int64_t>(v); }; };

        add("SaveFileVersion", IndexOf<std::string>(), Rule::Required, [](S s) { return Fixed(s.versionTime); });
        add("TowerStageVersion", IndexOf<std::string>(), Rule::WriteOnly,
            [](S s) { return Fixed(s.towerStageVersion); });
        add("ArenaStageVersion", IndexOf<std::string>(), Rule::WriteOnly,
            [](S s) { return Fixed(s.arenaStageVersion); });
        add("playerBaseLavel", IndexOf<int64_t>(), Rule::Required, int64Of(1));
        add("playerAvanceDeffenceLavel", IndexOf<int64_t>(), Rule::Required, int64Of(1));
        add("playerAvanceWeaponLavel", IndexOf<int64_t>(), Rule::WriteOnly, int64Of(1));
        add("totalSPExpPoint", IndexOf<int64_t>(), Rule::Required, int64Of(0));
        add("expSPpoint", IndexOf<int64_t>(), Rule::Required, int64Of(0));
        add("PlayWorldNumber", IndexOf<int>(), Rule::Defaulted, zero);
        add("AutoPlayFlag", IndexOf<bool>(), Rule::Defaulted, [](S) { return Fixed(false); });
        add("AutoRecoverFlag", IndexOf<bool>(), Rule::Defaulted, [](S) { return Fixed(true); });
        add("AutoMoveFlag", IndexOf<bool>(), Rule::Defaulted, [](S) { return Fixed(false); });
        add("Pet01appearTime", IndexOf<std::string>(), Rule::Defaulted, [](S) { return Fixed(std::string()); });
        // Drawn from 8 to 11 each time it is written.
        add("Pet01appearTopCounter", IndexOf<int>(), Rule::Defaulted, none);
        add("AllWalkMinimapDictionary", IndexOf<StringStringMap>(), Rule::Defaulted,
            [](S) { return Fixed(StringStringMap{}); });
        add("AllBossKillFlag", IndexOf<StringBoolMap>(), Rule::Defaulted, emptyBoolMap);
        add("AwardFlagDictionary", IndexOf<StringBoolMap>(), Rule::Defaulted, emptyBoolMap);
        add("AwardItemGetFlagDictionary", IndexOf<StringBoolMap>(), Rule::Defaulted, emptyBoolMap);
        add("AwardValueDictionary", IndexOf<StringIntMap>(), Rule::Defaulted, [](S) { return Fixed(StringIntMap{}); });
        add("BoostChanceDispFlag", IndexOf<bool>(), Rule::Defaulted, [](S) { return Fixed(false); });
        add("BoostChanceItemDropDouble", IndexOf<int>(), Rule::Defaulted, zero);
        add("BoostChanceBattleRandUp", IndexOf<int>(), Rule::Defaulted, zero);
        add("BoostChanceAttackPowerHealthDouble", IndexOf<int>(), Rule::Defaulted, zero);
        add("BoostChanceSPgetDouble", IndexOf<int>(), Rule::Defaulted, zero);
        add("StageClearDictionary", IndexOf<StringIntMap>(), Rule::Optional, [](S) { return Fixed(StringIntMap{}); });
        add("NewStageFlagDictionary", IndexOf<StringBoolMap>(), Rule::Required,
            [](S s) { return Fixed(s.NewGameStageDictionaries().newFlag); });
        add("GroupNumberDictionary", IndexOf<StringIntMap>(), Rule::Required,
            [](S s) { return Fixed(s.NewGameStageDictionaries().group); });
        add("ChekcStageFlagDictionary", IndexOf<StringBoolMap>(), Rule::Required,
            [](S s) { return Fixed(s.NewGameStageDictionaries().check); });
        add("AllTowerAreaClearDictionary", IndexOf<StringBoolMap>(), Rule::Required,
            [](S s) { return Fixed(s.NewGameStageDictionaries().allClear); });
        add("AllTowerAreaRoomClearDictionary", IndexOf<StringBoolMap>(), Rule::Defaulted, emptyBoolMap);
        add("AllAreaClearFlagDictionary", IndexOf<StringBoolMap>(), Rule::Defaulted, emptyBoolMap);
        add("TowerOpenGroupCounter", IndexOf<std::vector<int>>(), Rule::Required,
            [](S s) { return Fixed(std::vector<int>(std::max(s.selectWorldMaxCnt, 0), 1)); });
        add("ArenaOpenGroupCounter", IndexOf<int>(), Rule::Required, [](S) { return Fixed(1); });
        add("TreasureOpenFlag", IndexOf<StringIntMap>(), Rule::Defaulted, [](S) { return Fixed(StringIntMap{}); });
        add("RareTreasureOpenFlag", IndexOf<StringBoolMap>(), Rule::Defaulted, emptyBoolMap);
        add(ItemManeger::kInventoryKey, IndexOf<StringIntMap>(), Rule::Required,
            [](S s) { return Fixed(s.NewGameInventory()); });
        // Absent: all four world records are rebuilt (and written) together.
        add("AllWorldConditionDataList", IndexOf<std::vector<int>>(), Rule::Defaulted,
            [](S s) { return Fixed(s.NewGameWorldRecords().condition); });
        add("AllWorldConditionLevelData", IndexOf<std::vector<int>>(), Rule::Required,
            [](S s) { return Fixed(s.NewGameWorldRecords().level); });
        add("AllWorldIncarnationCount", IndexOf<StringIntMap>(), Rule::Required,
            [](S s) { return Fixed(s.NewGameWorldRecords().incarnation); });
        add("EquipGradeNumberWorld", IndexOf<StringIntMap>(), Rule::Required,
            [](S s) { return Fixed(s.NewGameWorldRecords().grade); });
        // One line each; the initial piece's options are drawn anew.
        add("AllWeaponEquipData", IndexOf<std::vector<std::string>>(), Rule::Defaulted, none);
        add("AllArmorEquipData", IndexOf<std::vector<std::string>>(), Rule::Defaulted, none);
        add("WeaponEquipNumber", IndexOf<int>(), Rule::Defaulted, zero);
        add("ArmorEquipNumber", IndexOf<int>(), Rule::Defaulted, zero);
        add("ArenaBestTime", IndexOf<std::map<std::string, float>>(), Rule::Optional,
            [](S) { return Fixed(std::map<std::string, float>{}); });
        add("ArenaBestTimeEquipItem", IndexOf<StringStringMap>(), Rule::Optional,
            [](S) { return Fixed(StringStringMap{}); });
        add("ArenaBestBattleScore", IndexOf<std::map<std::string, int64_t>>(), Rule::Optional,
            [](S) { return Fixed(std::map<std::string, int64_t>{}); });
        add("ArenaBestBattleScoreEquipITem", IndexOf<StringStringMap>(), Rule::Optional,
            [](S) { return Fixed(StringStringMap{}); });
        add("HelpTutorialFlag", IndexOf<StringBoolMap>(), Rule::Optional, emptyBoolMap);
        add("OptionSettingValue", IndexOf<StringIntMap>(), Rule::Optional,
            [](S s) { return Fixed(s.OptionSettingNewGameValue()); });
        add("GearEquipNumber", IndexOf<std::vector<int>>(), Rule::Defaulted,
            [](S) { return Fixed(std::vector<int>(kGearSlotCount, -1)); });
        add("TowerSelectNumberBak", IndexOf<std::vector<int>>(), Rule::Defaulted,
            [](S s) { return Fixed(std::vector<int>(std::max(s.selectWorldMaxCnt, 0), 0)); });
        add("ArenaSelectNumberBak", IndexOf<int>(), Rule::Defaulted, zero);
        add("TotalPlayCount", IndexOf<int>(), Rule::WriteOnly, none);
        return t;
    }();
    return table;
}

const SaveManeger::SaveKeyInfo* SaveManeger::FindSaveKey(const std::string& key) {
    for (const SaveKeyInfo& info : SaveKeyTable())
        if (key == info.key) return &info;
    return nullptr;
}

std::optional<Value> SaveManeger::SaveKeyNewGameValue(const std::string& key) const {
    const SaveKeyInfo* info = FindSaveKey(key);
    return info && info->newGame ? info->newGame(*this) : std::nullopt;
}

std::map<std::string, int> SaveManeger::NewGameInventory() const {
    std::map<std::string, int> inventory;
    if (const ItemManeger* items = ItemManegerScript.Get())
        for (const ItemManeger::ItemSeetCell& cell : items->itemAllDataSheet)
            inventory[cell.itemName] = cell.sheetItemCount;
    return inventory;
}
