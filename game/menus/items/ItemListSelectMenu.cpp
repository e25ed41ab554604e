/*
 * Fills the item menu with icons for the open tag, keeps the selection in GameMaster and removes
 * discarded items. A tag push clears the old icons, collects the item ids, builds one IconButton
 * per id and selects the remembered position again. DiscardButtonPush only raises a flag;
 * ItemDiscardMenu shows its board and calls back ItemDustFixButtonPush, which changes the save
 * data and redraws one frame later. setTagNumber is the tag on screen, with -1 meaning none, and
 * must be reset to -1 to rebuild a tag through its push method.
 */
#include "game/menus/items/ItemListSelectMenu.h"

#include <array>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/IconButton.h"
#include "game/menus/items/ItemMenuCommon.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(ItemListSelectMenu) {
    r.Field("tagName", &ItemListSelectMenu::tagNamePath);
    r.Field("tagNameEN", &ItemListSelectMenu::tagNameENPath);
    r.Field("contentObject", &ItemListSelectMenu::contentObjectPath);
    r.Field("tagButton", &ItemListSelectMenu::tagButtonPaths);
    r.Field("workColor", &ItemListSelectMenu::workColor);
    r.Field("workColor2", &ItemListSelectMenu::workColor2);
    r.Method("AllPush", &ItemListSelectMenu::AllPush);
    r.Method("EquipmentWeaponPush", &ItemListSelectMenu::EquipmentWeaponPush);
    r.Method("EquipmentArmorPush", &ItemListSelectMenu::EquipmentArmorPush);
    r.Method("EventGearPush", &ItemListSelectMenu::EventGearPush);
    r.Method("PosionPush", &ItemListSelectMenu::PosionPush);
    r.Method("RunePush", &ItemListSelectMenu::RunePush);
    r.Method("CrystalPush", &ItemListSelectMenu::CrystalPush);
    r.Method("GearEquipChangeButton", &ItemListSelectMenu::GearEquipChangeButton);
    r.Method("InitTagSetting", &ItemListSelectMenu::InitTagSetting);
    r.Method("ReDrawWait", &ItemListSelectMenu::ReDrawWait);
    r.Method("DiscardButtonPush", &ItemListSelectMenu::DiscardButtonPush);
    r.Method("DiscardStart", &ItemListSelectMenu::DiscardStart);
    r.Method("DicardErrMessage", &ItemListSelectMenu::DicardErrMessage);
    r.Method("ItemDustFixButtonPush", &ItemListSelectMenu::ItemDustFixButtonPush);
}

namespace {

struct TagInfo {
    const char* title;    // translation key
    const char* titleEN;  // the English label beside it
};
// The index is the tag number, so the order must match TagCategories, the tag buttons and the
// switch in InitTagSetting.
constexpr std::array<TagInfo, ItemListSelectMenu::kTagCount> kTags{{
    {"所持ボックス", "Inventory box"},
    {"武器", "Weapon"},
    {"アーマー", "Armor"},
    {"ギア", "Gear"},
    {"ポーション", "Potion"},
    {"ルーン", "Rune"},
    {"結晶", "Crystal"},
}};

// Owned items of these (main, sub) categories, in this order, for the tags built from the sheet.
using Cats = std::vector<std::pair<int, int>>;
// The rows for tags 1 and 2 are empty because ListFill takes weapons and armour from the save
// data. The index is not checked here: callers must pass 0 to kTagCount - 1.
const Cats& TagCategories(int tag) {
    static const std::array<Cats, ItemListSelectMenu::kTagCount> table{{
        {{0, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 0}, {6, 0}, {7, 0}, {7, 1}, {4, 0}, {9, 0}},
        {},
        {},
        {{8, 0}, {8, 1}, {8, 2}, {8, 3}},
        {{2, 0}, {2, 1}, {2, 2}, {2, 3}},
        {{6, 0}},
        {{7, 0}},
    }};
    return table[static_cast<size_t>(tag)];
}

constexpr int kWeaponTag = 1;
constexpr int kArmorTag = 2;
constexpr int kGearTag = 3;
constexpr int kWorldRuneItemID = 23;

}  // namespace

GameMaster* ItemListSelectMenu::Hub() { return ItemMenuCommon::Hub(gameMasterScript); }

void ItemListSelectMenu::Start() {
    pressButtonBack = nullptr;
    GameMaster* hub = Hub();
    if (hub) {
        // Drops a request left over from before, which would otherwise open the discard board at
        // once.
        hub->DiscardButtonFlag = false;
        // ItemDiscardMenu reaches this list through the hub when a discard is confirmed.
        hub->itemListSelectMenuScript = this;
        saveManegerScript = hub->saveManegerScript;
        ItemManegerScript = hub->ItemManegerScript;
    }
    contensButtonObj = engine::Template::Load(kIconTemplate);
    // -1 matches no tag, so the first push gets past its "already open" test.
    setTagNumber = -1;
    if (hub) hub->itemPreviewNumberNow = -1;
    Resolve();
    // The first list is built 0.2 seconds later; until then no tag is open and nothing is
    // selected.
    StartRoutine(InitAfter(0.2f));
}

void ItemListSelectMenu::Resolve() {
    engine::ObjectPath::Lazy(this, tagName, tagNamePath);
    engine::ObjectPath::Lazy(this, tagNameEN, tagNameENPath);
    engine::ObjectPath::Lazy(this, contentObject, contentObjectPath);
    // One reference per path, in the same order, since TagColourSet uses the index as the tag
    // number. The list only grows, so references already found are kept.
    if (tagButton.size() < tagButtonPaths.size()) tagButton.resize(tagButtonPaths.size());
    for (size_t i = 0; i < tagButtonPaths.size(); ++i) engine::ObjectPath::Lazy(this, tagButton[i], tagButtonPaths[i]);
}

engine::Routine ItemListSelectMenu::InitAfter(float seconds) {
    co_await engine::Wait(seconds);
    InitTagSetting();
}

void ItemListSelectMenu::InitTagSetting() {
    GameMaster* hub = Hub();
    int tag = hub ? hub->itemMenuSelectTag : 0;
    // A tag outside the table opens the all tag: with 7 tags, a stored 7 becomes 0.
    if (tag < 0 || tag >= kTagCount) tag = 0;
    // Mutes the click sound in TagColourSet, as this tag change does not come from a press. It
    // must be cleared afterwards or later presses would be silent too.
    initFlag = true;
    switch (tag) {
        case 1: EquipmentWeaponPush(); break;
        case 2: EquipmentArmorPush(); break;
        case 3: EventGearPush(); break;
        case 4: PosionPush(); break;
        case 5: RunePush(); break;
        case 6: CrystalPush(); break;
        default: AllPush(); break;
    }
    initFlag = false;
}

// Rebuilds the tag the hub remembers. Without the reset to -1 the push method would see the tag as
// already open and return.
engine::Routine ItemListSelectMenu::ReDrawWait() {
    co_await engine::NextFrame();
    setTagNumber = -1;
    InitTagSetting();
}

void ItemListSelectMenu::AllPush() {
    if (setTagNumber == 0) return;
    // The selection is cleared before IconsBuild, which may set it again through Preselect;
    // clearing it later would undo that.
    if (GameMaster* hub = Hub()) hub->itemPreviewNumberNow = -1;
    TagColourSet(0);
    IconsDestroy();
    setTagNumber = 0;
    TitleSet(0);
    ListFill(0);
    IconsBuild();
}

void ItemListSelectMenu::EquipmentWeaponPush() { TagPush(1); }
void ItemListSelectMenu::EquipmentArmorPush() { TagPush(2); }
void ItemListSelectMenu::EventGearPush() { TagPush(3); }
void ItemListSelectMenu::PosionPush() { TagPush(4); }
void ItemListSelectMenu::RunePush() { TagPush(5); }
void ItemListSelectMenu::CrystalPush() { TagPush(6); }

// The steps depend on each other: old icons go before new ones are added, and IconsBuild reads
// both setTagNumber and the ids gathered by ListFill. Potions, runes and crystals have no
// remembered position, so they open with nothing selected.
void ItemListSelectMenu::TagPush(int tag) {
    if (setTagNumber == tag) return;
    if (GameMaster* hub = Hub()) hub->itemPreviewNumberNow = -1;
    IconsDestroy();
    TagColourSet(tag);
    setTagNumber = tag;
    TitleSet(tag);
    ListFill(tag);
    IconsBuild();
}

// Has no "already open" test, unlike the tag pushes, so it rebuilds the gear icons and their
// equipped marks even while the gear tag is showing.
void ItemListSelectMenu::GearEquipChangeButton() {
    IconsDestroy();
    TagColourSet(kGearTag);
    setTagNumber = kGearTag;
    TitleSet(kGearTag);
    ListFill(kGearTag);
    IconsBuild();
}

void ItemListSelectMenu::TagColourSet(int tag) {
    GameMaster* hub = Hub();
    if (!initFlag) ItemMenuCommon::Sound(hub, ItemMenuCommon::kClickSound);
    Resolve();
    for (size_t i = 0; i < tagButton.size(); ++i) {
        engine::Button* b = tagButton[i].Get();
        if (!b) continue;
        engine::ColorBlock cb = b->colors();
        // The open tag gets workColor and the rest workColor2. Normal and highlighted share the
        // colour, so highlighting a button does not make it look like another state.
        const engine::Color c = static_cast<int>(i) == tag ? workColor : workColor2;
        cb.normalColor = c;
        cb.highlightedColor = c;
        b->SetColors(cb);
    }
    // InitTagSetting reopens this tag, and ItemDiscardMenu reads it to limit the discard count.
    if (hub) hub->itemMenuSelectTag = tag;
}

void ItemListSelectMenu::IconsDestroy() {
    engine::GameObject* content = contentObject.Get();
    if (!content) return;
    for (engine::Transform* child : content->transform()->Children()) engine::Destroy(child->gameObject());
    // Destruction lands at the end of the frame: the old icons leave the parent now,
    // so a rebuild in the same frame lists only the new ones.
    content->transform()->DetachChildren();
}

void ItemListSelectMenu::TitleSet(int tag) {
    const TagInfo& info = kTags[static_cast<size_t>(tag)];
    if (engine::Text* t = tagName.Get()) t->SetText(ItemMenuCommon::TranslateDouble(Hub(), info.title));
    if (engine::Text* t = tagNameEN.Get()) t->SetText(info.titleEN);
}

// Collects the ids in display order; an id's index becomes its icon's setCounter.
void ItemListSelectMenu::ListFill(int tag) {
    itemIDtagList.clear();
    ItemManeger* items = ItemManegerScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    // These lists follow the save data entry for entry, so an icon's position can be compared with
    // the equipped position and used to erase the entry. Sorting or filtering here would break
    // both.
    if (tag == kWeaponTag || tag == kArmorTag) {
        if (save)
            itemIDwork = tag == kWeaponTag ? save->GetItemListWeaponEquipList() : save->GetItemListArmorEquipList();
        itemIDtagList = itemIDwork;
        return;
    }
    if (!items) return;
    // Results are appended category by category: if (2, 0) gives 10 and 11 and (2, 1) gives 14,
    // the potion list starts 10, 11, 14.
    for (const auto& [main, sub] : TagCategories(tag)) {
        itemIDwork = items->GetItemListFromItemCategoryPeace(main, sub);
        itemIDtagList.insert(itemIDtagList.end(), itemIDwork.begin(), itemIDwork.end());
    }
}

void ItemListSelectMenu::IconsBuild() {
    GameMaster* hub = Hub();
    ItemManeger* items = ItemManegerScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    engine::GameObject* content = contentObject.Get();
    if (!contensButtonObj || !content || !hub) return;
    for (size_t i = 0; i < itemIDtagList.size(); ++i) {
        engine::GameObject* o = contensButtonObj->Instantiate(world(), content->transform());
        IconButton* icon = o ? o->GetComponent<IconButton>() : nullptr;
        if (!icon) {
            engine::Log::Warning(kIconTemplate, ": no IconButton on the icon");
            continue;
        }
        const int id = itemIDtagList[i];
        // The position comes from the id list and not from the number of icons made, so it still
        // matches the saved entry if an earlier icon was skipped.
        const int pos = static_cast<int>(i);
        icon->itemID = id;
        if (items) {
            icon->itemMainCategory = items->GetItemmainCategoryFromItemID(id);
            icon->itemSubCategory = items->GetItemmainSubCategoryFromItemID(id);
            icon->iconImageData = items->Item2dIconGet(id);
        }
        icon->ItemListSelectMenuScript = this;
        icon->setCounter = pos;
        icon->gameMasterScript = hub;
        switch (setTagNumber) {
            case 0:
                if (pos == hub->itemTagPushNumber) Preselect(icon);
                break;
            case kWeaponTag:
                // The flag is set before Preselect, which copies it to the hub; in the other order
                // an equipped entry would be selected as not equipped.
                if (save && pos == save->weaponEquipNumber) icon->equippedFlag = true;
                if (pos == hub->weaponTagPushNumber) Preselect(icon);
                break;
            case kArmorTag:
                if (save && pos == save->armorEquipNumber) icon->equippedFlag = true;
                if (pos == hub->armorTagPushNumber) Preselect(icon);
                break;
            case kGearTag:
                // Gear is matched by item id, whereas weapons and armour are matched by position.
                if (save && save->targetGearEquipCheck(id)) icon->equippedFlag = true;
                if (save && pos == save->gearTagPushNumber) Preselect(icon);
                break;
            default: break;
        }
        // Comes last because it turns iconImageData and equippedFlag into the visible sprite and
        // mark.
        icon->IconInit();
    }
}

// Selects an icon as a press would, but without the click sound and without storing a new
// remembered position.
void ItemListSelectMenu::Preselect(IconButton* icon) {
    GameMaster* hub = Hub();
    if (!hub) return;
    hub->setCounter = icon->setCounter;
    hub->itemPreviewNumberNow = icon->itemID;
    hub->itemMainCategory = icon->itemMainCategory;
    hub->itemSubCategory = icon->itemSubCategory;
    icon->IcomButtonPress();
    hub->equippedFlag = icon->equippedFlag;
    hub->pushButtonObj = icon->gameObject();
    // Set directly, with no image to whiten, because the icons of the previous build have already
    // been removed.
    pressButtonBack = icon->BackImage();
}

// Only resets the old image and remembers the new one; the caller tints the new image afterwards.
void ItemListSelectMenu::PressButtonImageSet(engine::Image* image) {
    if (engine::Image* old = pressButtonBack.Get()) old->SetColor(ItemMenuCommon::kWhite);
    pressButtonBack = image;
}

std::vector<IconButton*> ItemListSelectMenu::Icons() const {
    std::vector<IconButton*> out;
    if (engine::GameObject* content = contentObject.Get())
        for (engine::Transform* child : content->transform()->Children())
            if (IconButton* icon = child->gameObject()->GetComponent<IconButton>()) out.push_back(icon);
    return out;
}

// --- Discarding ------------------------------------------------------------------------------

void ItemListSelectMenu::DiscardButtonPush() {
    GameMaster* hub = Hub();
    SaveManeger* save = saveManegerScript.Get();
    // The button is offered only with an item selected; without one there is nothing to discard.
    if (!hub || !ItemMenuCommon::Selected(hub->itemPreviewNumberNow)) return;
    if (setTagNumber == kWeaponTag || setTagNumber == kArmorTag) {
        // Without save data this is -1, which no list position equals, so nothing counts as
        // equipped.
        const int equipped = !save ? -1 : setTagNumber == kWeaponTag ? save->weaponEquipNumber : save->armorEquipNumber;
        // Compares positions and not ids, so a second copy of the equipped weapon can still be
        // discarded.
        if (hub->setCounter == equipped) {
            DicardErrMessage();
            return;
        }
        DiscardStart();
    } else if (setTagNumber == 0) {
        DiscardStart();
    }
}

void ItemListSelectMenu::DiscardStart() {
    GameMaster* hub = Hub();
    ItemMenuCommon::Sound(hub, ItemMenuCommon::kClickSound);
    // ItemDiscardMenu::Update picks this up, opens its board and clears the flag.
    if (hub) hub->DiscardButtonFlag = true;
}

void ItemListSelectMenu::DicardErrMessage() {
    GameMaster* hub = Hub();
    ItemMenuCommon::Sound(hub, ItemMenuCommon::kRefuseSound);
    if (UIManeger* ui = hub ? hub->uiManegerScript.Get() : nullptr)
        ui->ShortMessageWindowSet("アイテムを捨てられません。", "装備中のアイテムは捨てることができません。");
}

void ItemListSelectMenu::ItemDustFixButtonPush(int count) {
    GameMaster* hub = Hub();
    SaveManeger* save = saveManegerScript.Get();
    if (!hub || !save) return;
    // Taken before anything is erased: with 5 entries and setCounter 4, 4 + 1 equals 5, so the
    // last entry is the one being discarded.
    const bool lastOfList = static_cast<int>(itemIDtagList.size()) == hub->setCounter + 1;
    switch (setTagNumber) {
        case kArmorTag:
            hub->itemPreviewNumberNow = -1;
            // Erases the one entry at this position; count plays no part for armour or weapons.
            save->EraseArmorEquipData(hub->setCounter);
            // The remembered position would point past the shortened list, so it steps back: from
            // 4 to 3 when the fifth of 5 entries goes. At 0 it stays.
            if (lastOfList && hub->armorTagPushNumber > 0) --hub->armorTagPushNumber;
            // Entries behind the erased one move up by one, so the equipped position follows:
            // erasing 1 while 3 is equipped makes it 2. An equipped entry before the erased one
            // keeps its position.
            if (hub->setCounter < save->armorEquipNumber) --save->armorEquipNumber;
            break;
        case kWeaponTag:
            hub->itemPreviewNumberNow = -1;
            save->EraseWeaponEquipData(hub->setCounter);
            if (lastOfList && hub->weaponTagPushNumber > 0) --hub->weaponTagPushNumber;
            // Keeps the same weapon equipped after the shift, as for armour above.
            if (hub->setCounter < save->weaponEquipNumber) --save->weaponEquipNumber;
            break;
        case 0: {
            // Read first, because the previewed id is reset to -1 further down.
            const int id = hub->itemPreviewNumberNow;
            // A count below one would stock units through the use.
            if (ItemManeger* items = ItemManegerScript.Get(); items && count > 0) items->ItemUse(id, count);
            // Discarding this item also clears the two award conditions tied to it in the save
            // data.
            if (id == kWorldRuneItemID) {
                save->AwardConditionFlagSet("ヴォルンホロウ世界のルーン", false);
                save->AwardConditionFlagSet("裏世界世界のルーン", false);
            }
            hub->itemPreviewNumberNow = -1;
            if (lastOfList && hub->itemTagPushNumber > 0) --hub->itemTagPushNumber;
            break;
        }
        // Other tags change nothing, so they leave without a redraw.
        default: return;
    }
    // The redraw selects the remembered position again, which replaces the -1 set above if an icon
    // exists there.
    StartRoutine(ReDrawWait());
}
