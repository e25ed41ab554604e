#pragma once
// The message box of menu templates that shows the system message queue as a
// growing list: the first two lines at once, then one more every 0.25 s, and
// the list snapped to its top 0.2 s after the last. It leaves the queue as it
// is; the owner of the messages empties it. With an empty queue there is
// nothing to show: the box removes itself.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class SystemMessageManeger;

class SystemMessageBox : public engine::Component {
public:
    using TemplateRef = std::shared_ptr<const engine::Template>;

    TemplateRef SystemMessageBoxHeaderElementObj;
    TemplateRef SystemMessageBoxTextElementObj;
    engine::Ref<engine::GameObject> contentsObj;
    engine::Ref<SystemMessageManeger> SystemMessageManegerScript;
    bool achieveFlag = false;  // set in the template: the achievement style
    engine::Vector3 work1{0, 0, 0};
    engine::Vector3 work2{1, 1, 1};
    engine::Ref<engine::GameObject> obj;
    // Set in the template: the descendant that holds the list.
    std::string contentsName = "Contents";

    void Start() override;
    void SystemMessageBoxInit();
    engine::Routine SystemMessageBoxRTN();

    // A list element made from `element` under `contents`, its child "Text" showing `line`.
    static engine::GameObject* MakeElement(const engine::Template& element, engine::GameObject* contents,
                                           const std::string& line);
    // The queue on the object "UIManeger", and the contents object of `box` named `name` (itself when absent).
    static SystemMessageManeger* FindQueue();
    static engine::GameObject* FindContents(engine::Component& box, const std::string& name);
};
