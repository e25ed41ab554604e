#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetEnabled(true);
    // The game switches logging off at start unless the command line asked for it; tests always ask.
    engine::Log::SetRequested(true);
    // Tests read events through their own sinks; keep stdout for GoogleTest.
    engine::EventLog::SetEnabled(false);
    return RUN_ALL_TESTS();
}
