/*
 * Rebuilds a scrolled list of headers and text lines whenever GameMaster's selected world changes.
 * Start loads the templates and links and fills the box after a short delay; from then on Update
 * clears the old lines and calls Fill. setFlag is the gate between them: Fill closes it, and
 * ContentsToTop opens it again once the list has been moved back to its top. Fill also decides
 * from the save data and the inventory which of the two buttons is shown.
 */
#include "game/menus/home/BattleWorldSelectInformationBox.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(BattleWorldSelectInformationBox) {
    r.Field("worldLevelUpButton", &BattleWorldSelectInformationBox::worldLevelUpButtonPath);
    r.Field("worldLevelResetButton", &BattleWorldSelectInformationBox::worldLevelResetButtonPath);
    r.Field("contentsObj", &BattleWorldSelectInformationBox::contentsObjPath);
    r.Method("SystemMessageBoxInit", &BattleWorldSelectInformationBox::SystemMessageBoxInit);
}

namespace {
constexpr float kFirstFill = 0.3f;
constexpr float kBackToTop = 0.5f;
constexpr float kStateLines = 3;

template <typename T>
T* On(const char* name) {
    engine::GameObject* o = engine::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

// Closed from the start, so Update can't refill the box before the first delayed fill has run.
void BattleWorldSelectInformationBox::Awake() { setFlag = false; }

void BattleWorldSelectInformationBox::Start() {
    SystemMessageBoxHeaderElementObj = engine::Template::Load("UI/BattleWorldSelectInformationWindowHeaderElement");
    SystemMessageBoxTextElementObj = engine::Template::Load("UI/BattleWorldSelectInformationWindowTextElement");
    WorldRuneUseMessageObj = engine::Template::Load("UI/BattleWorldSelectInWorldRuneTextElement");
    WorldRuneUseButtonObj = engine::Template::Load("UI/BattleWorldSelectInWorldRuneUseItemElement");
    if (engine::Transform* t = transform()->Find(worldLevelUpButtonPath)) worldLevelUpButton = t->gameObject();
    if (engine::Transform* t = transform()->Find(worldLevelResetButtonPath)) worldLevelResetButton = t->gameObject();
    if (engine::Transform* t = transform()->Find(contentsObjPath)) contentsObj = engine::RectTransform::Of(t);
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = On<GameMaster>("GameMaster");
    saveManegerScript = On<SaveManeger>("SaveManeger");
    translattionManeger = On<TranslattionManeger>("TranslattionManeger");
    ItemManegerScript = On<ItemManeger>("ItemManeger");
    // Taken as already handled, because the delayed fill below shows the selection anyway.
    selectOld = SelectedWorld();
    StartRoutine(FillLater(kFirstFill));
}

int BattleWorldSelectInformationBox::SelectedWorld() const {
    const GameMaster* hub = gameMasterScript.Get();
    // The hub keeps the selection as a float; the cast drops any fraction. Without a hub world 0
    // counts as selected.
    return hub ? static_cast<int>(hub->selectWorldValue) : 0;
}

engine::Routine BattleWorldSelectInformationBox::FillLater(float seconds) {
    co_await engine::Wait(seconds);
    // Reads the selection after the wait, so the first fill shows the world selected by then.
    Fill(SelectedWorld());
}

void BattleWorldSelectInformationBox::Update() {
    const int w = SelectedWorld();
    // A change that arrives while the gate is closed isn't lost: selectOld stays behind, so the
    // first Update after the gate opens sees the difference.
    if (w == selectOld || !setFlag) return;
    selectOld = w;
    // Fill only adds lines, so the previous world's have to go first.
    if (engine::RectTransform* contents = contentsObj.Get())
        for (engine::Transform* child : contents->transform()->Children()) engine::Destroy(child->gameObject());
    Fill(w);
}

// Without the translation manager the Japanese text itself is shown.
std::string BattleWorldSelectInformationBox::T(const std::string& jp) {
    TranslattionManeger* tr = translattionManeger.Get();
    return tr ? tr->TranslationMessageToLocal(jp) : jp;
}

// Appends a copy of the given template to the contents and writes the text into its child "Text".
// A line without that child stays in the box and is logged.
void BattleWorldSelectInformationBox::AddLine(const TemplateRef& element, const std::string& text) {
    engine::RectTransform* contents = contentsObj.Get();
    if (!element || !contents) return;
    engine::GameObject* line = engine::Instantiate(*element, contents->transform());
    if (!line) return;
    // Remembered so that Fill can resize the state line right after adding it.
    obj = line;
    engine::Transform* label = line->transform()->Find("Text");
    if (auto* t = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr) t->SetText(text);
    else
        engine::Log::Warning("BattleWorldSelectInformationBox: the line \"", element->Path(),
                             "\" has no child \"Text\"");
}

void BattleWorldSelectInformationBox::ShowButton(engine::GameObject* button, bool shown) {
    // The button is null when its path wasn't found under this object.
    if (!button) return;
    work1 = shown ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0};
    button->transform()->SetLocalScale(work1);
    button->SetActive(shown);
}

void BattleWorldSelectInformationBox::Fill(int w) {
    setFlag = false;
    SaveManeger* save = saveManegerScript.Get();
    // Guards the lookups by world below. The gate opens again at once, as no ContentsToTop follows
    // to do it.
    if (!save || w < 0 || w >= save->selectWorldMaxCnt) {
        setFlag = true;
        return;
    }
    para.clear();
    const std::string worldLine = save->WorldInitDataGet(w);  // the fields below point into it
    for (std::string_view f : engine::TextUtil::Split(worldLine, ',')) para.emplace_back(f);
    const bool open = save->WorldConditionDataGet(w) != 0;
    const int level = save->WorldConditionLevelDataGet(w);

    AddLine(SystemMessageBoxHeaderElementObj, T("基本情報"));
    // Three lines in one text: state, level and opening item. The item is the fifth field of the
    // world line, and a shorter line leaves it blank.
    builder = engine::StrCat(T("ワールド状態"), ":", T(open ? "開放中" : "封印中"), "\n", T("レベル"), ":",
                             std::to_string(level), "\n", T("開放アイテム"), ":", T(para.size() > 4 ? para[4] : ""));
    AddLine(SystemMessageBoxTextElementObj, builder);
    // The state, level and opening item take three lines of the box.
    if (engine::GameObject* state = obj.Get()) {
        constexpr float kLineHeight = 50.0f;
        // 3 lines of 50 plus 28 make 178. It is set both on the layout element and on the
        // rectangle, each only where the line has one.
        const float height = kStateLines * kLineHeight + 28.0f;
        if (auto* layout = state->GetComponent<engine::LayoutElement>()) layout->preferredHeight = height;
        if (engine::RectTransform* r = engine::RectTransform::Of(state->transform()))
            r->SetSizeDelta({r->SizeDelta().x, height});
    }

    // A sealed world shows neither button.
    bool levelUp = false, reset = false;
    if (open) {
        ItemManeger* items = ItemManegerScript.Get();
        // The rune is looked up by name; -1 stands for no item manager, and a negative id never
        // reaches the inventory check.
        const int rune = items ? items->GetItemIDfromitemName(UIManeger::kWorldRuneItem) : -1;
        levelUp = items && rune >= 0 && items->InventoryItemCheck(rune) != 0;
        // A reset is offered only above the world's first level: with a first level of 10, level
        // 25 shows the button and level 10 hides it.
        reset = save->WorldInitLevelGet(w) < level;
    }
    ShowButton(worldLevelUpButton.Get(), levelUp);
    ShowButton(worldLevelResetButton.Get(), reset);

    AddLine(SystemMessageBoxHeaderElementObj, T("ダンジョンリスト"));
    const std::vector<std::string> towers = save->WorldToRowerDataGet(w);
    // The last entry isn't read, so a list of one gives no lines. Written as i + 1 < size()
    // because size() - 1 would wrap around on an empty list.
    for (size_t i = 0; i + 1 < towers.size(); ++i) {
        // A tower row is two comma lists joined by '/': the name is the second one's first field.
        const size_t slash = towers[i].find('/');
        // "a,b/c,d" leaves "c,d", so the name is "c". A row without a slash gives an empty string
        // and is skipped below.
        const std::string second = slash == std::string::npos ? std::string() : towers[i].substr(slash + 1);
        para2.clear();
        for (std::string_view f : engine::TextUtil::Split(second, ',')) para2.emplace_back(f);
        if (para2.empty() || para2[0].empty()) continue;
        AddLine(SystemMessageBoxTextElementObj, T(para2[0]));
    }
    // Leaves the gate closed until the routine ends, so Fill returns before the box accepts
    // another world.
    StartRoutine(ContentsToTop());
}

engine::Routine BattleWorldSelectInformationBox::ContentsToTop() {
    work1 = {0, 0, 0};
    // The lines were only just added; the wait comes before the move to the top.
    co_await engine::Wait(kBackToTop);
    if (engine::RectTransform* contents = contentsObj.Get()) contents->SetAnchoredPosition({0, 0});
    setFlag = true;
}

// Callable by its registered name: scrolls back to the top after the same delay without refilling
// the box.
void BattleWorldSelectInformationBox::SystemMessageBoxInit() { StartRoutine(ContentsToTop()); }
