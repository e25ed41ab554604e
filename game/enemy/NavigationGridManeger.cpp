#include "game/enemy/NavigationGridManeger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(NavigationGridManeger) {
    r.Method("NavigationGridInit", &NavigationGridManeger::NavigationGridInit);
    r.Method("ObstacleListClear", &NavigationGridManeger::ObstacleListClear);
    r.Method("ObstacleSizeSet", &NavigationGridManeger::ObstacleSizeSet);
    r.Field("pStressSize", &NavigationGridManeger::pStressSize);
}

void NavigationGridManeger::Start() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (!gameMasterScript) engine::Log::Error("NavigationGridManeger: no GameMaster on the object \"GameMaster\"");
    for (auto& row : navigationGridBuffer_) row.fill(0);
    for (auto& row : obstacleNavigationGridBuffer_) row.fill(0);
}

void NavigationGridManeger::CellOf(engine::Vector3 p, int& x, int& y) const {
    x = static_cast<int>(p.x - originX);
    y = -static_cast<int>(p.z - originY);
}

void NavigationGridManeger::NavigationGridInit() {
    originX = roomCenterPosition.x - roomSizeX * 0.5f;
    originY = roomCenterPosition.z + roomSizeY * 0.5f;
    // Only the room's own cells are cleared; a room never reads beyond them.
    for (int x = 0; x < maxBufferSize && static_cast<float>(x) < roomSizeX; ++x)
        for (int y = 0; y < maxBufferSize && static_cast<float>(y) < roomSizeY; ++y) {
            navigationGridBuffer_[x][y] = 0;
            obstacleNavigationGridBuffer_[x][y] = 0;
            stressNavigationGridBuffer_[x][y] = 0;
        }
    const int p = pStressSize;
    if (p < 1) return;
    const int w = static_cast<int>(roomSizeX);
    const int h = static_cast<int>(roomSizeY);
    // Rows are written, columns added: near a corner both walls count.
    for (int i = 0; i < p; ++i)
        for (int x = 0; static_cast<float>(x) < roomSizeX; ++x) {
            const float v = 20.0f * static_cast<float>(p - i);
            if (Inside(x, i)) stressNavigationGridBuffer_[x][i] = v;
            if (Inside(x, h - 1 - i)) stressNavigationGridBuffer_[x][h - 1 - i] = v;
        }
    for (int i = 0; i < p; ++i)
        for (int y = 0; static_cast<float>(y) < roomSizeY; ++y) {
            const float v = 20.0f * static_cast<float>(p - i);
            if (Inside(i, y)) stressNavigationGridBuffer_[i][y] += v;
            if (Inside(w - 1 - i, y)) stressNavigationGridBuffer_[w - 1 - i][y] += v;
        }
}

void NavigationGridManeger::EnemyPositionWrte(engine::Vector3 eOldPos, engine::Vector3 ePos) {
    EnemyPositionWrte(eOldPos);
    int x = 0, y = 0;
    CellOf(ePos, x, y);
    if (Inside(x, y)) navigationGridBuffer_[x][y] = kBlocked;
}

void NavigationGridManeger::EnemyPositionWrte(engine::Vector3 eOldPos) {
    int x = 0, y = 0;
    CellOf(eOldPos, x, y);
    if (Inside(x, y)) navigationGridBuffer_[x][y] = 0;
}

engine::Vector2 NavigationGridManeger::WorldPosToRoomScalePos(float x, float y) const {
    int cx = 0, cy = 0;
    CellOf({x, 0, y}, cx, cy);
    return {static_cast<float>(cx), static_cast<float>(cy)};
}

float NavigationGridManeger::GetStressGridParameter(float x, float y) const {
    int cx = 0, cy = 0;
    CellOf({x, 0, y}, cx, cy);
    return StressAt(cx, cy);
}

int NavigationGridManeger::NaviGridBufferGet(int x, int y) const {
    if (!Inside(x, y)) return 0;
    return navigationGridBuffer_[x][y] + obstacleNavigationGridBuffer_[x][y];
}

float NavigationGridManeger::StressAt(int x, int y) const {
    return Inside(x, y) ? stressNavigationGridBuffer_[x][y] : 0.0f;
}

void NavigationGridManeger::ObstacleListClear() { obstacleBufferWork_.clear(); }

void NavigationGridManeger::ObstacleBufferDataSet(int rNumber, engine::GameObject* targetObj, engine::Vector2 size) {
    obstacleBufferWork_.push_back({rNumber, targetObj, size});
    engine::Log::Debug("部屋番号", rNumber, "/オブジェクト名", targetObj ? targetObj->name() : std::string("null"),
                       "/X ", size.x, "/Y ", size.y);
}

void NavigationGridManeger::ObstacleSizeSet(int roomNumber) {
    for (const ObstacleBufferData& e : obstacleBufferWork_) {
        if (e.roomNumber != roomNumber || !e.ObstacleObject) continue;
        const float sx = e.ObstacleSize.x;
        const float sz = e.ObstacleSize.y;
        if (sx <= 0 || sz <= 0) continue;
        const engine::Vector3 pos = e.ObstacleObject->transform()->Position();
        const int a = static_cast<int>(pos.x - sx * 0.5f - originX);
        const int b = -static_cast<int>(pos.z + sz * 0.5f - originY);
        for (int j = 0; static_cast<float>(j) < sx; ++j)
            for (int k = 0; static_cast<float>(k) < sz; ++k)
                if (Inside(a + j, b + k)) obstacleNavigationGridBuffer_[a + j][b + k] = kBlocked;
    }
}
