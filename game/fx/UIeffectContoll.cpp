/*
 * Collects the texture paths under one folder and hands them out by frame number. Start filters
 * the resource list, sorts it and fills the fixed slots; the getter then only reads them, so
 * before Start it returns empty strings.
 */
#include "game/fx/UIeffectContoll.h"

#include <algorithm>
#include <vector>

#include "engine/core/StrCat.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextUtil.h"

ENGINE_REGISTER(UIeffectContoll) { r.Method("GetdethExplisionBackImage", &UIeffectContoll::GetdethExplisionBackImage); }

void UIeffectContoll::Start() {
    // Every picture of the folder, in name order ("0" to "7").
    const std::string prefix = engine::Resources::Key(engine::StrCat(kFolder, "/")).value_or("");
    std::vector<std::string> found;
    for (const std::string& path : engine::Resources::Get().List(engine::Resources::Kind::Texture)) {
        const std::string key = engine::Resources::Key(path).value_or("");
        // An empty prefix would match every texture, so it matches none instead.
        if (!prefix.empty() && key.rfind(prefix, 0) == 0) found.push_back(path);
    }
    // The order is textual, which suits one-digit names; "10" would sort before "2".
    std::sort(found.begin(), found.end());
    // With five pictures found, slots 5 to 7 are emptied; pictures past the eighth are ignored.
    for (size_t i = 0; i < dethExplisionBackImage.size(); ++i)
        dethExplisionBackImage[i] = i < found.size() ? found[i] : std::string();
    if (found.size() < static_cast<size_t>(kFrames))
        engine::Log::Warning("UIeffectContoll: \"", kFolder, "\" holds ", found.size(), " pictures, ", kFrames,
                             " are shown");
}

std::string UIeffectContoll::GetdethExplisionBackImage(int num) {
    if (num < 0 || num >= kFrames) return {};
    return dethExplisionBackImage[static_cast<size_t>(num)];
}
