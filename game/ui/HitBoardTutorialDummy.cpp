/*
 * Plays the tutorial's hit board once on Start: a bar shrinks away while a text window pops up and
 * closes. The object paths are resolved first, and a part that is not found is skipped while the
 * others still play.
 */
#include "game/ui/HitBoardTutorialDummy.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/TextReveal.h"

ENGINE_REGISTER(HitBoardTutorialDummy) {
    r.Field("hitsTxtWindowTA", &HitBoardTutorialDummy::hitsTxtWindowTAPath);
    r.Field("hitBoardImageRect", &HitBoardTutorialDummy::hitBoardImageRectPath);
    r.Field("hitsTxtWindowRect", &HitBoardTutorialDummy::hitsTxtWindowRectPath);
}

// The window takes 0.2 s to grow, stays for 1 s and shrinks in 0.2 s, 1.4 s in all. Either
// argument may be null.
void HitBoardTutorialDummy::PopTextWindow(engine::TextReveal* reveal, engine::Transform* window) {
    if (reveal) {
        reveal->SetProgress(0);
        reveal->Restart();
    }
    if (!window) return;
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::Tween::Scale(window, 1.0f, 0.2f));
    s.Append(engine::Tween::Scale(window, 0.0f, 0.2f).Delay(1.0f));
}

void HitBoardTutorialDummy::Start() {
    engine::ObjectPath::Lazy(this, hitsTxtWindowTA, hitsTxtWindowTAPath);
    engine::ObjectPath::Lazy(this, hitBoardImageRect, hitBoardImageRectPath);
    engine::ObjectPath::Lazy(this, hitsTxtWindowRect, hitsTxtWindowRectPath);
    if (engine::Transform* bar = hitBoardImageRect.Get()) {
        bar->SetLocalScale({1, 1, 1});
        // Only x goes to zero, so the bar empties sideways at full height over one second.
        workV6 = {0, 1, 1};
        engine::Tween::Scale(bar, workV6, 1.0f);
    }
    PopTextWindow(hitsTxtWindowTA.Get(), hitsTxtWindowRect.Get());
}
