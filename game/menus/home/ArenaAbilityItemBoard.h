#pragma once
// The rules board of the arena information: the time limit as minutes and
// seconds (a dash without one), a yes or no icon for recovery items and for
// ability items, and the arena's other condition.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class GameMaster;

class ArenaAbilityItemBoard : public engine::Component {
public:
    static constexpr const char* kNoSprite = "Sprite/No001";
    static constexpr const char* kYesSprite = "Sprite/yes001";
    static constexpr const char* kNoLimit = "ー";

    engine::Ref<engine::Text> timeLimitText;
    engine::Ref<engine::Image> recoverItemUseImage;
    engine::Ref<engine::Image> abiliryItemUseImage;
    engine::Ref<engine::Text> otherConditionText;
    std::string noUseImage;
    std::string useImage;
    engine::Ref<GameMaster> gameMasterScript;
    std::string timeCountText;

    void Start() override;

    // 150 s is "02'30''": whole minutes and seconds, two digits each.
    static std::string TimeLimitText(float seconds);
};
