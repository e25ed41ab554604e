/*
 * Lists the queued system messages one after another as elements under a contents object. Start
 * picks the templates, finds the queue and the contents, and then starts a routine that adds the
 * lines with a pause after each one following the first. The static helpers find the queue, find
 * the parent and build one element; they keep no state, so SystemDialogMessageBox uses them too.
 * The routine leaves the queue filled.
 */
#include "game/ui/SystemMessageBox.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/SystemMessageManeger.h"

ENGINE_REGISTER(SystemMessageBox) {
    r.Field("achieveFlag", &SystemMessageBox::achieveFlag);
    r.Field("contentsObj", &SystemMessageBox::contentsName);
    r.Method("SystemMessageBoxInit", &SystemMessageBox::SystemMessageBoxInit);
}

namespace {
constexpr double kLineInterval = 0.25;
constexpr double kSnapDelay = 0.2;
}  // namespace

SystemMessageManeger* SystemMessageBox::FindQueue() {
    engine::GameObject* ui = engine::Find("UIManeger");
    return ui ? ui->GetComponent<SystemMessageManeger>() : nullptr;
}

engine::GameObject* SystemMessageBox::FindContents(engine::Component& box, const std::string& name) {
    // When no child has this name, the elements go directly under the box.
    if (engine::Transform* t = box.transform()->Find(name)) return t->gameObject();
    return box.gameObject();
}

// Returns null only when the element could not be made. One without a usable "Text" child is still
// returned, with a warning and its text unchanged.
engine::GameObject* SystemMessageBox::MakeElement(const engine::Template& element, engine::GameObject* contents,
                                                  const std::string& line) {
    engine::GameObject* e = engine::Instantiate(element, contents ? contents->transform() : nullptr);
    if (!e) return nullptr;
    engine::Transform* label = e->transform()->Find("Text");
    auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (text) text->SetText(line);
    else engine::Log::Warning("SystemMessageBox: the element \"", element.Path(), "\" has no child \"Text\"");
    return e;
}

void SystemMessageBox::Start() {
    SystemMessageBoxHeaderElementObj = engine::Template::Load("UI/SystemMessageBoxHeaderElementResult");
    // achieveFlag is read here and again in the routine, so it has to be set before Start runs.
    SystemMessageBoxTextElementObj = engine::Template::Load(achieveFlag ? "UI/AchievementSystemMessageBoxTextElement"
                                                                        : "UI/SystemMessageBoxTextElementResult");
    SystemMessageManegerScript = FindQueue();
    contentsObj = FindContents(*this, contentsName);
    SystemMessageBoxInit();
}

void SystemMessageBox::SystemMessageBoxInit() { StartRoutine(SystemMessageBoxRTN()); }

engine::Routine SystemMessageBox::SystemMessageBoxRTN() {
    SystemMessageManeger* queue = SystemMessageManegerScript.Get();
    if (!queue || queue->systemMessageText.empty()) {
        // Nothing to list: no empty frame stays on the screen.
        engine::Log::Warning("SystemMessageBox: \"", name(), "\" opened with an empty message queue; it closes");
        engine::Destroy(gameObject());
        co_return;
    }
    // With achieveFlag set, the first line gets the same template as the rest, so there is no
    // header.
    const TemplateRef& first = achieveFlag ? SystemMessageBoxTextElementObj : SystemMessageBoxHeaderElementObj;
    if (first) obj = MakeElement(*first, contentsObj.Get(), queue->systemMessageText[0]);
    for (size_t i = 1; SystemMessageManegerScript && i < SystemMessageManegerScript->systemMessageText.size(); ++i) {
        if (SystemMessageBoxTextElementObj)
            obj = MakeElement(*SystemMessageBoxTextElementObj, contentsObj.Get(),
                              SystemMessageManegerScript->systemMessageText[i]);
        co_await engine::Wait(kLineInterval);
    }
    co_await engine::Wait(kSnapDelay);
    // The contents object is looked up again here, since it may have been destroyed during the
    // waits.
    if (engine::GameObject* contents = contentsObj.Get())
        if (auto* rt = engine::RectTransform::Of(contents->transform())) rt->SetAnchoredPosition({0, 0});
}
