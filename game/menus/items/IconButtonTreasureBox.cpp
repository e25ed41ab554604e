/*
 * Builds the small item lists and handles presses on their icons. ListBuild creates the buttons,
 * gives each its item and owner, selects the first and then runs IconInit on all of them. IconInit
 * fetches the hub, save and audio references that a later IconButtonPush relies on. The selection
 * itself is held in GameMaster, as the previewed item id and the pushed button.
 */
#include "game/menus/items/IconButtonTreasureBox.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/items/GameOverContinueItemSelectMenu.h"
#include "game/menus/items/TreasureBoxItemListSelectMenu.h"

ENGINE_REGISTER(IconButtonTreasureBox) {
    r.Field("itemID", &IconButtonTreasureBox::itemID);
    r.Field("iconImage", &IconButtonTreasureBox::iconImagePath);
    r.Method("IconInit", &IconButtonTreasureBox::IconInit);
    r.Method("IcomButtonPress", &IconButtonTreasureBox::IcomButtonPress);
    r.Method("IconButtonPush", &IconButtonTreasureBox::IconButtonPush);
}

engine::Image* IconButtonTreasureBox::ButtonImage() { return gameObject()->GetComponent<engine::Image>(); }

// Until this has run the button has no hub or audio, so a press would only change colours.
void IconButtonTreasureBox::IconInit() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    if (GameMaster* hub = gameMasterScript.Get()) {
        saveManegerScript = hub->saveManegerScript;
        audioManegerScript = hub->audioManegerScript;
    }
    zeroWork = {0, 0, 0};
    if (engine::Image* icon = engine::ObjectPath::Lazy(this, iconImage, iconImagePath)) icon->SetSprite(iconImageData);
}

void IconButtonTreasureBox::IcomButtonPress() {
    if (engine::Image* image = ButtonImage()) image->SetColor(pressColor);
}

void IconButtonTreasureBox::IconButtonPush() {
    GameMaster* hub = gameMasterScript.Get();
    if (hub) hub->itemPreviewNumberNow = itemID;
    // Whichever owner is set whitens its previously pressed image. This must come before
    // IcomButtonPress, or pressing the same button again would end with it white.
    if (GameOverContinueItemSelectMenu* list = GameOverContinueItemSelectMenuScript.Get())
        list->PressButtonImageSet(ButtonImage());
    if (TreasureBoxItemListSelectMenu* list = TreasureBoxItemListSelectMenuScript.Get())
        list->PressButtonImageSet(ButtonImage());
    IcomButtonPress();
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("Pickup&Clicks13 - Mono", zeroWork);
    if (hub) hub->pushButtonObj = gameObject();
}

engine::Image* IconButtonTreasureBox::ListBuild(engine::World& world, const engine::Template& tpl,
                                                engine::Transform* content, const std::vector<int>& ids,
                                                GameMaster* hub,
                                                const std::function<void(IconButtonTreasureBox&)>& own) {
    // Without item data the buttons are still made, but with an empty icon path.
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    std::vector<engine::Ref<IconButtonTreasureBox>> made;
    for (const int id : ids) {
        engine::GameObject* o = tpl.Instantiate(world, content);
        IconButtonTreasureBox* button = o ? o->GetComponent<IconButtonTreasureBox>() : nullptr;
        if (!button) continue;
        button->itemID = id;
        button->iconImageData = items ? items->Item2dIconGet(id) : std::string();
        // The owner is set before IconInit and before any press can reach the button.
        own(*button);
        made.emplace_back(button);
    }
    engine::Image* first = nullptr;
    // The first button actually made is selected, not the first id: if ids are 7 and 9 and no
    // button component is found for 7, item 9 is previewed. With no buttons the hub's previewed
    // item stays as it was.
    if (!made.empty())
        if (IconButtonTreasureBox* b = made.front().Get()) {
            first = b->ButtonImage();
            if (hub) hub->itemPreviewNumberNow = b->itemID;
            b->IcomButtonPress();
        }
    // Runs last, when itemID and iconImageData are filled in, because IconInit passes the icon
    // path to the image.
    for (auto& ref : made)
        if (IconButtonTreasureBox* b = ref.Get()) b->IconInit();
    return first;
}
