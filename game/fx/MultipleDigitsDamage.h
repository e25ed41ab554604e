#pragma once
// The digit writer of a damage number: the value as an upper group of up to four
// large digits and a lower group of small ones, each followed by a unit word of
// the current language (English counts by thousands, Japanese, Korean and Chinese
// by ten-thousands). The unit tables are the number widget's (MultipleDigits).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class GameMaster;

class MultipleDigitsDamage : public engine::Component {
public:
    static constexpr int kPlaces = 4;
    static constexpr int kWordsPerLanguage = 9;

    // How a value is split: the groups and the unit-word sprite indexes (-1 blank).
    struct Split {
        int64_t upper = 0;
        int64_t lower = 0;
        bool hasLower = false;
        int upperWord = -1;
        int lowerWord = -1;
    };
    // The step of the unit table a value is written in, for language row `country`.
    static Split SplitValue(int country, int64_t value);

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::SpriteRenderer> ddegit2;                            // upper unit word
    engine::Ref<engine::SpriteRenderer> ddegit1;                            // lower unit word
    std::array<engine::Ref<engine::SpriteRenderer>, kPlaces> topNumber;     // place 0 least significant
    std::array<engine::Ref<engine::SpriteRenderer>, kPlaces> buttomNumber;  // place 0 least significant
    int baseUnit = 3;    // lower-group digits: 3 in English, 4 otherwise
    int nowCountry = 0;  // 0 English, 1 Japanese, 2 Korean, 3 and 4 Chinese
    int64_t valueWork = 0;
    // language × 9 + unit index; entry 0 of each language is blank.
    std::vector<std::shared_ptr<engine::Sprite>> baseUnitStringSprite;
    std::vector<std::shared_ptr<engine::Sprite>> numberSprite64;   // digits of the lower group
    std::vector<std::shared_ptr<engine::Sprite>> numberSprite128;  // digits of the upper group
    int chk = 0;
    int num = 0;
    int i = 0;

    // Sprite sheets, set on the template.
    std::string digits64Sheet = "Sprite/DamageDigits64";
    std::string digits128Sheet = "Sprite/DamageDigits128";
    std::string unitWordSheet = "Sprite/DamageUnitWords";

    void Awake() override;
    void Start() override;

    void MultipleDigitsInit();
    void MultipleDigitsSetSprite(int64_t value);

private:
    void Bind();
    void TopDegitNumberSet(int64_t value);
    void ButtomDegitNumberSet(int64_t value);
    std::shared_ptr<engine::Sprite> Blank() const;
    std::shared_ptr<engine::Sprite> Word(int index) const;
    bool bound_ = false;
};
