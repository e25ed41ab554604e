#include "game/stage/ObstacleObjectMain.h"
#include "game/enemy/NavigationGridManeger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumericCast.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(NavigationGridManeger) {
    r.Method("NavigationGridInit", &NavigationGridManeger::NavigationGridInit);
    r.Method("ObstacleListClear", &NavigationGridManeger::ObstacleListClear);
    r.Method("ObstacleSizeSet", &NavigationGridManeger::ObstacleSizeSet);
    r.Method("ObstacleObjectStart", &NavigationGridManeger::ObstacleObjectStart);
    r.Method("ObstacleObjectStop", &NavigationGridManeger::ObstacleObjectStop);
    r.Field("pStressSize", &NavigationGridManeger::pStressSize);
}

namespace {
// Room sizes beyond this many cells mean the same as this many to the grid
// (its far walls lie outside the 100 cells either way) and keep W - 1 - i in range.
constexpr int kRoomCellsCap = 1 << 24;
}  // namespace

void NavigationGridManeger::Start() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (!gameMasterScript) engine::Log::Error("NavigationGridManeger: no GameMaster on the object \"GameMaster\"");
    for (auto& row : NavigationGridBuffer) row.fill(0);
    for (auto& row : ObstacleNavigationGridBuffer) row.fill(0);
}

void NavigationGridManeger::CellOf(engine::Vector3 p, int& x, int& y) const {
    // Truncation toward zero as the cell rule has it; anything past the grid
    // (NaN and infinities included) stops one cell outside it.
    x = engine::TruncToIntClamped<int>(p.x - originX, -1, maxBufferSize);
    y = -engine::TruncToIntClamped<int>(p.z - originY, -maxBufferSize, 1);
}

void NavigationGridManeger::NavigationGridInit() {
    originX = roomCenterPosition.x - roomSizeX * 0.5f;
    originY = roomCenterPosition.z + roomSizeY * 0.5f;
    roomCellsX_ = engine::TruncToIntClamped<int>(roomSizeX, 0, kRoomCellsCap);
    roomCellsY_ = engine::TruncToIntClamped<int>(roomSizeY, 0, kRoomCellsCap);
    if (roomCellsX_ > maxBufferSize || roomCellsY_ > maxBufferSize)
        engine::Log::Once(engine::LogLevel::Warning, "NavigationGridManeger.roomTooLarge",
                          engine::Log::Concat("NavigationGridManeger: a room of ", roomSizeX, " x ", roomSizeY,
                                              " units is larger than the grid; only its first 100 units have cells"));
    // Only the room's own cells are cleared; a room never reads beyond them.
    for (int x = 0; x < maxBufferSize && static_cast<float>(x) < roomSizeX; ++x)
        for (int y = 0; y < maxBufferSize && static_cast<float>(y) < roomSizeY; ++y) {
            NavigationGridBuffer[x][y] = 0;
            ObstacleNavigationGridBuffer[x][y] = 0;
            StressNavigationGridBuffer[x][y] = 0;
        }
    const int p = pStressSize;
    if (p < 1) return;
    const int w = roomCellsX_;
    const int h = roomCellsY_;
    // A band row i at or past 100 cells from its wall lies outside the grid on
    // both sides, so the walk stops there whatever the stage file asked for.
    const int rows = std::min(p, maxBufferSize);
    if (p > maxBufferSize)
        engine::Log::Once(engine::LogLevel::Warning, "NavigationGridManeger.bandTooWide",
                          engine::Log::Concat("NavigationGridManeger: a wall band of ", p,
                                              " cells is wider than the grid; the rows past ", maxBufferSize,
                                              " cells lie outside it"));
    // Rows are written, columns added: near a corner both walls count.
    // In a room narrower than two bands a band row can fall outside the room;
    // only the room's own cells take it (the cells beyond belong to no room).
    auto inRoom = [&](int x, int y) { return Inside(x, y) && x < w && y < h; };
    for (int i = 0; i < rows; ++i) {
        const float v = 20.0f * static_cast<float>(p - i);
        for (int x = 0; x < maxBufferSize && static_cast<float>(x) < roomSizeX; ++x) {
            if (inRoom(x, i)) StressNavigationGridBuffer[x][i] = v;
            if (inRoom(x, h - 1 - i)) StressNavigationGridBuffer[x][h - 1 - i] = v;
        }
    }
    for (int i = 0; i < rows; ++i) {
        const float v = 20.0f * static_cast<float>(p - i);
        for (int y = 0; y < maxBufferSize && static_cast<float>(y) < roomSizeY; ++y) {
            if (inRoom(i, y)) StressNavigationGridBuffer[i][y] += v;
            if (inRoom(w - 1 - i, y)) StressNavigationGridBuffer[w - 1 - i][y] += v;
        }
    }
}

void NavigationGridManeger::EnemyPositionWrte(engine::Vector3 eOldPos, engine::Vector3 ePos) {
    EnemyPositionWrte(eOldPos);
    int x = 0, y = 0;
    CellOf(ePos, x, y);
    if (Inside(x, y)) NavigationGridBuffer[x][y] = kBlocked;
}

void NavigationGridManeger::EnemyPositionWrte(engine::Vector3 eOldPos) {
    int x = 0, y = 0;
    CellOf(eOldPos, x, y);
    if (Inside(x, y)) NavigationGridBuffer[x][y] = 0;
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

int NavigationGridManeger::NavigationGridBufferGet(int x, int y) const {
    if (x < 1 || y < 1 || x > roomCellsX_ - 2 || y > roomCellsY_ - 2) return 255;
    return NaviGridBufferGet(x, y);
}

bool NavigationGridManeger::MoverPointFree(engine::Vector3 p) const {
    if (roomCellsX_ < 3 || roomCellsY_ < 3) return true;  // no room (or one with no inner area)
    int x = 0, y = 0;
    CellOf(p, x, y);
    return NavigationGridBufferGet(x, y) != 255 && ObstacleNavigationGridBuffer[x][y] == 0;
}

engine::Vector3 NavigationGridManeger::RoomScaleClippingCalc(engine::Vector3 startPos, engine::Vector3 targetPos,
                                                             bool& cutflag) {
    engine::Vector2 st{startPos.x - originX, -(startPos.z - originY)};
    const engine::Vector2 ed{targetPos.x - originX, -(targetPos.z - originY)};
    const float hiX = roomSizeX - 2;
    const float hiY = roomSizeY - 2;
    cutflag = false;
    if (st.x < 1) {
        engine::Log::Debug("＊＊＊＊＊＊開始点のX方向マイナスに割込んでる！");
        st.x = 1;
    }
    if (st.y < 1) {
        engine::Log::Debug("＊＊＊＊＊＊開始点Y方向マイナスに割込んでる！");
        st.y = 1;
    }
    if (st.x > hiX) {
        engine::Log::Debug("＊＊＊＊＊＊開始点のX方向プラスにはみ出し！");
        st.x = hiX;
    }
    if (st.y > hiY) {
        engine::Log::Debug("＊＊＊＊＊＊開始点Y方向プラスにはみ出し！");
        st.y = hiY;
    }
    engine::Vector2 out = ed;
    const float ddx = ed.x - st.x;
    const float ddy = ed.y - st.y;
    // A cut needs the line to move along its main axis; in a room narrower than
    // its walls the clamped start can sit on the far side of the bound, and a
    // line with no run along the axis has no point to cut at.
    if (std::fabs(ddx) >= std::fabs(ddy)) {
        if (ddx != 0 && ed.x > hiX) {
            out = {hiX, st.y + ddy / ddx * (hiX - st.x)};
            cutflag = true;
        } else if (ddx != 0 && ed.x < 1) {
            out = {1, st.y + ddy / ddx * (1 - st.x)};
            cutflag = true;
        }
    } else {
        if (ed.y > hiY) {
            out = {st.x + ddx / ddy * (hiY - st.y), hiY};
            cutflag = true;
        } else if (ed.y < 1) {
            out = {st.x + ddx / ddy * (1 - st.y), 1};
            cutflag = true;
        }
    }
    // The other axis may still lie outside; this clamp is no cut.
    out.x = std::min(std::max(out.x, 1.0f), hiX);
    out.y = std::min(std::max(out.y, 1.0f), hiY);
    return {out.x + originX, 0.0f, originY - out.y};
}

void NavigationGridManeger::ObstacleListClear() { obstacleBufferWork_.clear(); }

void NavigationGridManeger::ObstacleBufferDataSet(int rNumber, engine::GameObject* targetObj, engine::Vector2 size) {
    obstacleBufferWork_.push_back({rNumber, targetObj, size});
    engine::Log::Debug("部屋番号", rNumber, "/オブジェクト名", targetObj ? targetObj->name() : std::string("null"),
                       "/X ", size.x, "/Y ", size.y);
}

void NavigationGridManeger::ObstacleSizeSet(int roomNumber) {
    for (const ObstacleBufferData& e : obstacleBufferWork_) {
        engine::Log::Debug("チェック番号 ", roomNumber, "/調査番号 ", e.roomNumber);
        if (e.roomNumber != roomNumber) continue;
        engine::GameObject* obstacle = e.ObstacleObject.Get();
        if (!obstacle) continue;
        const float sx = e.ObstacleSize.x;
        const float sz = e.ObstacleSize.y;
        engine::Log::Debug("登録部屋番号", e.roomNumber, "/オブジェクト名", obstacle->name(), "/X ", sx, "/Y ", sz);
        if (!(sx > 0) || !(sz > 0)) continue;  // also NaN: no footprint
        const engine::Vector3 pos = obstacle->transform()->Position();
        engine::Log::Debug("オリジナル X:", pos.x, "/y:", pos.z);
        // The north-west corner cell in 64 bits: a footprint may start far
        // outside the grid and still reach into it.
        const std::optional<int64_t> a = engine::TruncToInt<int64_t>(pos.x - sx * 0.5f - originX);
        const std::optional<int64_t> bNeg = engine::TruncToInt<int64_t>(pos.z + sz * 0.5f - originY);
        // Past 2^40 cells nothing can be meant; it also keeps -a in range.
        constexpr int64_t kFar = int64_t(1) << 40;
        if (!a || !bNeg || *a < -kFar || *a > kFar || *bNeg < -kFar || *bNeg > kFar) {
            engine::Log::Warning("NavigationGridManeger: obstacle \"", obstacle->name(), "\" of room ", roomNumber,
                                 " at (", pos.x, ", ", pos.z, ") of size ", sx, " x ", sz,
                                 " reaches no cell of any room; no footprint");
            continue;
        }
        const int64_t b = -*bNeg;
        if (sx > maxBufferSize || sz > maxBufferSize)
            engine::Log::Warning("NavigationGridManeger: obstacle \"", obstacle->name(), "\" of room ", roomNumber,
                                 " is ", sx, " x ", sz,
                                 " units, larger than the grid; it covers every cell it reaches");
        engine::Log::Debug("オリジナル変換後 X:", *a, "/y:", b);
        // Only the columns and rows inside the grid are walked, so a footprint of
        // any size costs at most the grid's own cells.
        const int64_t n = maxBufferSize;
        for (int64_t j = std::max<int64_t>(0, -*a); j < n - *a && static_cast<double>(j) < sx; ++j)
            for (int64_t k = std::max<int64_t>(0, -b); k < n - b && static_cast<double>(k) < sz; ++k)
                ObstacleNavigationGridBuffer[static_cast<size_t>(*a + j)][static_cast<size_t>(b + k)] = kBlocked;
    }
}

void NavigationGridManeger::ObstacleObjectStart(int roomNumber) {
    for (const ObstacleBufferData& e : obstacleBufferWork_)
        if (e.roomNumber == roomNumber)
            if (engine::GameObject* obstacle = e.ObstacleObject.Get())
                if (auto* main = obstacle->GetComponentInChildren<ObstacleObjectMain>(); main && !main->UpdateFlag)
                    main->ObstacleObjectStart();
}

void NavigationGridManeger::ObstacleObjectStop(int roomNumber) {
    for (const ObstacleBufferData& e : obstacleBufferWork_)
        if (e.roomNumber == roomNumber)
            if (engine::GameObject* obstacle = e.ObstacleObject.Get())
                if (auto* main = obstacle->GetComponentInChildren<ObstacleObjectMain>()) main->ObstacleObjectStop();
}
