// Route finding on the room grid: a straight line walked cell by cell, detours
// around what blocks it by the right and the left hand (the shorter wins), and a
// shortening pass that drops every way-point a straight line can skip. The work
// is bounded (ten detour passes of at most twenty moves a hand, ten shortening
// passes) because every enemy re-plans every few frames and the heroine every
// frame she moves in battle.
#include <cstdlib>

#include "game/enemy/NavigationGridManeger.h"

namespace {
constexpr int kDetourPasses = 10;
constexpr int kSearchMoves = 20;  // a search still going after 19 moves has failed
constexpr int kShortenPasses = 10;
constexpr int kBoxedIn = 9999;

// Neighbours by heading: 0 north (y - 1), 1 east, 2 south, 3 west.
constexpr int kStepX[4] = {0, 1, 0, -1};
constexpr int kStepY[4] = {-1, 0, 1, 0};
inline int TurnRight(int d) { return (d + 1) % 4; }
inline int TurnLeft(int d) { return (d + 3) % 4; }
}  // namespace

bool NavigationGridManeger::Bresenham(Cell startPos, Cell endPos) {
    const int sx = startPos.x, sy = startPos.y, dx = endPos.x, dy = endPos.y;
    int x = sx, y = sy;
    const int wx = std::abs(dx - sx);
    const int wy = std::abs(dy - sy);
    const bool xmode = wx >= wy;
    int gosa = 0;
    hit = false;
    if (wx < wy) direction = dy - sy >= 1 ? 2 : 0;
    else direction = dx - sx < 0 ? 3 : 1;
    int oldX = x, oldY = y;
    // The walk reaches the end cell after exactly max(wx, wy) steps; the bound
    // only makes that certain.
    for (int steps = 0; (x != dx || y != dy) && steps <= wx + wy; ++steps) {
        const bool blocked = NaviGridBufferGet(x, y) != 0;
        if (blocked && !hit) {
            firsthit = {oldX, oldY};
            firsthitin = {x, y};
            hit = true;
        }
        if (!blocked && hit) {
            firsthitout = {x, y};
            return false;
        }
        oldX = x;
        oldY = y;
        if (xmode) {
            x += sx < dx ? 1 : -1;
            gosa += 2 * (dy - sy);
            if (gosa > wx) {
                y += 1;
                gosa -= 2 * wx;
            } else if (gosa < -wx) {
                y -= 1;
                gosa += 2 * wx;
            }
        } else {
            y += sy < dy ? 1 : -1;
            gosa += 2 * (dx - sx);
            if (gosa > wy) {
                x += 1;
                gosa -= 2 * wy;
            } else if (gosa < -wy) {
                x -= 1;
                gosa += 2 * wy;
            }
        }
    }
    // The blocked run reached the end cell itself (a target inside a footprint):
    // there is no free cell behind it, so the end cell is what the detour aims for.
    if (hit) firsthitout = endPos;
    return !hit;
}

int NavigationGridManeger::ForwardCheck(int x, int y, int dir) const {
    if (dir < 0 || dir > 3) return 255;
    return NavigationGridBufferGet(x + kStepX[dir], y + kStepY[dir]);
}

NavigationGridManeger::Cell NavigationGridManeger::ForwardPosition(Cell routePos) const {
    if (searchDirection < 0 || searchDirection > 3) return routePos;
    return {routePos.x + kStepX[searchDirection], routePos.y + kStepY[searchDirection]};
}

int NavigationGridManeger::RightWallCheck(Cell routePos) const {
    return ForwardCheck(routePos.x, routePos.y, TurnRight(searchDirection));
}

int NavigationGridManeger::LeftWallCheck(Cell routePos) const {
    return ForwardCheck(routePos.x, routePos.y, TurnLeft(searchDirection));
}

int NavigationGridManeger::SearchRightHandRound(Cell routePos) {
    return SearchHandRound(routePos, true, routePosRightBuffer);
}

int NavigationGridManeger::SearchLeftHandRound(Cell routePos) {
    return SearchHandRound(routePos, false, routePosLeftBuffer);
}

// Follows the wall on one hand: turns away from the hand when blocked ahead,
// towards it when the hand's side opens, and keeps every corner in `corners`.
int NavigationGridManeger::SearchHandRound(Cell routePos, bool rightHand, std::vector<Cell>& corners) {
    auto away = [rightHand](int d) { return rightHand ? TurnLeft(d) : TurnRight(d); };
    auto toward = [rightHand](int d) { return rightHand ? TurnRight(d) : TurnLeft(d); };
    Cell p = routePos;
    if (ForwardCheck(p.x, p.y, searchDirection) == 0) p = ForwardPosition(p);
    int last = searchDirection;
    int moves = 0;
    for (;;) {
        if (moves > kSearchMoves - 1 || p == firsthitout) break;
        if (ForwardCheck(p.x, p.y, searchDirection) != 0) {
            for (int t = 0; t < 3 && ForwardCheck(p.x, p.y, searchDirection) != 0; ++t)
                searchDirection = away(searchDirection);
            if (ForwardCheck(p.x, p.y, searchDirection) != 0) {
                moves = kBoxedIn;
                break;
            }
        }
        const Cell n = ForwardPosition(p);
        if (searchDirection != last) {
            corners.push_back(p);
            last = searchDirection;
        }
        const int handSide = rightHand ? RightWallCheck(n) : LeftWallCheck(n);
        if (handSide == 0) searchDirection = toward(searchDirection);
        ++moves;
        p = n;
    }
    if (moves >= kSearchMoves) {
        navigationErr = 4;
        corners.push_back(p);
    }
    return moves;
}

void NavigationGridManeger::NavigationGridRouteGet(engine::Vector3 enemyPos, engine::Vector3 target,
                                                   std::vector<engine::Vector3>& route) {
    navigationErr = 0;
    Cell s, e;
    CellOf(enemyPos, s.x, s.y);
    CellOf(target, e.x, e.y);
    // The mover's own mark never blocks its route.
    if (Inside(s.x, s.y)) NavigationGridBuffer[s.x][s.y] = 0;

    routePosBuffer.clear();
    routePosBuffer.push_back(s);
    if (Bresenham(s, e)) {
        routePosBuffer.push_back(e);
    } else {
        Cell c = s;
        for (int i = 0; i < kDetourPasses; ++i) {
            routePosRightBuffer.clear();
            routePosLeftBuffer.clear();
            navigationErr = 0;
            searchDirection = direction;
            const int r = SearchRightHandRound(firsthit);
            navigationErr = 0;
            searchDirection = direction;
            const int l = SearchLeftHandRound(firsthit);
            const std::vector<Cell>& corners = l < r ? routePosLeftBuffer : routePosRightBuffer;
            routePosBuffer.insert(routePosBuffer.end(), corners.begin(), corners.end());
            // The pass's state is what the left-hand search left.
            if (navigationErr == 0) c = firsthitout;
            const bool clear = Bresenham(c, e);
            if (clear || navigationErr != 0) break;
        }
        if (navigationErr == 0) routePosBuffer.push_back(e);
    }

    // Shortening: from each anchor, the farthest route point still in clear line.
    shortRoutePosBuffer.clear();
    shortRoutePosBuffer.push_back(s);
    std::size_t anchor = 0;
    for (int passes = 0; passes < kShortenPasses; ++passes) {
        std::size_t last = anchor;
        for (std::size_t j = anchor + 1; j < routePosBuffer.size(); ++j) {
            if (!Bresenham(routePosBuffer[anchor], routePosBuffer[j])) break;
            OKpointer = routePosBuffer[j];
            last = j;
        }
        if (last == anchor) {
            // Not even the next point is in clear line (the outline went round a
            // corner the line cuts): take that point as it is; with no point left
            // the route ends here.
            if (anchor + 1 >= routePosBuffer.size()) break;
            last = anchor + 1;
            OKpointer = routePosBuffer[last];
        }
        shortRoutePosBuffer.push_back(OKpointer);
        anchor = last;
        if (Bresenham(routePosBuffer[anchor], e)) {
            shortRoutePosBuffer.push_back(e);
            break;
        }
    }

    route.clear();
    route.reserve(shortRoutePosBuffer.size());
    for (const Cell& cell : shortRoutePosBuffer) route.push_back(CellWayPoint(cell.x, cell.y));
}

std::vector<engine::Vector3> NavigationGridManeger::NavigationGridRouteGet(engine::Vector3 enemyPos,
                                                                           engine::Vector3 target) {
    std::vector<engine::Vector3> route;
    NavigationGridRouteGet(enemyPos, target, route);
    return route;
}

float NavigationGridManeger::BresenhamStressCalc(Cell startPos, Cell endPos) {
    const int sx = startPos.x, sy = startPos.y, dx = endPos.x, dy = endPos.y;
    int x = sx, y = sy;
    const int wx = std::abs(dx - sx);
    const int wy = std::abs(dy - sy);
    const bool xmode = wx >= wy;
    int gosa = 0;
    if (wx < wy) direction = dy - sy >= 1 ? 2 : 0;
    else direction = dx - sx < 0 ? 3 : 1;
    float sum = 0;
    for (int steps = 0; (x != dx || y != dy) && steps <= wx + wy; ++steps) {
        sum += StressAt(x, y);
        if (xmode) {
            x += sx < dx ? 1 : -1;
            gosa += 2 * (dy - sy);
            if (gosa > wx) {
                y += 1;
                gosa -= 2 * wx;
            } else if (gosa < -wx) {
                y -= 1;
                gosa += 2 * wx;
            }
        } else {
            y += sy < dy ? 1 : -1;
            gosa += 2 * (dx - sx);
            if (gosa > wy) {
                x += 1;
                gosa -= 2 * wy;
            } else if (gosa < -wy) {
                x -= 1;
                gosa += 2 * wy;
            }
        }
    }
    return sum;
}

float NavigationGridManeger::RouteStressCalc(const std::vector<engine::Vector3>& route) {
    float sum = 0;
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        Cell a, b;
        CellOf(route[k], a.x, a.y);
        CellOf(route[k + 1], b.x, b.y);
        sum += BresenhamStressCalc(a, b);
    }
    return sum;
}
