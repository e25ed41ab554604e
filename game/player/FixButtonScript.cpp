/*
 * Adds a pressed and a released look to a placed control. Awake finds the picture child, places
 * the button through the base class and leaves it released; SetOnMarker and SetOffMarker then swap
 * its scale and sprite.
 */
#include "game/player/FixButtonScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(FixButtonScript) {
    r.Base<FixControllerPlacement>();
    // The template key "buttonSpriteObj" fills the name string, not the reference of that name;
    // Awake resolves the name to the child.
    r.Field("buttonSpriteObj", &FixButtonScript::buttonSpriteName);
    r.Method("SetOnMarker", &FixButtonScript::SetOnMarker);
    r.Method("SetOffMarker", &FixButtonScript::SetOffMarker);
}

FixButtonScript::FixButtonScript() {
    scaleOne = {0.68f, 0.68f, 0.68f};
    scalehalf = {0.5f, 0.5f, 0.5f};
}

void FixButtonScript::Awake() {
    FindSceneObjects();
    // Set before ShowAtStart, whose placement applies one of these two scales.
    fixControllerScaleV = {0.4f, 0.4f, 0.4f};
    fixControllerScaleH = {0.7f, 0.7f, 0.7f};
    if (!buttonSpriteName.empty()) {
        engine::Transform* child = transform()->Find(buttonSpriteName);
        if (child) buttonSpriteObj = child->gameObject();
        else engine::Log::Warning("FixButtonScript: \"", name(), "\" has no child \"", buttonSpriteName, "\"");
    }
    if (engine::GameObject* picture = buttonSpriteObj.Get())
        buttonSpriteRender = picture->GetComponent<engine::SpriteRenderer>();

    ShowAtStart();
    scaleOne = {0.68f, 0.68f, 0.68f};
    scalehalf = {0.5f, 0.5f, 0.5f};
    // Needs the child and scaleOne from above. Without a picture child both marker methods return
    // at once.
    SetOffMarker();
}

void FixButtonScript::SetOnMarker() {
    engine::GameObject* picture = buttonSpriteObj.Get();
    if (!picture) return;
    // The pressed picture is drawn smaller, at 0.5 against 0.68 when released.
    picture->transform()->SetLocalScale(scalehalf);
    if (engine::SpriteRenderer* r = buttonSpriteRender.Get())
        if (onMarker) r->sprite = onMarker;
}

void FixButtonScript::SetOffMarker() {
    engine::GameObject* picture = buttonSpriteObj.Get();
    if (!picture) return;
    picture->transform()->SetLocalScale(scaleOne);
    if (engine::SpriteRenderer* r = buttonSpriteRender.Get())
        if (offMarker) r->sprite = offMarker;
}
