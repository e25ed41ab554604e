/*
 * Fills the exchange's grid with one icon per item of the open tab and keeps the hub informed of
 * the tab and the selected item. Start resolves the widgets and, after a short wait,
 * InitTagSetting opens the first tab. Every tab change runs through TabPush, which clears the
 * selection and the old icons, gathers the new ids with ListFill and creates their buttons with
 * IconsBuild. The first icon is selected at once; later presses are noticed in Update, by
 * comparing the hub's pushed button with the one remembered here.
 */
#include "game/menus/items/ExchangesItemListSelectMenu.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(ExchangesItemListSelectMenu) {
    r.Field("tagName", &ExchangesItemListSelectMenu::tagNamePath);
    r.Field("tagNameEN", &ExchangesItemListSelectMenu::tagNameENPath);
    r.Field("contentObject", &ExchangesItemListSelectMenu::contentObjectPath);
    r.Field("tagButton", &ExchangesItemListSelectMenu::tagButtonPaths);
    r.Method("ExchangesSCtoItem", &ExchangesItemListSelectMenu::ExchangesSCtoItem);
    r.Method("ExchangesItemToSC", &ExchangesItemListSelectMenu::ExchangesItemToSC);
    r.Method("InitTagSetting", &ExchangesItemListSelectMenu::InitTagSetting);
}

namespace {
// The entries of kTabs are indexed by tab number, so their order has to follow kBuyTab and
// kSellTab.
struct TabInfo {
    const char* title;
    const char* titleEN;
};
constexpr std::array<TabInfo, 2> kTabs{{{"アイテム購入", "Item purchase"}, {"アイテム売却", "Item selling"}}};
// One category and subcategory to list. ownedOnly selects which of the item manager's two list
// calls ListFill uses for it.
struct Source {
    int main;
    int sub;
    bool ownedOnly;
};
// The order of the entries is the order of the icons in the grid. The lists are static, so the
// returned reference stays valid after the call.
const std::vector<Source>& TabSources(int tab) {
    static const std::vector<Source> buy{{2, 1, false}, {2, 2, false}, {2, 3, false}, {3, 0, false}, {2, 4, false}};
    static const std::vector<Source> sell{{2, 1, true}, {2, 2, true}, {2, 3, true}, {3, 0, false}, {2, 4, true}};
    return tab == ExchangesItemListSelectMenu::kSellTab ? sell : buy;
}
}  // namespace

void ExchangesItemListSelectMenu::Start() {
    pressButtonBack = nullptr;
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (hub) {
        hub->DiscardButtonFlag = false;
        hub->itemMenuSelectTag = kBuyTab;
        ItemManegerScript = hub->ItemManegerScript;
    }
    // The icon is the small item lists' button; until its template is among the
    // assets the grid stays empty rather than logging a missing template.
    if (engine::Resources::Get().Exists(kIconTemplate, engine::Resources::Kind::Template))
        contensButtonObj = engine::Template::Load(kIconTemplate);
    // No tab is numbered -1, so the first TabPush gets past its check for the tab already open.
    setTagNumber = -1;
    if (hub) hub->itemPreviewNumberNow = -1;
    // These calls are made for their effect on the Refs: TabPush and IconsBuild read them with Get
    // alone and never resolve the paths themselves.
    engine::ObjectPath::Lazy(this, tagName, tagNamePath);
    engine::ObjectPath::Lazy(this, tagNameEN, tagNameENPath);
    engine::ObjectPath::Lazy(this, contentObject, contentObjectPath);
    tagButton.resize(tagButtonPaths.size());
    engine::Ref<ExchangesItemListSelectMenu> self = this;
    // The position in the list decides the tab: button 0 buys and button 1 sells, and any further
    // button would do nothing. A path that finds no button leaves an empty entry, which TabPush
    // skips when it colours them.
    for (size_t i = 0; i < tagButtonPaths.size(); ++i)
        if (engine::Button* b = engine::ObjectPath::Lazy(this, tagButton[i], tagButtonPaths[i]))
            b->onClick.AddListener([self, i] {
                if (ExchangesItemListSelectMenu* list = self.Get()) {
                    if (i == 0) list->ExchangesSCtoItem();
                    else if (i == 1) list->ExchangesItemToSC();
                }
            });
    if (hub) hub->setCounter = 0;
    StartRoutine(InitAfter(0.2f));
}

engine::Routine ExchangesItemListSelectMenu::InitAfter(float seconds) {
    co_await engine::Wait(seconds);
    InitTagSetting();
}

// The tab is read from the hub when the wait is over, not when the menu started, so a change made
// meanwhile is respected. If a tab button was already pressed during the wait, that tab is open
// and TabPush returns at once. The flag keeps this opening free of the click sound.
void ExchangesItemListSelectMenu::InitTagSetting() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    initFlag = true;
    if (hub && hub->itemMenuSelectTag == kSellTab) ExchangesItemToSC();
    else ExchangesSCtoItem();
    initFlag = false;
}

void ExchangesItemListSelectMenu::ExchangesSCtoItem() { TabPush(kBuyTab); }
void ExchangesItemListSelectMenu::ExchangesItemToSC() { TabPush(kSellTab); }

// Pressing the open tab again does nothing, so its icons and selection stay. Otherwise the
// selection is set to -1 before the rebuild; if the new tab turns out empty it stays there, and
// the count board takes that as nothing selected.
void ExchangesItemListSelectMenu::TabPush(int tab) {
    if (setTagNumber == tab) return;
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (hub) hub->itemPreviewNumberNow = -1;
    if (!initFlag) ItemMenuCommon::Sound(hub, ItemMenuCommon::kClickSound);
    for (size_t i = 0; i < tagButton.size(); ++i)
        if (engine::Button* b = tagButton[i].Get()) {
            engine::ColorBlock cb = b->colors();
            // Normal and highlighted share one colour, so the open tab stays recognisable while
            // the pointer is over a button.
            cb.normalColor = cb.highlightedColor = static_cast<int>(i) == tab ? workColor : workColor2;
            b->SetColors(cb);
        }
    if (hub) hub->itemMenuSelectTag = tab;
    // Detaching empties the content right away, whenever the destruction takes effect. Icons() and
    // the parent check in Update then meet only the icons built below.
    if (engine::GameObject* content = contentObject.Get()) {
        for (engine::Transform* child : content->transform()->Children()) engine::Destroy(child->gameObject());
        content->transform()->DetachChildren();
    }
    setTagNumber = tab;
    if (engine::Text* t = tagName.Get())
        t->SetText(ItemMenuCommon::TranslateDouble(hub, kTabs[static_cast<size_t>(tab)].title));
    if (engine::Text* t = tagNameEN.Get()) t->SetText(kTabs[static_cast<size_t>(tab)].titleEN);
    ListFill(tab);
    IconsBuild();
}

// The list is cleared before the manager is checked, so without an item manager the tab ends up
// empty instead of keeping the ids of the previous one.
void ExchangesItemListSelectMenu::ListFill(int tab) {
    itemIDtagList.clear();
    ItemManeger* items = ItemManegerScript.Get();
    if (!items) return;
    for (const Source& s : TabSources(tab)) {
        itemIDwork = s.ownedOnly ? items->GetItemListFromItemCategoryPeace(s.main, s.sub)
                                 : items->GetItemListFromItemCategory(s.main, s.sub);
        itemIDtagList.insert(itemIDtagList.end(), itemIDwork.begin(), itemIDwork.end());
    }
}

void ExchangesItemListSelectMenu::IconsBuild() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    ItemManeger* items = ItemManegerScript.Get();
    engine::GameObject* content = contentObject.Get();
    if (!contensButtonObj || !content || !hub) return;
    for (size_t i = 0; i < itemIDtagList.size(); ++i) {
        engine::GameObject* o = contensButtonObj->Instantiate(world(), content->transform());
        if (!o) continue;
        const int id = itemIDtagList[i];
        // The icon is the small lists' own button; it is told its item through its
        // template field and its start call, and draws the item's icon.
        const nlohmann::json idValue = id;
        std::string error;
        // Each component is asked for an itemID field and those without one are passed over, so
        // this code needs no knowledge of the icon's class. It has to come before IconInit, so
        // that the id is in place when that message arrives.
        for (const auto& c : o->components())
            if (const engine::FieldReader* f = engine::TypeRegistry::Get().FindField(*c, "itemID"))
                (*f)(*c, idValue, error);
        o->SendMessage("IconInit");
        if (engine::Transform* t = o->transform()->Find("Icon"))
            if (engine::Image* img = t->gameObject()->GetComponent<engine::Image>())
                img->SetSprite(items ? items->Item2dIconGet(id) : std::string());
        // The first icon is selected as if pressed, with the hub's item and categories set before
        // the press message goes out. Recording it in pressed_ as well keeps Update from treating
        // it as a new press.
        if (i == 0) {
            hub->setCounter = 0;
            hub->itemPreviewNumberNow = id;
            if (items) {
                hub->itemMainCategory = items->GetItemmainCategoryFromItemID(id);
                hub->itemSubCategory = items->GetItemmainSubCategoryFromItemID(id);
            }
            o->SendMessage("IcomButtonPress");
            hub->pushButtonObj = o;
            pressed_ = o;
            pressButtonBack = o->GetComponent<engine::Image>();
        }
    }
}

void ExchangesItemListSelectMenu::Update() {
    // A press of one of the icons makes it the hub's pushed button: the icon
    // pressed before turns white again.
    GameMaster* hub = gameMasterScript.Get();
    engine::GameObject* pushed = hub ? hub->pushButtonObj.Get() : nullptr;
    if (!pushed || pushed == pressed_.Get()) return;
    engine::GameObject* content = contentObject.Get();
    // The hub's pushed button can belong to another list. Only a direct child of this grid's
    // content counts as a press here.
    if (!content || pushed->transform()->Parent() != content->transform()) return;
    pressed_ = pushed;
    PressButtonImageSet(pushed->GetComponent<engine::Image>());
}

// The old image is whitened without comparing it to the new one. Update calls this only when the
// pushed object has changed, so the icon just pressed does not lose its colour. A null image is
// accepted and simply leaves nothing to whiten next time.
void ExchangesItemListSelectMenu::PressButtonImageSet(engine::Image* image) {
    if (engine::Image* old = pressButtonBack.Get()) old->SetColor(ItemMenuCommon::kWhite);
    pressButtonBack = image;
}

std::vector<engine::GameObject*> ExchangesItemListSelectMenu::Icons() const {
    std::vector<engine::GameObject*> out;
    if (engine::GameObject* content = contentObject.Get())
        for (engine::Transform* child : content->transform()->Children()) out.push_back(child->gameObject());
    return out;
}
