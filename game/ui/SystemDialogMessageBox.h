#pragma once
// The message box of dialog templates: shows every line of the system message
// queue at once (the first as a header) and then empties the queue.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"

class SystemMessageManeger;

class SystemDialogMessageBox : public engine::Component {
public:
    using TemplateRef = std::shared_ptr<const engine::Template>;

    TemplateRef SystemMessageBoxHeaderElementObj;  // set in the template
    TemplateRef SystemMessageBoxTextElementObj;    // set in the template
    engine::Ref<engine::GameObject> contentsObj;
    engine::Ref<SystemMessageManeger> SystemMessageManegerScript;
    engine::Vector3 work1{0, 0, 0};
    engine::Vector3 work2{1, 1, 1};
    engine::Ref<engine::GameObject> obj;
    std::string contentsName = "Contents";

    void Start() override;
    void SystemMessageBoxInit();
};
