#pragma once
// The driver of the headless demonstration and of --autoplay until the heroine's
// own auto play exists. Once the main scene has reached its top menu it starts the
// first open tower after the tutorial at its first area, then every frame: with no
// battle running it puts the heroine into the next room that has not fought yet;
// while enemies live it deals one of them a killing blow every half second of game
// time, so the waves play out; it presses the boss banner's start button; when
// every room of an area has fought it opens the tower's next area; and it ends the
// run when the floor's clear or end word has been met.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster;
class UIManeger;

class HeadlessFloorRun : public engine::Component {
public:
    // Game seconds between two kills.
    static constexpr float kKillInterval = 0.5f;

    void Update() override;

    // What the run is doing; tests and the log read it.
    enum class Phase { WaitTop, Playing, Done };
    Phase phase() const { return phase_; }
    const std::string& dungeon() const { return dungeon_; }

private:
    bool TopMenuReached(GameMaster* hub, UIManeger* ui) const;
    void StartTower(GameMaster* hub, UIManeger* ui);
    void PlayStep(GameMaster* hub, UIManeger* ui);
    bool KillOne();
    // The next room of the floor that has not fought; false when none is left.
    bool EnterNextRoom(GameMaster* hub);
    // Removes the finished floor's objects and opens the next area, if any.
    bool NextArea(GameMaster* hub);
    bool FloorEnded(const GameMaster* hub) const;

    Phase phase_ = Phase::WaitTop;
    std::string dungeon_;
    std::vector<std::string> areas_;
    size_t areaIndex_ = 0;
    double lastKill_ = -1e9;
    engine::Ref<GameMaster> hub_;
    engine::Ref<UIManeger> ui_;
    // The boss banner's button was pressed; the battle starts once the menu has shrunk.
    bool bossStartPending_ = false;
};
