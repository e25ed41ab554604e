#include "game/fx/MultipleDigitsDamage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameMaster.h"
#include "game/fx/EffectManeger.h"
#include "game/ui/MultipleDigits.h"

ENGINE_REGISTER(MultipleDigitsDamage) {
    r.Field("digits64", &MultipleDigitsDamage::digits64Sheet);
    r.Field("digits128", &MultipleDigitsDamage::digits128Sheet);
    r.Field("unitWords", &MultipleDigitsDamage::unitWordSheet);
    r.Method("MultipleDigitsInit", &MultipleDigitsDamage::MultipleDigitsInit);
}

namespace {
constexpr int64_t kMaxUpper = 9999;  // four places

// The renderer of a named place: on the place object or below it (a place is
// animated as a whole; its digit may sit offset inside it).
engine::SpriteRenderer* RendererOf(engine::Transform* root, const std::string& name) {
    engine::Transform* t = root->Find(name);
    return t ? t->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}
}  // namespace

MultipleDigitsDamage::Split MultipleDigitsDamage::SplitValue(int country, int64_t value) {
    if (country < 0 || country >= MultipleDigits::kLanguages) country = 0;
    const auto& u = MultipleDigits::baseUnitInit[static_cast<size_t>(country)];
    // A row's real bounds are those that still grow; past the last one the value
    // is written in that last step, which four upper places still hold for any
    // 64-bit value.
    int last = 1;
    while (last + 1 < static_cast<int>(u.size()) && u[last + 1] > u[last]) ++last;
    int k = 1;
    while (k <= last && value > u[k]) ++k;
    // A value on a bound stays in the lower step while its upper group fits in
    // four places (1,000 in English); 10,000 in the other languages does not,
    // and is written one step up as 1 and 0000.
    auto upperOf = [&](int step) { return step == 1 ? value : value / u[step - 1]; };
    if (k <= last && upperOf(k) > kMaxUpper) ++k;
    Split s;
    s.upper = upperOf(k);
    const int row = country * kWordsPerLanguage;
    if (k == 1) return s;
    s.hasLower = true;
    s.upperWord = row + k - 1;
    if (k == 2) {
        s.lower = value % u[1];
    } else {
        s.lower = (value % u[k - 1]) / u[k - 2];
        s.lowerWord = row + k - 2;
    }
    return s;
}

void MultipleDigitsDamage::Awake() { Bind(); }

void MultipleDigitsDamage::Start() { MultipleDigitsInit(); }

void MultipleDigitsDamage::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::Transform* root = transform();
    ddegit2 = RendererOf(root, "UnitWordTop");
    ddegit1 = RendererOf(root, "UnitWordButtom");
    for (int p = 0; p < kPlaces; ++p) {
        topNumber[p] = RendererOf(root, engine::StrCat("TopNumber", std::to_string(p)));
        buttomNumber[p] = RendererOf(root, engine::StrCat("ButtomNumber", std::to_string(p)));
    }
    numberSprite64 = EffectManeger::SharedSpriteSheet(digits64Sheet);
    numberSprite128 = EffectManeger::SharedSpriteSheet(digits128Sheet);
    baseUnitStringSprite = EffectManeger::SharedSpriteSheet(unitWordSheet);
    if (numberSprite64.size() < 10 || numberSprite128.size() < 10)
        engine::Log::Once(engine::LogLevel::Warning, "MultipleDigitsDamage.digits",
                          "MultipleDigitsDamage: the digit sheets need 10 sprites each");
    if (baseUnitStringSprite.size() < static_cast<size_t>(MultipleDigits::kLanguages * kWordsPerLanguage))
        engine::Log::Once(engine::LogLevel::Warning, "MultipleDigitsDamage.words",
                          engine::Log::Concat("MultipleDigitsDamage: \"", unitWordSheet, "\" needs ",
                                              MultipleDigits::kLanguages * kWordsPerLanguage, " sprites"));
}

void MultipleDigitsDamage::MultipleDigitsInit() {
    if (!gameMasterScript)
        if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    nowCountry = gameMasterScript ? gameMasterScript->country : 0;
    if (nowCountry < 0 || nowCountry >= MultipleDigits::kLanguages) nowCountry = 0;
    baseUnit = nowCountry == 0 ? 3 : 4;
}

std::shared_ptr<engine::Sprite> MultipleDigitsDamage::Blank() const {
    return baseUnitStringSprite.empty() ? nullptr : baseUnitStringSprite.front();
}

std::shared_ptr<engine::Sprite> MultipleDigitsDamage::Word(int index) const {
    if (index < 0 || index >= static_cast<int>(baseUnitStringSprite.size())) return Blank();
    return baseUnitStringSprite[static_cast<size_t>(index)];
}

void MultipleDigitsDamage::MultipleDigitsSetSprite(int64_t value) {
    Bind();
    valueWork = value;
    const Split s = SplitValue(nowCountry, value);
    if (engine::SpriteRenderer* r = ddegit2.Get()) r->sprite = Word(s.upperWord);
    if (engine::SpriteRenderer* r = ddegit1.Get()) r->sprite = Word(s.lowerWord);
    if (s.hasLower) {
        ButtomDegitNumberSet(s.lower);
    } else {
        for (auto& b : buttomNumber)
            if (engine::SpriteRenderer* r = b.Get()) r->sprite = Blank();
    }
    TopDegitNumberSet(s.upper);
}

void MultipleDigitsDamage::TopDegitNumberSet(int64_t value) {
    for (int p = 1; p < kPlaces; ++p)
        if (engine::SpriteRenderer* r = topNumber[p].Get()) r->sprite = Blank();
    // Nothing to write for 0: place 0 keeps the digit of the number shown before.
    if (value <= 0) return;
    chk = 0;
    for (int64_t v = value; v > 0 && chk < kPlaces; v /= 10, ++chk) {
        num = static_cast<int>(v % 10);
        if (engine::SpriteRenderer* r = topNumber[chk].Get())
            r->sprite = num < static_cast<int>(numberSprite128.size()) ? numberSprite128[num] : Blank();
    }
    i = chk;
}

void MultipleDigitsDamage::ButtomDegitNumberSet(int64_t value) {
    if (engine::SpriteRenderer* r = buttomNumber[kPlaces - 1].Get()) r->sprite = Blank();
    // Always baseUnit places, leading zeros included (45 reads 0 4 5 in English).
    int64_t v = value < 0 ? 0 : value;
    for (i = 0; i < baseUnit && i < kPlaces; ++i, v /= 10) {
        num = static_cast<int>(v % 10);
        if (engine::SpriteRenderer* r = buttomNumber[i].Get())
            r->sprite = num < static_cast<int>(numberSprite64.size()) ? numberSprite64[num] : Blank();
    }
}
