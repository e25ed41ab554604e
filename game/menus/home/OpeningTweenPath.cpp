/*
 * Sends an object along a list of local points after a delay; the path itself is built in a static
 * function that works on any component and sequence handed to it.
 */
#include "game/menus/home/OpeningTweenPath.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(OpeningTweenPath) {
    r.Field("route", &OpeningTweenPath::route);
    r.Field("moveTime", &OpeningTweenPath::moveTime);
    r.Field("delayTime", &OpeningTweenPath::delayTime);
    r.Field("pathType", &OpeningTweenPath::pathType);
}

void OpeningTweenPath::Follow(engine::Component& self, const std::vector<engine::Vector3>& route, float moveTime,
                              bool pathType, engine::Sequence& seq) {
    // An empty route adds nothing to `seq`, and the object stays where it is.
    if (route.empty()) return;
    seq.Join(engine::Tween::LocalPath(self.transform(), route, moveTime,
                                      pathType ? engine::PathType::Linear : engine::PathType::CatmullRom));
}

void OpeningTweenPath::Start() {
    // The sequence must exist before Run() reaches Follow(), which joins the path to it.
    seq = engine::Sequence::Create();
    StartRoutine(Run());
}

engine::Routine OpeningTweenPath::Run() {
    co_await engine::Wait(delayTime);
    Follow(*this, route, moveTime, pathType, seq);
}
