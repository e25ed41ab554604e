#pragma once
// The opening's skip by input button: releasing the button named
// `pushButtonname` skips the film exactly as the skip button does, shown or not.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class OpeningManeger;

class OpeningButtonCheck : public engine::Component {
public:
    std::string pushButtonname = "Submit";
    engine::Ref<OpeningManeger> OpeningManegerScript;
    bool loopFlag = false;
    bool UpdateFlag = false;

    void Start() override;
    void Update() override;
};
