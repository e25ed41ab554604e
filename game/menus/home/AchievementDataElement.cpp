/*
 * Start does all the work once: it looks up the text children by name, fills them from the save
 * manager for newAchievementIndex, and then, for an unearned entry with archiveFlag set, applies
 * the locked look. Index and flag must therefore be set before Start. The child names are a
 * contract with the template: a child that is not found leaves its reference null and its text is
 * skipped.
 */
#include "game/menus/home/AchievementDataElement.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/data/TextBoxToTranslation.h"

ENGINE_REGISTER(AchievementDataElement) { r.Field("archiveFlag", &AchievementDataElement::archiveFlag); }

namespace {
engine::Transform* Below(engine::Transform* root, const char* name) { return root->Find(name); }

engine::Text* TextBelow(engine::Transform* root, const char* name) {
    engine::Transform* t = Below(root, name);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void Show(engine::Ref<engine::Text>& text, const std::string& line) {
    if (engine::Text* t = text.Get()) t->SetText(line);
}
}  // namespace

void AchievementDataElement::Start() {
    AchievementRankName = TextBelow(transform(), "AchievementRankName");
    AchievementPointNum = TextBelow(transform(), "AchievementPointNum");
    AchievementNameText = TextBelow(transform(), "AchievementNameText");
    AchievementDescription = TextBelow(transform(), "AchievementDescription");
    AchievementrewardItemName = TextBelow(transform(), "AchievementrewardItemName");
    AchievementrewardItemNum = TextBelow(transform(), "AchievementrewardItemNum");
    if (engine::Transform* t = Below(transform(), "AchievementEngObj")) AchievementEngObj = t->gameObject();
    if (engine::Transform* t = Below(transform(), "AchievementJpObj")) AchievementJpObj = t->gameObject();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    SaveManeger* save = saveManegerScript.Get();
    // Without the manager the page keeps the template's texts.
    if (!save) return;
    const int i = newAchievementIndex;
    const auto local = [this](const std::string& jp) { return ManegerLinks::Translate(translattionManeger, jp); };
    Show(AchievementPointNum, std::to_string(save->NewAwardPointGet(i)));
    // Ranks 0 to 2 pick a name; one outside that range, such as 3 or -1, falls back to entry 0
    // instead of reading past the array.
    const int rank = save->TorophyRankCalc(i);
    Show(AchievementRankName, local(rankName[static_cast<size_t>(rank >= 0 && rank < 3 ? rank : 0)]));
    // The untranslated name is kept, because AwardConditionCheck below takes it as the key.
    const std::string key = save->NewAwardNameGet(i);
    Show(AchievementNameText, local(key));
    Show(AchievementDescription, local(save->NewAwardDescriptionGet(i)));
    Show(AchievementrewardItemName, local(save->NewAwardRewardItemNameGet(i)));
    Show(AchievementrewardItemNum, std::to_string(save->NewAwardRewardItemCountGet(i)));
    // With archiveFlag off the page is complete here, earned or not.
    if (!archiveFlag || save->AwardConditionCheck(key)) return;
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = kLockedAlpha;
    if (engine::GameObject* eng = AchievementEngObj.Get())
        if (auto* t = eng->GetComponent<engine::Text>()) {
            t->SetText(kLockedEnglish);
            t->SetColor(black);
        }
    if (engine::GameObject* jp = AchievementJpObj.Get()) {
        // Switched off before the label is set, so that the text written here is the one that
        // stays.
        if (auto* translation = jp->GetComponent<TextBoxToTranslation>()) translation->SetEnabled(false);
        if (auto* t = jp->GetComponent<engine::Text>()) {
            t->SetText(local(kLockedKey));
            t->SetColor(black);
        }
    }
}
