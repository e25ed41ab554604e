#pragma once
// The per-room navigation grid of 100 x 100 one-unit cells, on the object
// "NavigationGridManeger". Complete: the room fields, the room preparation
// (`NavigationGridInit`: origin, cleared cells, wall stress band), the occupancy
// marks, the obstacle list and the stamping of footprints (`ObstacleSizeSet`), and
// the cell and stress lookups. Still to come with the grid's own files: route
// finding, target clipping, the obstacle start and stop calls (they need the
// room obstacles' component) and the development view.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;

class NavigationGridManeger : public engine::Component {
public:
    static constexpr int maxBufferSize = 100;
    static constexpr uint8_t kBlocked = 99;

    // One obstacle placed on the floor: its room and footprint in world units.
    struct ObstacleBufferData {
        int roomNumber = 0;
        engine::Ref<engine::GameObject> ObstacleObject;
        engine::Vector2 ObstacleSize{0, 0};
    };

    float roomSizeX = 0;
    float roomSizeY = 0;
    float ChipBaseSize = 0;  // written by the room start; the grid does not need it
    engine::Vector3 roomCenterPosition{0, 0, 0};
    float originX = 0;
    float originY = 0;
    int pStressSize = 6;

    void Start() override;

    void NavigationGridInit();
    void EnemyPositionWrte(engine::Vector3 eOldPos, engine::Vector3 ePos);
    void EnemyPositionWrte(engine::Vector3 eOldPos);
    engine::Vector2 WorldPosToRoomScalePos(float x, float y) const;
    float GetStressGridParameter(float x, float y) const;
    void ObstacleListClear();
    void ObstacleBufferDataSet(int rNumber, engine::GameObject* targetObj, engine::Vector2 size);
    void ObstacleSizeSet(int roomNumber);

    // Cell reads for the movers and for checks: occupancy + obstacle, 0 outside the grid.
    int NaviGridBufferGet(int x, int y) const;
    float StressAt(int x, int y) const;
    const std::vector<ObstacleBufferData>& ObstacleBufferWork() const { return obstacleBufferWork_; }

private:
    template <typename T>
    using Grid = std::array<std::array<T, maxBufferSize>, maxBufferSize>;
    static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < maxBufferSize && y < maxBufferSize; }
    void CellOf(engine::Vector3 p, int& x, int& y) const;

    engine::Ref<GameMaster> gameMasterScript;
    Grid<uint8_t> navigationGridBuffer_{};
    Grid<uint8_t> obstacleNavigationGridBuffer_{};
    Grid<float> stressNavigationGridBuffer_{};
    std::vector<ObstacleBufferData> obstacleBufferWork_;
};
