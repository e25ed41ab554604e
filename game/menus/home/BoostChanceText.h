#pragma once
// The running boost's caption: which boost runs and how many of its three uses
// are left, one lamp each.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class BlackBoard;
class TranslattionManeger;

class BoostChanceText : public engine::Component {
public:
    engine::Ref<engine::GameObject> TextENBoost2;
    engine::Ref<engine::GameObject> TextENBoost3;
    engine::Ref<engine::Text> jpText;
    engine::Ref<engine::Image> RestCounterImage1;
    engine::Ref<engine::Image> RestCounterImage2;
    engine::Ref<engine::Image> RestCounterImage3;
    std::string TextENBoost2Path, TextENBoost3Path, jpTextPath;
    std::string RestCounterImage1Path, RestCounterImage2Path, RestCounterImage3Path;
    engine::Color onColor{0, 1, 1, 1};
    engine::Color offColor{0, 0, 0, 1};
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    int count = 0;

    void Start() override;
};
