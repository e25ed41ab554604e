#pragma once
// The system message queue on the UI manager's object; the system message boxes
// show its lines.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class SystemMessageManeger : public engine::Component {
public:
    std::vector<std::string> systemMessageText;

    void SystemMessageManegerInit();
    void SystemMessageSet(std::string mess);
    // `mess` is a list of lines each followed by ','; the empty piece after the
    // last ',' is no line.
    void OpenStageGroupSet(std::string mess);
};
