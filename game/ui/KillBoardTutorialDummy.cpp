/*
 * Resolves the part paths from the template into references, then lets the hit board's shared
 * PopTextWindow animate the kill board's number window.
 */
#include "game/ui/KillBoardTutorialDummy.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/TextReveal.h"
#include "game/ui/HitBoardTutorialDummy.h"

ENGINE_REGISTER(KillBoardTutorialDummy) {
    // The registered names are those of the references, but the values land in the path strings
    // that Start resolves.
    r.Field("killTxtWindowTA", &KillBoardTutorialDummy::killTxtWindowTAPath);
    r.Field("killBoardImageRect", &KillBoardTutorialDummy::killBoardImageRectPath);
    r.Field("killTxtWindowRect", &KillBoardTutorialDummy::killTxtWindowRectPath);
}

void KillBoardTutorialDummy::Start() {
    engine::ObjectPath::Lazy(this, killTxtWindowTA, killTxtWindowTAPath);
    engine::ObjectPath::Lazy(this, killBoardImageRect, killBoardImageRectPath);
    engine::ObjectPath::Lazy(this, killTxtWindowRect, killTxtWindowRectPath);
    HitBoardTutorialDummy::PopTextWindow(killTxtWindowTA.Get(), killTxtWindowRect.Get());
}
