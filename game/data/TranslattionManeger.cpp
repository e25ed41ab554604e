#include "game/data/TranslattionManeger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(TranslattionManeger) {
    r.Method("TranslationMessageToLocal", &TranslattionManeger::TranslationMessageToLocal);
    r.Method("TranslationMessageToLocalDouble", &TranslattionManeger::TranslationMessageToLocalDouble);
    r.Method("TranslationMessageToEng", &TranslattionManeger::TranslationMessageToEng);
    r.Method("FlagWaitRTNLocal", &TranslattionManeger::FlagWaitRTNLocal);
    r.Method("FlagWaitRTN", &TranslattionManeger::FlagWaitRTN);
}

void TranslattionManeger::Awake() {
    transStartF = false;
    // Read at creation rather than at start: menus built in the first frame ask
    // for texts before this component's Start would have run.
    const auto text = engine::Resources::Get().LoadText(kSheetPath);
    if (!text)
        engine::Log::Error("TranslattionManeger: the sheet \"", kSheetPath,
                           "\" is missing; every text shows untranslated");
    LoadSheet(text.value_or(std::string()));
}

void TranslattionManeger::Start() { FindGameMaster(); }

void TranslattionManeger::FindGameMaster() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    if (!gameMasterScript) engine::Log::Error("TranslattionManeger: no GameMaster on the object \"GameMaster\"");
}

void TranslattionManeger::LoadSheet(const std::string& text) {
    allCountryTransDataDictionary.clear();
    translationBuffer.clear();
    for (std::string_view line : engine::TextUtil::Split(text, '\n')) translationBuffer.emplace_back(line);
    // Every line is a row, a header line too (it becomes the row keyed "JP").
    for (size_t i = 0; i < translationBuffer.size(); ++i) {
        const std::string& line = translationBuffer[i];
        para.clear();
        for (std::string_view f : engine::TextUtil::Split(line, ',')) para.emplace_back(f);
        if (para.size() < 5) {
            // The empty line after a final line feed is no row; anything else short is a fault.
            if (!line.empty())
                engine::Log::Warning(engine::TextReader::Where(kSheetPath, i), ": ", para.size(),
                                     " fields where 5 are needed; row skipped");
            continue;
        }
        countryTransDataWork = CountryTransData{para[0], para[1], para[2], para[3], para[4]};
        const auto [it, added] = allCountryTransDataDictionary.emplace(para[1], countryTransDataWork);
        if (!added)
            engine::Log::Warning(engine::TextReader::Where(kSheetPath, i), ": the text \"", para[1],
                                 "\" is listed twice; the first row stays");
    }
    transStartF = true;
    countryTransDataWork = CountryTransData{};
}

int TranslattionManeger::CurrentCountry() {
    // Another component may ask before this one's Start has found the hub.
    if (!gameMasterScript) {
        gameMasterObj = engine::Find("GameMaster");
        gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    }
    return gameMasterScript ? gameMasterScript->country : 0;
}

void TranslattionManeger::Lookup(const std::string& jp, bool japaneseForEnglish) {
    country = CurrentCountry();
    if (japaneseForEnglish && country == 0) country = 1;
    const auto it = allCountryTransDataDictionary.find(jp);
    if (it == allCountryTransDataDictionary.end()) {
        work = kMissingPrefix + jp;
    } else {
        countryTransDataWork = it->second;
        switch (country) {
            case 0: work = countryTransDataWork.EN; break;
            case 1: work = countryTransDataWork.JP; break;
            case 2: work = countryTransDataWork.KOR; break;
            case 3: work = countryTransDataWork.CHN; break;
            case 4: work = countryTransDataWork.CHNH; break;
            // An unknown language shows the source text rather than whatever the
            // previous lookup happened to leave behind.
            default: work = jp; break;
        }
    }
    transAns = work;
}

engine::Routine TranslattionManeger::FlagWaitRTNLocal(std::string jp) {
    while (!transStartF) co_await engine::NextFrame();
    Lookup(jp, false);
}

engine::Routine TranslattionManeger::FlagWaitRTN(std::string jp) {
    while (!transStartF) co_await engine::NextFrame();
    Lookup(jp, true);
}

std::string TranslattionManeger::TranslationMessageToLocal(std::string jp) {
    // Once the table is ready the waiting lookup is a single step; skip the routine.
    if (transStartF) Lookup(jp, false);
    else StartRoutine(FlagWaitRTNLocal(std::move(jp)));
    return transAns;
}

std::string TranslattionManeger::TranslationMessageToLocalDouble(std::string jp) {
    if (transStartF) Lookup(jp, true);
    else StartRoutine(FlagWaitRTN(std::move(jp)));
    return transAns;
}

std::string TranslattionManeger::TranslationMessageToEng(std::string jp) {
    const auto it = allCountryTransDataDictionary.find(jp);
    if (it == allCountryTransDataDictionary.end()) return kMissingPrefix + jp;
    countryTransDataWork = it->second;
    return countryTransDataWork.EN;
}
