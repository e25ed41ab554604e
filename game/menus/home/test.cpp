/*
 * Each frame looks the heroine up, asks the navigation grid for the corners between this object
 * and her, and joins them with lines. The object then moves, so the next frame tests another
 * route.
 */
#include "game/menus/home/test.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/DebugLines.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(test) { r.Method("TestPathLine", &test::TestPathLine); }

// Tries the names in order; the first object found wins, and null means none exists.
engine::GameObject* test::FindHeroine() {
    for (const char* name : kHeroineNames)
        if (engine::GameObject* o = engine::Find(name)) return o;
    return nullptr;
}

void test::Start() {
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* o = gameMasterObj.Get()) gameMasterScript = o->GetComponent<GameMaster>();
    playerObj = FindHeroine();
}

void test::Update() {
    // Drawn before the jump, so the route starts where the previous frame left the object.
    TestPathLine();
    transform()->SetPosition({engine::Random::Range(-kJump, kJump), 0, engine::Random::Range(-kJump, kJump)});
}

void test::TestPathLine() {
    playerObj = FindHeroine();
    const engine::GameObject* heroine = playerObj.Get();
    if (!heroine) return;
    engine::GameObject* navObj = engine::Find("NavigationGridManeger");
    auto* nav = navObj ? navObj->GetComponent<NavigationGridManeger>() : nullptr;
    if (!nav) return;
    const std::vector<engine::Vector3> corners =
        nav->NavigationGridRouteGet(transform()->Position(), heroine->transform()->Position());
    // Stopping one short joins neighbours only: 4 corners give 3 lines, 0 or 1 give none.
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        engine::DebugLines::DrawLine(corners[i], corners[i + 1], engine::Color::Red());
}
