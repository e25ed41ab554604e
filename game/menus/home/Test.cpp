/*
 * While enabled, the component keeps two callbacks subscribed to its camera's render events.
 * OnEnable stores the ids that OnDisable needs to remove just these two; without a camera neither
 * does anything to the events.
 */
#include "game/menus/home/Test.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderKeywords.h"

ENGINE_REGISTER(Test) {}

void Test::OnEnable() {
    camera_ = gameObject()->GetComponent<engine::Camera>();
    engine::Camera* camera = camera_.Get();
    if (!camera) return;
    before_ = camera->onPreRender.Subscribe([] { engine::ShaderKeywords::Enable(kKeyword); });
    after_ = camera->onPostRender.Subscribe([] { engine::ShaderKeywords::Disable(kKeyword); });
}

void Test::OnDisable() {
    if (engine::Camera* camera = camera_.Get()) {
        camera->onPreRender.Unsubscribe(before_);
        camera->onPostRender.Unsubscribe(after_);
    }
    before_ = after_ = 0;
}
