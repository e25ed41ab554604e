#pragma once
// Translation of the game's Japanese source texts into the current language
// (`GameMaster.country`: 0 EN, 1 JP, 2 KOR, 3 CHN, 4 CHNH), on the object
// "TranslattionManeger". The sheet is read when the component is created, so
// lookups answer from the very first frame; the language is read afresh at
// every lookup.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class GameMaster;

class TranslattionManeger : public engine::Component {
public:
    static constexpr const char* kSheetPath = "HeroineTranslationSheet - Translation";
    static constexpr const char* kMissingPrefix = "翻訳ERR!:";

    struct CountryTransData {
        std::string EN, JP, KOR, CHN, CHNH;
    };

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    std::vector<std::string> translationBuffer;
    std::vector<std::string> para;
    std::unordered_map<std::string, CountryTransData> allCountryTransDataDictionary;
    CountryTransData countryTransDataWork;
    std::string translation;
    bool transStartF = false;
    int country = 0;
    std::string work;
    std::string transAns;

    void Awake() override;
    void Start() override;

    // The text in the current language; "翻訳ERR!:" + jp when the sheet lacks it.
    std::string TranslationMessageToLocal(std::string jp);
    // The same, but an English player gets the Japanese text (second-line texts).
    std::string TranslationMessageToLocalDouble(std::string jp);
    // The English text at once; the missing-text answer when the sheet lacks it.
    std::string TranslationMessageToEng(std::string jp);
    engine::Routine FlagWaitRTNLocal(std::string jp);
    engine::Routine FlagWaitRTN(std::string jp);

    // Reads the sheet text into the table (also used by tests with their own text).
    void LoadSheet(const std::string& text);

private:
    void FindGameMaster();
    int CurrentCountry();
    void Lookup(const std::string& jp, bool japaneseForEnglish);
};
