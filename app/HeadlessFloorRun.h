#pragma once
// The driver of the headless demonstration and of --autoplay. It plays as a
// player would: at the top of the main scene
// it answers the menus the title shows (the first run's screen and controller
// choices, the messages and achievements of the last play), so the title flow
// starts the play; then every frame: with no battle running it walks the heroine
// into the next room that has not fought yet, holding a finger on her stick along
// the floor's roads; while enemies live it deals one of them a killing blow every
// half second of game time, so the waves play out; it presses the boss banner's
// start button; when every room of an area has fought it takes the next area as
// the area's portal would; and at the clear menu it goes back to the top. The run
// ends when the menus come back (the title menu shows), at a floor's end word, or
// when she can walk no further. Given a floor of its own (the command line's
// --stage and --area) it starts that floor once the top is reached instead - any
// tower area or arena, a random floor from the given seed - takes a random floor's
// portal on to the next random floor or the boss floor, and ends the run with the
// floor.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ScriptedInput;
}
class StageMakeManeger;

class GameMaster;
class UIManeger;

class HeadlessFloorRun : public engine::Component {
public:
    // Game seconds between two kills.
    static constexpr float kKillInterval = 0.5f;
    // Game seconds without getting nearer to the next way-point before she counts as stuck.
    static constexpr float kStuckSeconds = 4.0f;
    // The finger the walk uses (the mouse is touch 0).
    static constexpr int kFinger = 7;
    // World units from her to a door she stands at.
    static constexpr float kDoorReach = 3.0f;
    // Game seconds the end of a play waits for its menu before the run ends.
    static constexpr double kEndMenuWait = 5.0;

    ~HeadlessFloorRun() override;

    void Update() override;

    // Plays `area` of `stage` (a tower's folder, or "ArenaStage") rather than the
    // first tower; a random first floor is made from `seed`. With `drive` false
    // the floor is only started and the heroine left to the player.
    void Plan(std::string stage, std::string area, uint64_t seed, bool drive);

    // What the run is doing; tests and the log read it.
    enum class Phase { WaitTop, Playing, Leaving, Done };
    Phase phase() const { return phase_; }
    const std::string& dungeon() const { return dungeon_; }

private:
    bool TopMenuReached(GameMaster* hub, UIManeger* ui) const;
    // The title's menus: presses the button a player would, until a play runs.
    void TopStep(GameMaster* hub, UIManeger* ui);
    void PlayStarted(GameMaster* hub, UIManeger* ui);
    void Finish();
    // The planned floor; false (and the reason on stderr) when the lists have no such floor.
    bool StartPlanned(GameMaster* hub, UIManeger* ui);
    // Where the random floor's portal leads: dungeon and area, empty when it has none.
    std::pair<std::string, std::string> RandomPortalDestination(GameMaster* hub) const;
    void PlayStep(GameMaster* hub, UIManeger* ui);
    bool KillOne();
    // The next room of the floor that has not fought; null when none is left.
    engine::GameObject* NextRoom(GameMaster* hub) const;
    // One frame of the walk toward `room`; false when she cannot get there.
    bool WalkTo(GameMaster* hub, engine::GameObject* room);
    // Way-points from her chip cell to the room's, through floor and road cells.
    bool PlanPath(const StageMakeManeger& stage, engine::Vector3 from, engine::Vector3 to);
    void FingerAt(engine::Vector3 direction, int mode);
    void FingerUp();
    // Opens a closed door within reach of `at`; false when there is none.
    bool OpenDoorNear(GameMaster* hub, engine::Vector3 at);
    // Moves on to the next area, if any, as its portal would.
    bool NextArea(GameMaster* hub);
    bool FloorEnded(const GameMaster* hub) const;

    Phase phase_ = Phase::WaitTop;
    std::string planStage_;
    std::string planArea_;
    uint64_t planSeed_ = 1;
    bool drive_ = true;
    std::string dungeon_;
    std::vector<std::string> areas_;
    size_t areaIndex_ = 0;
    double lastKill_ = -1e9;
    std::shared_ptr<engine::ScriptedInput> finger_;
    bool fingerDown_ = false;
    engine::Vector2 fingerAt_{0, 0};
    engine::Ref<engine::GameObject> walkRoom_;
    std::vector<engine::Vector3> path_;
    size_t pathIndex_ = 0;
    float bestDistance_ = 0;
    float stuckTime_ = 0;
    engine::Ref<GameMaster> hub_;
    engine::Ref<UIManeger> ui_;
    // The boss banner's button was pressed; the battle starts once the menu has shrunk.
    bool bossStartPending_ = false;
    double floorEndedAt_ = -1;
    // The menu script last seen at the top and when it opened (buttons are pressed
    // once it has been shown a moment).
    std::string topScript_;
    double topScriptSince_ = 0;
};
