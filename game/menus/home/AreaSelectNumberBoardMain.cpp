/*
 * Puts an area board's fields on its child texts, check mark and lock plate. AreaSelectContentMain
 * sets areaNumber, clearText and StageLockText first and then calls Show; a field changed later
 * appears only after another Show.
 */
#include "game/menus/home/AreaSelectNumberBoardMain.h"

#include "engine/core/GameObject.h"
#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER(AreaSelectNumberBoardMain) {}

namespace {
template <typename T>
T* ChildComponent(engine::Transform* t, const char* name) {
    engine::Transform* c = t->Find(name);
    return c ? c->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void AreaSelectNumberBoardMain::Show() {
    engine::Transform* t = transform();
    // Each child is looked up until it is found and then kept, so Show can be called again
    // cheaply. One that is missing is passed over below.
    if (!areaNumberTXT) areaNumberTXT = ChildComponent<engine::Text>(t, "AreaNumberText");
    if (!clearTextBox) clearTextBox = ChildComponent<engine::Text>(t, "ClearText");
    if (!checkMarkImage) checkMarkImage = ChildComponent<engine::Image>(t, "CheckMarkImage");
    if (!StageLockGroupe) StageLockGroupe = ChildComponent<engine::CanvasGroup>(t, "StageLock");
    if (!StageLockTextObj) StageLockTextObj = ChildComponent<engine::Text>(t, "StageLockText");
    if (engine::Text* text = areaNumberTXT.Get()) text->SetText(std::to_string(areaNumber));
    if (engine::Text* text = clearTextBox.Get()) text->SetText(clearText);
    // The texts double as the state: an empty clearText hides the check mark, and an empty
    // StageLockText makes the lock plate transparent.
    if (engine::Image* mark = checkMarkImage.Get()) mark->SetEnabled(!clearText.empty());
    if (engine::CanvasGroup* lock = StageLockGroupe.Get()) lock->alpha = StageLockText.empty() ? 0.0f : 1.0f;
    if (engine::Text* text = StageLockTextObj.Get()) text->SetText(StageLockText);
}
