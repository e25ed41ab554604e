/*
 * Fills the option texts of one weapon or armour entry. The template gives a path for each text,
 * and OptionBoardInit, which the owner calls with an entry number and a type, reads that entry's
 * option codes and levels from the save data. The option manager turns each code into a name and
 * descriptions, and the texts are found through their paths as they are written. Nothing is
 * refreshed by itself: a changed entry shows only after another call.
 */
#include "game/menus/items/OptionInformationBoard.h"

#include "engine/core/StrCat.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(OptionInformationBoard) {
    using B = OptionInformationBoard;
    // The template numbers its fields from 1 and the arrays from 0, so OptionName1 fills
    // namePath[0]. The index in each lambda must follow its field name, or a text lands in another
    // option's place.
    r.CustomField("OptionName1",
                  [](B& b, const nlohmann::json& j, std::string& e) { return engine::FromJson(j, b.namePath[0], e); });
    r.CustomField("OptionName2",
                  [](B& b, const nlohmann::json& j, std::string& e) { return engine::FromJson(j, b.namePath[1], e); });
    r.CustomField("OptionName3",
                  [](B& b, const nlohmann::json& j, std::string& e) { return engine::FromJson(j, b.namePath[2], e); });
    r.CustomField("OptionLvText1",
                  [](B& b, const nlohmann::json& j, std::string& e) { return engine::FromJson(j, b.levelPath[0], e); });
    r.CustomField("OptionLvText2",
                  [](B& b, const nlohmann::json& j, std::string& e) { return engine::FromJson(j, b.levelPath[1], e); });
    r.CustomField("OptionLvText3",
                  [](B& b, const nlohmann::json& j, std::string& e) { return engine::FromJson(j, b.levelPath[2], e); });
    r.CustomField("OptionLvDescractionText1", [](B& b, const nlohmann::json& j, std::string& e) {
        return engine::FromJson(j, b.levelDescriptionPath[0], e);
    });
    r.CustomField("OptionLvDescractionText2", [](B& b, const nlohmann::json& j, std::string& e) {
        return engine::FromJson(j, b.levelDescriptionPath[1], e);
    });
    r.CustomField("OptionLvDescractionText3", [](B& b, const nlohmann::json& j, std::string& e) {
        return engine::FromJson(j, b.levelDescriptionPath[2], e);
    });
    r.CustomField("OptionDescractionText1", [](B& b, const nlohmann::json& j, std::string& e) {
        return engine::FromJson(j, b.descriptionPath[0], e);
    });
    r.CustomField("OptionDescractionText2", [](B& b, const nlohmann::json& j, std::string& e) {
        return engine::FromJson(j, b.descriptionPath[1], e);
    });
    r.CustomField("OptionDescractionText3", [](B& b, const nlohmann::json& j, std::string& e) {
        return engine::FromJson(j, b.descriptionPath[2], e);
    });
}

void OptionInformationBoard::OptionBoardInit(int equipNumber, int typeFlag) {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    SaveManeger* save = hub ? hub->saveManegerScript.Get() : nullptr;
    EquipOptionManeger* options = hub ? hub->EquipOptionManegerScript.Get() : nullptr;
    // Without both managers the board returns early and keeps the texts it had.
    if (!save || !options) return;
    // Only 1 means a weapon; any other typeFlag reads the armour entry.
    const bool weapon = typeFlag == 1;
    optionName = weapon ? save->targetWeaponOptionID(equipNumber) : save->targetArmorOptionID(equipNumber);
    optionLevel = weapon ? save->targetWeaponOptionValue(equipNumber) : save->targetArmorOptionValue(equipNumber);
    // Stops at the shortest of the three lengths, so codes and levels are not read past their ends
    // when the save holds fewer than three options.
    for (size_t k = 0; k < kOptions && k < optionName.size() && k < optionLevel.size(); ++k) {
        const int code = optionName[k];
        const int level = optionLevel[k];
        if (engine::Text* t = engine::ObjectPath::Lazy(this, OptionName[k], namePath[k]))
            t->SetText(ItemMenuCommon::Translate(hub, options->GetEquipItemOptionName(code)));
        // Stored levels count from 0 and shown ones from 1: a stored 0 reads "Lv1".
        if (engine::Text* t = engine::ObjectPath::Lazy(this, OptionLvText[k], levelPath[k]))
            t->SetText(engine::StrCat("Lv", std::to_string(level + 1)));
        if (engine::Text* t = engine::ObjectPath::Lazy(this, OptionLvDescractionText[k], levelDescriptionPath[k])) {
            // The pieces made by Split are views into this string, so it has to stay alive as long
            // as they are used; splitting the call's temporary result directly would leave them
            // dangling.
            const std::string all = options->GetEquipItemOptionLvDescription(code);
            // One string holds the texts of all levels, parted by '$': from "a$b$c" a stored level
            // of 1 picks "b", and a stored level of 3 gives an empty text.
            const std::vector<std::string_view> steps = engine::TextUtil::Split(all, '$');
            // A level beyond the descriptions written shows none rather than another level's.
            t->SetText(level >= 0 && level < static_cast<int>(steps.size())
                           ? ItemMenuCommon::Translate(hub, std::string(steps[static_cast<size_t>(level)]))
                           : std::string());
        }
        if (engine::Text* t = engine::ObjectPath::Lazy(this, OptionDescractionText[k], descriptionPath[k]))
            t->SetText(options->GetEquipItemOptionDescription(code));
    }
}
