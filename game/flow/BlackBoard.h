#pragma once
// The flag board on the object "GameMaster": plain values that components of
// different subsystems leave for each other. Each writer resets the fields of its
// own concern; nothing clears the board as a whole.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BlackBoard : public engine::Component {
public:
    // A reward box without an item.
    static constexpr int kEmptyRewardSlot = 999999;
    static constexpr int kRewardSlotCount = 8;

    int addStatusTargetItemSetCounter = 0;
    int addStatusMaterialItemSetCounter = 0;
    bool BossTreasureBoxOpenFlag = false;
    bool tutorialDashFlag = false;
    int tutorialDashCount = 0;
    bool tutorialSpecialMoveFlag = false;
    int tutorialSpecialMoveCount = 0;
    bool tutorialCombinationComboFlag = false;
    int tutorialCombinationComboCount = 0;
    bool tutorialSkipFlag = false;
    bool tutorialSuccessFlag = false;
    bool Pet01AppearFlag = false;
    int Pet01HealPointGetItemTableNumer = 0;
    int pet01appearTopCounter = 0;
    float pet01appearProbability = 0;
    int pet01appearBattleCount = 0;
    std::string pet01appearTime;
    std::vector<int> pet01GetItemListBuffer;
    int BoostChanceItemDropDouble = 0;
    int BoostChanceBattleRandUp = 0;
    int BoostChanceAttackPowerHealthDouble = 0;
    int BoostChanceSPgetDouble = 0;
    bool TreasureHuntFlag = false;
    int trophyRank = 0;
    bool trophyViewStartFlag = false;
    int newAchievementIndex = 0;
    int oldAchievementIndex = 0;
    bool budButtonFlag = false;
    int selectWorldNo = 0;
    bool resultEventWiatFlag = false;
    bool parfectBattleFlag = false;
    int parfectBattleExpCount = 0;
    float inputSpeed = 0;
    engine::Vector3 homeMenuViewPositoin{0, 0, 0};
    bool FixControllerDispFlag = false;
    bool autoNavigationDispFlag = false;
    bool autoNavigationImageFlag = false;
    bool initScreenFlag = false;
    // Measured once per program run at the first screen set-up.
    static inline int originalWidth = 0;
    static inline int originalHeight = 0;
    int rewardTreasureBoxSelectCount = 0;
    int rewardTreasureBoxMaxCount = 0;
    bool rewardTreasureBoxDoubleUpFlag = false;
    bool rewardTreasureBoxShowItemFlag = false;
    bool rewardTreasureBoxItemGetFlag = false;
    std::vector<int> pushButtonList;
    // Zero until the first deal; only a deal marks an empty box with kEmptyRewardSlot,
    // so a count made before any deal sees eight filled boxes.
    std::array<int, kRewardSlotCount> randomItemList{};
    int tutorialAttibuteTargetCounter = 0;
    int tutorialAttibuteCheckNumber = 0;
    int tutorialAttibuteNowCounter = 0;
    std::string attributgeNameText;
    int64_t REitemDetailNowLevel = 0;
    int ExchangeNumber = 0;
    int nowRandomDungeonAreaNo = 0;
    int goalRandomDungeonAreaNo = 0;
    std::string rondomDungeonEnemyList;
    std::string randomDungeonTreasureBoxList;
    std::string randomDungeonTreasureBoxChipID;
    std::string randomDungeonPortalChipID;
    float minimapScale = 0;

    void Awake() override;

    void Pet01GetItemListBufferSet(const std::vector<int>& itemList);
    const std::vector<int>& Pet01GetItemListBufferGet() const { return pet01GetItemListBuffer; }
    bool RewardTreasurePushCheck(int num);
    void RewardTreasureAllButtonPush();
    void RewardTreasureBoxOpenBoxEnufCount();
    int RewardTreasureBoxOpenBoxItemCountGet();
};
