#pragma once
// A developer's probe on a button: every click writes a line to the log.
#include "engine/core/Component.h"

class buttonTest : public engine::Component {
public:
    static constexpr const char* kClickLine = "ffffffffffffffffffffffffffff";

    void Start() override;
    void Update() override {}
    void test();
};
