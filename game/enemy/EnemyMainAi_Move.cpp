// How an enemy moves: the movement commands of the action tables, the
// movement step the executor runs each frame for the current action type, and
// the grid route following every grid move shares. Enemies turn only about
// the vertical axis; targets outside the room's walkable band are pulled back
// onto it before a route is planned.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/EnemySteer.h"
#include "game/enemy/NavigationGridManeger.h"

namespace {
float Dt() { return engine::Time::DeltaTime(); }

}  // namespace

// Fields fill the array from the left and unread ones stay 0, so "2/1.5" with a count of 4 gives
// {2, 1.5, 0, 0} and a warning. A field that doesn't parse leaves 0 in its own place without
// shifting the later ones. Fields beyond the count are ignored. The array holds four values, so
// the count must not exceed 4.
std::array<float, 4> EnemyMainAi::Args(const std::string& para, int count, const char* command) const {
    std::array<float, 4> out{};
    const std::vector<std::string_view> parts = engine::TextUtil::Split(para, '/');
    bool ok = static_cast<int>(parts.size()) >= count;
    for (int i = 0; i < count && i < static_cast<int>(parts.size()); ++i) {
        const auto v = engine::TextUtil::ParseFloat(parts[static_cast<std::size_t>(i)]);
        if (v) out[static_cast<std::size_t>(i)] = *v;
        else ok = false;
    }
    // The key joins command and argument, so two different bad arguments each get their own
    // warning, while a table row that runs again and again doesn't flood the log.
    if (!ok)
        engine::Log::Once(engine::LogLevel::Warning, std::string("EnemyMainAi:args:") + command + ":" + para,
                          engine::Log::Concat("EnemyMainAi: ", command, " \"", engine::TextUtil::Escape(para),
                                              "\" needs ", count, " numbers; the missing ones read 0"));
    return out;
}

// --- Animator setters ------------------------------------------------------------------------

void EnemyMainAi::AnimBools(bool back, bool walk, bool run) {
    // Every call writes all five bools, so a new gait replaces the last one and no side step is
    // left on. An enemy without an animator still moves, it just shows no change.
    engine::Animator* anim = animEnemy.Get();
    if (!anim) return;
    anim->SetBool("BackWalkF", back);
    anim->SetBool("WalkF", walk);
    anim->SetBool("RunF", run);
    anim->SetBool("RightSideStep", false);
    anim->SetBool("LeftSideStep", false);
}

void EnemyMainAi::IdolingAnimSet() { AnimBools(false, false, false); }
void EnemyMainAi::WalkAnimSet() { AnimBools(false, true, false); }
void EnemyMainAi::RunAnimSet() { AnimBools(false, false, true); }

// --- Commands --------------------------------------------------------------------------------

void EnemyMainAi::EnemyIdolInit(std::string para) {
    const auto a = Args(para, 1, "EnemyIdolInit");
    IdolingAnimSet();
    actionType = 0;
    actionTypeTime = a[0];
}

void EnemyMainAi::SearchPlayerInit(std::string para) {
    const auto a = Args(para, 1, "SearchPlayerInit");
    WalkAnimSet();
    actionType = 1;
    actionTypeTime = a[0];
}

// Sets no animation here: the movement step picks walk or idle each frame from the distance to the
// player.
void EnemyMainAi::MoveToPlayerWalkInit(std::string para) {
    const auto a = Args(para, 1, "MoveToPlayerWalkInit");
    actionType = 2;
    actionTypeTime = a[0];
    // Planned at once because the periodic re-planning may be many frames away, and until then the
    // enemy would follow the route of its previous action.
    NavigationGridRouteInit(PlayerPosition());
}

void EnemyMainAi::MoveToPlayerRunInit(std::string para) {
    const auto a = Args(para, 1, "MoveToPlayerRunInit");
    actionType = 3;
    actionTypeTime = a[0];
    NavigationGridRouteInit(PlayerPosition());
}

// The last three numbers are an offset from the field centre, not a world position: with the
// centre at (10, 0, 10), "4/2/0/-3" aims for (12, 0, 7) before clipping. The clipped point is kept
// in arrivedPostion, which the movement step uses both for re-planning and for its arrival test.
void EnemyMainAi::MoveToPointSingleWalkInit(std::string para) {
    const auto a = Args(para, 4, "MoveToPointSingleWalkInit");
    WalkAnimSet();
    actionType = 4;
    actionTypeTime = a[0];
    workPosition = {a[1], a[2], a[3]};
    arrivedPostion = Clipped(workPosition + fieldCenterPositon);
    NavigationGridRouteInit(arrivedPostion);
}

void EnemyMainAi::MoveToPointSingleRunInit(std::string para) {
    const auto a = Args(para, 4, "MoveToPointSingleRunInit");
    RunAnimSet();
    actionType = 5;
    actionTypeTime = a[0];
    workPosition = {a[1], a[2], a[3]};
    arrivedPostion = Clipped(workPosition + fieldCenterPositon);
    NavigationGridRouteInit(arrivedPostion);
}

// Shared by the walk and run sequences, which set the animation and action type themselves. The
// second number is the time allowed for each leg. sequenceRouteIndex serves as the number of
// stored points, and sequenceRouteIndexWork is the one being headed for. With no points stored the
// enemy's own position becomes the target.
void EnemyMainAi::PointSequenceInit(std::string para) {
    const auto a = Args(para, 2, "PointSequenceInit");
    actionTypeTime = a[0];
    sequenceRouteTime = a[1];
    sequenceRouteTimeWork = a[1];
    sequenceRouteIndexWork = 0;
    arrivedPostion = sequenceRouteIndex > 0 ? sequenceRoutePos[0] : transform()->Position();
    NavigationGridRouteInit(arrivedPostion);
}

void EnemyMainAi::MoveToPointSequenceWalkInit(std::string para) {
    WalkAnimSet();
    actionType = 6;
    PointSequenceInit(std::move(para));
}

void EnemyMainAi::MoveToPointSequenceRunInit(std::string para) {
    RunAnimSet();
    actionType = 7;
    PointSequenceInit(std::move(para));
}

// Picks the sequence up at the point it was heading for instead of the first one. The time left
// for the current leg is not reset, and the action time is a fixed 3.
void EnemyMainAi::MoveToPointSequenceWalkContinue() {
    WalkAnimSet();
    actionType = 6;
    actionTypeTime = 3;
    // The clamp covers a list shorter than the saved index: index 5 with 3 points becomes 2. The
    // inner max keeps the upper bound from dropping to -1 when the list is empty, since std::clamp
    // needs its low bound not above its high one.
    const int i = std::clamp(sequenceRouteIndexWork, 0, std::max(sequenceRouteIndex - 1, 0));
    arrivedPostion = sequenceRouteIndex > 0 ? sequenceRoutePos[static_cast<std::size_t>(i)] : transform()->Position();
    NavigationGridRouteInit(arrivedPostion);
}

void EnemyMainAi::MoveToPointSequenceRunContinue() {
    // Must come first: it sets the walk animation and type 6, which the two lines after it replace
    // with the run values.
    MoveToPointSequenceWalkContinue();
    RunAnimSet();
    actionType = 7;
}

// Retreat is an ordinary point move: type 4 walks to whatever BackDirectionMoveInit stores in
// arrivedPostion. The second number is how far to back off from the present position.
void EnemyMainAi::FarAwayCournerPositionWalkInit(std::string para) {
    const auto a = Args(para, 2, "FarAwayCournerPositionWalkInit");
    WalkAnimSet();
    actionType = 4;
    actionTypeTime = a[0];
    BackDirectionMoveInit(a[1]);
}

void EnemyMainAi::FarAwayCournerPositionRunInit(std::string para) {
    const auto a = Args(para, 2, "FarAwayCournerPositionRunInit");
    RunAnimSet();
    actionType = 5;
    actionTypeTime = a[0];
    BackDirectionMoveInit(a[1]);
}

void EnemyMainAi::RandomPositionRunInit(std::string para) {
    const auto a = Args(para, 2, "RandomPositionRunInit");
    RunAnimSet();
    actionType = 5;
    actionTypeTime = a[0];
    // Sine goes to x and cosine to z, so an angle of 0 points along +z and 90 degrees with a
    // distance of 5 gives a point 5 units along +x.
    const float angle = engine::Random::Range(0.0f, 360.0f) * engine::math::Deg2Rad;
    // No route yet: the next re-planning of the run heads for the new point.
    arrivedPostion = Clipped(transform()->Position() + engine::Vector3{std::sin(angle), 0, std::cos(angle)} * a[1]);
}

void EnemyMainAi::TurnToPlayerInit(std::string para) {
    const auto a = Args(para, 1, "TurnToPlayerInit");
    RunAnimSet();
    actionType = 8;
    // The movement step overwrites this time with -1 as soon as the enemy faces the player closely
    // enough, so the turn can end before it runs out.
    actionTypeTime = a[0];
    enemyDamegeFlag = false;
}

void EnemyMainAi::MoveToBackKeepPlayerInit(std::string para) {
    const auto a = Args(para, 2, "MoveToBackKeepPlayerInit");
    AnimBools(true, false, false);
    actionType = 13;
    actionTypeTime = a[0];
    enemyKeepRange = a[1];
}

// The fields are time, distance to keep, circling speed, and the angle in degrees by which the
// direction to the player is turned to get the direction of travel. At 90 the enemy moves sideways
// around the player; at 0 it would head straight in.
void EnemyMainAi::MoveRoundToKeepPlayerInit(std::string para) {
    const auto a = Args(para, 4, "MoveRoundToKeepPlayerInit");
    AnimBools(false, true, false);
    actionType = 14;
    actionTypeTime = a[0];
    enemyKeepRange = a[1];
    roundSpeed = a[2];
    roundDirection = a[3];
}

// Heads straight for the player without the grid route, and stops 1.1 units short while still
// turning.
void EnemyMainAi::enemyWalkToPlayer() {
    turnToPosition(PlayerPosition(), turnSpeed);
    if (enemyToPlayerDistance() > 1.1f) MoveLocal(transform()->Forward() * speed * Dt());
}

void EnemyMainAi::enemyRunToPlayer() {
    turnToPosition(PlayerPosition(), turnSpeedRun);
    MoveLocal(transform()->Forward() * speedRun * Dt());
}

void EnemyMainAi::positionRunToPlayer(engine::Vector3 p) {
    turnToPosition(p, turnSpeed);
    MoveLocal(transform()->Forward() * speedRun * Dt());
}

// --- Steering and route following ----------------------------------------------------------

engine::Vector3 EnemyMainAi::Clipped(engine::Vector3 target) {
    if (NavigationGridManeger* nav = navigationGridManeger.Get()) {
        bool cut = false;
        return nav->RoomScaleClippingCalc(transform()->Position(), target, cut);
    }
    return {target.x, 0, target.z};
}

// Each call closes a share of the remaining angle, so the turn is quick at first and eases out:
// with a factor of 5 and a frame of 0.02 s it covers a tenth of what is left. The clamp stops a
// long frame from turning past the target. Since the goal has zero pitch and roll, any tilt is
// levelled out along with the turn.
void EnemyMainAi::turnToPosition(engine::Vector3 p, float factor) {
    const engine::Quaternion current = transform()->Rotation();
    newRotation = {0, EnemySteer::YawToward(transform()->Position(), p, engine::math::EulerAngles(current).y), 0};
    const float t = std::clamp(Dt() * factor, 0.0f, 1.0f);
    transform()->SetRotation(engine::math::Slerp(current, engine::math::Euler(newRotation), t));
}

void EnemyMainAi::FaceHeroineStep() { turnToPosition(PlayerPosition(), turnSpeedRun * 2); }

// Moves along the facing just turned to, not straight at the point, so the path curves until the
// enemy has come round. The point can be any position, and is usually a route point.
void EnemyMainAi::positionWalkToPlayer(engine::Vector3 p, float moveSpeed) {
    turnToPosition(p, turnSpeed);
    MoveLocal(transform()->Forward() * moveSpeed * Dt());
}

// Refills naviRoute and restarts it at entry 1, because entry 0 of the straight two-point fallback
// is where the enemy already stands. A route of a single point is still usable, as the functions
// that follow it clamp the index.
void EnemyMainAi::NavigationGridRouteInit(engine::Vector3 targetPos) {
    if (NavigationGridManeger* nav = navigationGridManeger.Get())
        nav->NavigationGridRouteGet(transform()->Position(), targetPos, naviRoute);
    else naviRoute.assign({transform()->Position(), {targetPos.x, 0, targetPos.z}});
    routeIndex = 1;
}

// Re-plans once every routeCounterinit calls, when the counter passes 1: with 30, that is one plan
// in 30 calls. With a period of 1 the counter stays at 0, hence the second test, and the max keeps
// the modulo from dividing by zero. The movement commands here don't reset the counter, so the
// first re-plan of an action can fall anywhere within the period.
void EnemyMainAi::NavigationGridRouteMove(engine::Vector3 targetPos, float moveSpeed) {
    const int period = std::max(routeCounterinit, 1);
    routeCounter = (routeCounter + 1) % period;
    if (routeCounter == 1 || period == 1) NavigationGridRouteInit(targetPos);
    NavigationGridMoveOnly(moveSpeed);
}

void EnemyMainAi::NavigationGridMoveOnly(float moveSpeed) {
    if (naviRoute.empty()) return;
    const int last = static_cast<int>(naviRoute.size()) - 1;
    // The index runs one past the end once the last point is reached. Pulling it back makes the
    // enemy hold near that point and walk to it again if it is pushed away.
    if (routeIndex > last) routeIndex = last;
    if (routeIndex < 0) routeIndex = 0;
    const engine::Vector3 point = naviRoute[static_cast<std::size_t>(routeIndex)];
    if (positionToPlayerDistance(point) > 0.5f) positionWalkToPlayer(point, moveSpeed);
    else ++routeIndex;
}

// Slides straight at the route point without turning, unlike NavigationGridMoveOnly. Backing off
// and circling depend on this: FaceHeroineStep keeps the enemy facing the player while it moves
// another way.
void EnemyMainAi::NavigationGridMoveOnlyPosition(float moveSpeed) {
    if (naviRoute.empty()) return;
    const int last = static_cast<int>(naviRoute.size()) - 1;
    if (routeIndex > last) routeIndex = last;
    if (routeIndex < 0) routeIndex = 0;
    engine::Vector3 point = naviRoute[static_cast<std::size_t>(routeIndex)];
    // A target inside the mover's own cell gives a route of that cell's centre
    // alone, which a mover standing near the centre has already reached: the
    // circling and backing-off steps, which plan a point about a unit away every
    // frame, would stall there for good. Such a target is stepped to directly.
    if (std::all_of(naviRoute.begin(), naviRoute.end(), [&](const engine::Vector3& p) { return p == naviRoute[0]; }))
        point = {arrivedPostion.x, naviRoute[0].y, arrivedPostion.z};
    if (positionToPlayerDistance(point) > 0.5f)
        MoveLocal(engine::math::Normalize(point - transform()->Position()) * moveSpeed * Dt());
    else ++routeIndex;
}

// The distance is counted from the enemy, not from the player: an enemy at x = 3, a player at x =
// 1 and a distance of 4 give x = 7, which is 6 from the player. The result is not clipped, so
// callers must do that before planning a route.
void EnemyMainAi::BackDirectionMoveVectorCalc(float dis) {
    const engine::Vector3 here = transform()->Position();
    arrivedPostion = here + engine::math::Normalize(here - PlayerPosition()) * dis;
}

void EnemyMainAi::BackDirectionMoveInit(float dis) {
    BackDirectionMoveVectorCalc(dis);
    arrivedPostion = Clipped(arrivedPostion);
    NavigationGridRouteInit(arrivedPostion);
}

// --- The movement step of each action type ----------------------------------------------------

void EnemyMainAi::MovementStep() {
    const float dt = Dt();
    switch (actionType) {
        case kFalling: MoveLocal(-transform()->Up() * speed * 5.0f * dt); break;
        case 1: {
            // A slow curve, turning clockwise seen from above.
            const engine::Quaternion current = transform()->Rotation();
            // The goal is always 10 degrees beyond the present heading, so the enemy never reaches
            // it and turns at a steady 10 * turnSpeed degrees a second: 20 for a turnSpeed of 2.
            newRotation = {0, 10, 0};
            const engine::Quaternion target = engine::math::Euler(engine::math::EulerAngles(current) + newRotation);
            transform()->SetRotation(engine::math::Slerp(current, target, std::clamp(dt * turnSpeed, 0.0f, 1.0f)));
            MoveLocal(transform()->Forward() * speed * 0.5f * dt);
            break;
        }
        case 2:
        case 3:
            // Inside rangeMinDistance the enemy stands without ending the action, and sets off
            // again if the player moves away.
            if (enemyToPlayerDistance() < rangeMinDistance) {
                IdolingAnimSet();
            } else if (actionType == 2) {
                WalkAnimSet();
                NavigationGridRouteMove(PlayerPosition(), speed);
            } else {
                RunAnimSet();
                NavigationGridRouteMove(PlayerPosition(), speedRun);
            }
            break;
        case 4:
        case 5:
            // Arrival only switches to idle; the action itself goes on. This radius is wider than
            // the 0.5 of a route point, so the enemy stops before it has walked the route to its
            // end.
            if (positionToPlayerDistance(arrivedPostion) < 1.5f) {
                IdolingAnimSet();
            } else if (actionType == 4) {
                WalkAnimSet();
                NavigationGridRouteMove(arrivedPostion, speed);
            } else {
                RunAnimSet();
                NavigationGridRouteMove(arrivedPostion, speedRun);
            }
            turnToPosition(arrivedPostion, turnSpeed);
            break;
        case 6:
        case 7:
            sequenceRouteTimeWork -= dt;
            // A leg ends on arrival or when its time runs out, so an enemy held up on the way goes
            // on to the next point. The index wraps: with 3 points it runs 0, 1, 2, 0.
            if (positionToPlayerDistance(arrivedPostion) < 1.55f || sequenceRouteTimeWork < 0) {
                sequenceRouteTimeWork = sequenceRouteTime;
                sequenceRouteIndexWork =
                    sequenceRouteIndexWork + 1 >= sequenceRouteIndex ? 0 : sequenceRouteIndexWork + 1;
                if (sequenceRouteIndex > 0)
                    arrivedPostion = sequenceRoutePos[static_cast<std::size_t>(sequenceRouteIndexWork)];
                NavigationGridRouteInit(arrivedPostion);
            }
            NavigationGridRouteMove(arrivedPostion, actionType == 6 ? speed : speedRun);
            turnToPosition(arrivedPostion, turnSpeed);
            break;
        case 8: {
            const float angle = [&] {
                const engine::Vector3 f = transform()->Forward();
                const engine::Vector3 d = PlayerPosition() - transform()->Position();
                const float lf = engine::math::Magnitude(f), ld = engine::math::Magnitude(d);
                // With no direction to compare, the angle counts as 0 and the turn is done;
                // dividing by the zero length would give no usable number.
                if (lf == 0 || ld == 0) return 0.0f;
                // Rounding can push the cosine slightly past 1, for which acos returns NaN.
                const float c = std::clamp(glm::dot(f, d) / (lf * ld), -1.0f, 1.0f);
                return std::acos(c) * engine::math::Rad2Deg;
            }();
            // The turn eases out and only creeps up on the exact heading, so a margin of 5 degrees
            // is what lets it finish.
            if (angle > 5.0f) FaceHeroineStep();
            else actionTypeTime = -1;  // ends through check 0 in this same run
            break;
        }
        case 13: {
            FaceHeroineStep();
            const float d = enemyToPlayerDistance();
            const float k = enemyKeepRange;
            // A band of one unit either side of the kept distance stops the enemy from jittering
            // between advance and retreat. For a distance of 5 it stands from 4 to 6, backs off
            // below 4 and approaches above 6.
            if (std::fabs(d - k) <= 1) {
                IdolingAnimSet();
            } else if (d < k) {
                AnimBools(true, false, false);
                BackDirectionMoveInit(k);
                NavigationGridMoveOnlyPosition(speed * 0.7f);
            } else {
                WalkAnimSet();
                NavigationGridRouteMove(PlayerPosition(), speed);
            }
            break;
        }
        case 14: {
            FaceHeroineStep();
            const engine::Vector3 here = transform()->Position();
            workVector2 = PlayerPosition() - here;
            const engine::Vector3 turned = engine::math::AngleAxis(-roundDirection, engine::math::Up()) * workVector2;
            // A step of about one unit in the turned direction: a roundSpeed of 2 and a frame of
            // 0.02 s give a length of 1.04.
            const engine::Vector3 c = engine::math::Normalize(turned) * (1 + roundSpeed * dt);
            workVector1 = c;
            const float d = enemyToPlayerDistance();
            const float k = enemyKeepRange;
            engine::Vector3 target;
            float moveSpeed = speed;
            if (std::fabs(d - k) < 1) {
                AnimBools(false, false, true);
                target = here + c;
                moveSpeed = roundSpeed;
            } else if (d < k) {
                AnimBools(true, false, false);
                BackDirectionMoveVectorCalc(k);
                // Adding the sideways step to the retreat point keeps the enemy circling while it
                // backs away.
                target = arrivedPostion + c;
                moveSpeed = speed * 0.7f;
            } else {
                AnimBools(false, true, false);
                target = here + transform()->Forward() * roundSpeed * dt + c;
            }
            // The target must be in arrivedPostion before the move, because
            // NavigationGridMoveOnlyPosition heads for it directly when the route collapses to a
            // single cell. Planning afresh each frame also puts routeIndex back to 1.
            arrivedPostion = Clipped(target);
            NavigationGridRouteInit(arrivedPostion);
            NavigationGridMoveOnlyPosition(moveSpeed);
            break;
        }
        default: break;  // 0 idles; 9 to 12 are attacks, which stand
    }
}
