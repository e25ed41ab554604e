/*
 * Counts a delay set in the template down by frame time, then places one copy of the loaded
 * template above its own position.
 */
#include "game/enemy/rengeAmmoFallMain.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(rengeAmmoFallMain) {
    // The path is resolved while the field is read, so a wrong one is reported through err and not
    // at the drop.
    r.CustomField("ammoObject", [](rengeAmmoFallMain& s, const nlohmann::json& j, std::string& err) {
        if (!j.is_string()) {
            err = "a template path";
            return false;
        }
        s.ammoObject = engine::Template::Load(j.get<std::string>());
        if (!s.ammoObject)
            err = engine::Log::Concat("no template \"", engine::TextUtil::Escape(j.get<std::string>()), "\"");
        return static_cast<bool>(s.ammoObject);
    });
    r.Field("appearTime", &rengeAmmoFallMain::appearTime);
}

void rengeAmmoFallMain::Start() {
    startPos = {0, 8, 0};
    flag = true;
}

void rengeAmmoFallMain::Update() {
    appearTime -= engine::Time::DeltaTime();
    // Clearing flag keeps later frames, where appearTime is still below 0, from dropping again.
    if (!(appearTime < 0) || !flag) return;
    flag = false;
    if (ammoObject) engine::Instantiate(*ammoObject, transform()->Position() + startPos, engine::math::Identity());
}
