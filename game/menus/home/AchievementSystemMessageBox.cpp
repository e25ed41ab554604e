/*
 * Pages through the system message queue with a single text element whose text is replaced for
 * each page. Start looks up the parts, takes the queue's length and hides both buttons; after a
 * delay ShowRTN makes the element, sets the buttons and raises trophyViewStartFlag. The two button
 * handlers then move nowMessIndex, and IndexToBoard copies it to the board, where the page counter
 * and the trophy stand read it.
 */
#include "game/menus/home/AchievementSystemMessageBox.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/BlackBoard.h"
#include "game/fx/AudioManeger.h"
#include "game/ui/SystemMessageBox.h"
#include "game/ui/SystemMessageManeger.h"

ENGINE_REGISTER(AchievementSystemMessageBox) {
    r.Method("SystemMessageBoxInit", &AchievementSystemMessageBox::SystemMessageBoxInit);
    r.Method("MessageNextButton", &AchievementSystemMessageBox::MessageNextButton);
    r.Method("MessagePreviusButton", &AchievementSystemMessageBox::MessagePreviusButton);
    r.Method("MessageBoxMake", &AchievementSystemMessageBox::MessageBoxMake);
    r.Method("MessageBoxChange", &AchievementSystemMessageBox::MessageBoxChange);
    r.Method("ButtonScaleCheck", &AchievementSystemMessageBox::ButtonScaleCheck);
}

namespace {
constexpr const char* kPressSound = "Pickup&Clicks13 - Mono";
constexpr const char* kRefusedSound = "Pickup&Clicks20 - Mono";

BlackBoard* Board() {
    engine::GameObject* hub = engine::Find("GameMaster");
    return hub ? hub->GetComponent<BlackBoard>() : nullptr;
}

// The message at `index` of the queue, or "" outside it.
std::string Message(int index) {
    const SystemMessageManeger* queue = SystemMessageBox::FindQueue();
    if (!queue || index < 0 || static_cast<size_t>(index) >= queue->systemMessageText.size()) return {};
    return queue->systemMessageText[static_cast<size_t>(index)];
}

// The first text of `o`, its parents or its children.
engine::Text* FirstText(engine::GameObject* o) {
    if (!o) return nullptr;
    if (auto* t = o->GetComponent<engine::Text>()) return t;
    if (auto* t = o->GetComponentInParent<engine::Text>()) return t;
    return o->GetComponentInChildren<engine::Text>();
}
}  // namespace

void AchievementSystemMessageBox::Start() {
    SystemMessageBoxTextElementObj = engine::Template::Load("UI/AchievementSystemMessageBoxTextElement");
    contentsObj = SystemMessageBox::FindContents(*this, "Contents");
    // A missing child leaves both of its references empty, and the scale code later passes over
    // it.
    const auto button = [this](const char* name, engine::Ref<engine::GameObject>& obj, engine::Ref<engine::Button>& b) {
        if (engine::Transform* t = transform()->Find(name)) {
            obj = t->gameObject();
            b = t->gameObject()->GetComponent<engine::Button>();
        }
    };
    button("NextButton", NextButtonObj, NextButton);
    button("PreviusButton", PreviusButtonObj, PreviusButton);
    // The board's index and the pager's own start together at 0, so the counter and the trophy
    // agree with the first message.
    if (BlackBoard* b = Board()) b->newAchievementIndex = 0;
    nowMessIndex = 0;
    const SystemMessageManeger* queue = SystemMessageBox::FindQueue();
    // The length is taken here and not refreshed by the handlers: MessageNextButton stops at this
    // count even if the queue grows while the box is open.
    maxMessIndex = queue ? static_cast<int>(queue->systemMessageText.size()) : 0;
    // Scale zero keeps both buttons out of sight until ShowRTN has put up the first message;
    // ButtonScaleCheck then opens those that lead somewhere.
    for (engine::GameObject* o : {NextButtonObj.Get(), PreviusButtonObj.Get()})
        if (o) o->transform()->SetLocalScale(work1);
    SystemMessageBoxInit();
}

void AchievementSystemMessageBox::SystemMessageBoxInit() { StartRoutine(ShowRTN()); }

engine::Routine AchievementSystemMessageBox::ShowRTN() {
    co_await engine::Wait(kShowDelay);
    // The element has to exist before a page can change: until messageBox is set here,
    // MessageBoxChange does nothing.
    MessageBoxMake(nowMessIndex);
    ButtonScaleCheck();
    // The result box has no list to say it is built, so the trophy stand beside the
    // pager would wait for ever: the first message shown is the pager's "built".
    if (BlackBoard* b = Board()) b->trophyViewStartFlag = true;
    if (engine::GameObject* contents = contentsObj.Get())
        if (auto* rt = engine::RectTransform::Of(contents->transform())) rt->SetAnchoredPosition({0, 0});
}

// Makes a new element on each call and points messageObj and messageBox at it. Turning a page goes
// through MessageBoxChange instead, which reuses the element already there.
void AchievementSystemMessageBox::MessageBoxMake(int index) {
    if (!SystemMessageBoxTextElementObj) return;
    engine::GameObject* contents = contentsObj.Get();
    messageObj = engine::Instantiate(*SystemMessageBoxTextElementObj, contents ? contents->transform() : nullptr);
    messageBox = FirstText(messageObj.Get());
    MessageBoxChange(index);
}

void AchievementSystemMessageBox::MessageBoxChange(int index) {
    // An index outside the queue blanks the text, since Message returns an empty string for it.
    if (engine::Text* t = messageBox.Get()) t->SetText(Message(index));
}

void AchievementSystemMessageBox::Click(const char* sound) {
    engine::GameObject* o = engine::Find("AudioManeger");
    if (auto* audio = o ? o->GetComponent<AudioManeger>() : nullptr) audio->EnemySEPlay(sound, {0, 0, 0});
}

void AchievementSystemMessageBox::IndexToBoard() {
    // Runs after a refused press too; the index has not changed then, so the board just gets the
    // value it should already hold.
    if (BlackBoard* b = Board()) b->newAchievementIndex = nowMessIndex;
    ButtonScaleCheck();
}

void AchievementSystemMessageBox::MessageNextButton() {
    // Steps first and takes the step back if it went too far: with 3 messages, page 2 becomes 3, 3
    // < 3 fails and the index returns to 2. With an empty queue it returns to 0 the same way.
    ++nowMessIndex;
    if (nowMessIndex < maxMessIndex) {
        Click(kPressSound);
        MessageBoxChange(nowMessIndex);
    } else {
        Click(kRefusedSound);
        --nowMessIndex;
    }
    IndexToBoard();
}

void AchievementSystemMessageBox::MessagePreviusButton() {
    // Tests before moving, so the index does not drop below 0; on the first message only the
    // refusal sound plays.
    if (nowMessIndex > 0) {
        Click(kPressSound);
        --nowMessIndex;
        MessageBoxChange(nowMessIndex);
    } else {
        Click(kRefusedSound);
    }
    IndexToBoard();
}

// Matches each button to the limits the handlers keep. With 3 messages, page 0 shows only next,
// page 1 shows both and page 2 only previous; with one message or none, both stay at scale zero.
void AchievementSystemMessageBox::ButtonScaleCheck() {
    if (engine::GameObject* next = NextButtonObj.Get())
        next->transform()->SetLocalScale(nowMessIndex + 1 < maxMessIndex ? work2 : work1);
    if (engine::GameObject* prev = PreviusButtonObj.Get())
        prev->transform()->SetLocalScale(maxMessIndex != 1 && nowMessIndex != 0 ? work2 : work1);
}
