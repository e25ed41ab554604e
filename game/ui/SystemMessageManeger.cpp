/*
 * Lines queue up here in call order, one at a time or cut from a comma-separated string, and stay
 * until the init call clears them.
 */
#include "game/ui/SystemMessageManeger.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"

ENGINE_REGISTER(SystemMessageManeger) {
    r.Method("SystemMessageManegerInit", &SystemMessageManeger::SystemMessageManegerInit);
    r.Method("SystemMessageSet", &SystemMessageManeger::SystemMessageSet);
    r.Method("OpenStageGroupSet", &SystemMessageManeger::OpenStageGroupSet);
}

void SystemMessageManeger::SystemMessageManegerInit() { systemMessageText.clear(); }

void SystemMessageManeger::SystemMessageSet(std::string mess) { systemMessageText.push_back(std::move(mess)); }

void SystemMessageManeger::OpenStageGroupSet(std::string mess) {
    const auto pieces = engine::TextUtil::Split(mess, ',');
    // The last piece is skipped: "A,B," queues "A" and "B", while "A,B" queues "A" alone.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        engine::Log::Info(pieces[i]);
        systemMessageText.emplace_back(pieces[i]);
    }
}
