#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetEnabled(true);
    // Tests read events through their own sinks; keep stdout for GoogleTest.
    engine::EventLog::SetEnabled(false);
    return RUN_ALL_TESTS();
}
