/*
 * Builds a route from the positions of scene objects and hands it, after a delay, to
 * OpeningTweenPath::Follow().
 */
#include "game/menus/home/OpeningTweenPathObject.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "game/menus/home/OpeningTweenPath.h"

ENGINE_REGISTER(OpeningTweenPathObject) {
    r.Field("routeObject", &OpeningTweenPathObject::routeObjectPaths);
    r.Field("moveTime", &OpeningTweenPathObject::moveTime);
    r.Field("delayTime", &OpeningTweenPathObject::delayTime);
    r.Field("pathType", &OpeningTweenPathObject::pathType);
}

void OpeningTweenPathObject::Start() {
    if (!routeObjectPaths.empty()) {
        routeObject.clear();
        for (const std::string& p : routeObjectPaths) routeObject.emplace_back(engine::ObjectPath::Resolve(this, p));
    }
    // A slot left empty in the scene adds no point.
    route.clear();
    // The positions are taken before the delay, so objects that move later don't change the route.
    // Three paths with the middle one unresolved give two points, still in order. Clearing first
    // matters, as `route` begins with three zero points.
    for (const engine::Ref<engine::GameObject>& o : routeObject)
        if (const engine::GameObject* g = o.Get()) route.push_back(g->transform()->Position());
    seq = engine::Sequence::Create();
    StartRoutine(Run());
}

engine::Routine OpeningTweenPathObject::Run() {
    co_await engine::Wait(delayTime);
    OpeningTweenPath::Follow(*this, route, moveTime, pathType, seq);
}
