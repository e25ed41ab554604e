/*
 * Shows one of two caption layouts by scaling it up and the other down to zero, following the
 * orientation flag of the opening manager. Start() finds both texts and the manager, and Update()
 * sets the scales again every frame.
 */
#include "game/menus/home/OpeningTextChenge.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/home/OpeningManeger.h"

ENGINE_REGISTER(OpeningTextChenge) {
    r.Field("HorizonTextRect", &OpeningTextChenge::horizonTextPath);
    r.Field("VertexTextRect", &OpeningTextChenge::vertexTextPath);
}

void OpeningTextChenge::Start() {
    const auto rect = [this](const std::string& path) -> engine::RectTransform* {
        engine::GameObject* o = engine::ObjectPath::Resolve(this, path);
        return o ? engine::RectTransform::Of(o->transform()) : nullptr;
    };
    // A rect that is already set is kept; a path that leads nowhere leaves its rect null, and
    // Update() skips it.
    if (!HorizonTextRect) HorizonTextRect = rect(horizonTextPath);
    if (!VertexTextRect) VertexTextRect = rect(vertexTextPath);
    if (engine::GameObject* o = engine::Find("OpeningManeger"))
        OpeningManegerScript = o->GetComponent<OpeningManeger>();
}

void OpeningTextChenge::Update() {
    const OpeningManeger* opening = OpeningManegerScript.Get();
    if (!opening) return;
    const bool portrait = opening->screenModeFlag;
    // In portrait this text gets scale 0 and the other 2; the objects stay active, only their size
    // changes.
    if (engine::RectTransform* h = HorizonTextRect.Get()) h->SetLocalScale(portrait ? Vector3Zero : Vector3One);
    if (engine::RectTransform* v = VertexTextRect.Get()) v->SetLocalScale(portrait ? Vector3One : Vector3Zero);
}
