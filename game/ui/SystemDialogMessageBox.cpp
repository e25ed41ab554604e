/*
 * Fills a dialog with the whole message queue in one pass. The template's data supplies the two
 * element templates and the name of the contents object; Start resolves that name and the queue
 * before SystemMessageBoxInit reads them. The lookups and the building of an element are shared
 * with SystemMessageBox.
 */
#include "game/ui/SystemDialogMessageBox.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/ui/SystemMessageBox.h"
#include "game/ui/SystemMessageManeger.h"

ENGINE_REGISTER(SystemDialogMessageBox) {
    r.CustomField("SystemMessageBoxHeaderElementObj",
                  [](SystemDialogMessageBox& b, const nlohmann::json& j, std::string& error) {
                      if (!j.is_string()) {
                          error = "a template path";
                          return false;
                      }
                      b.SystemMessageBoxHeaderElementObj = engine::Template::Load(j.get<std::string>());
                      return true;
                  });
    r.CustomField("SystemMessageBoxTextElementObj",
                  [](SystemDialogMessageBox& b, const nlohmann::json& j, std::string& error) {
                      if (!j.is_string()) {
                          error = "a template path";
                          return false;
                      }
                      b.SystemMessageBoxTextElementObj = engine::Template::Load(j.get<std::string>());
                      return true;
                  });
    // The data key "contentsObj" holds a name, stored in contentsName; the object reference of the
    // same name is filled in Start, with the box itself as the fallback.
    r.Field("contentsObj", &SystemDialogMessageBox::contentsName);
    r.Method("SystemMessageBoxInit", &SystemDialogMessageBox::SystemMessageBoxInit);
}

void SystemDialogMessageBox::Start() {
    SystemMessageManegerScript = SystemMessageBox::FindQueue();
    contentsObj = SystemMessageBox::FindContents(*this, contentsName);
    SystemMessageBoxInit();
}

void SystemDialogMessageBox::SystemMessageBoxInit() {
    SystemMessageManeger* queue = SystemMessageManegerScript.Get();
    if (!queue || queue->systemMessageText.empty()) {
        engine::Log::Warning("SystemDialogMessageBox: \"", name(), "\" opened with an empty message queue; it closes");
        engine::Destroy(gameObject());
        return;
    }
    for (size_t i = 0; i < queue->systemMessageText.size(); ++i) {
        // Three queued lines give one header and two text elements. A line whose template is not
        // set is skipped, and obj ends up as the last element made.
        const TemplateRef& element = i == 0 ? SystemMessageBoxHeaderElementObj : SystemMessageBoxTextElementObj;
        if (element) obj = SystemMessageBox::MakeElement(*element, contentsObj.Get(), queue->systemMessageText[i]);
    }
    // Comes after the loop because the loop reads the queue in place, without a copy.
    queue->SystemMessageManegerInit();
}
