/*
 * Feeds the message queue group texts and a single message, and checks that lines collect in call
 * order until the init call empties it.
 */
#include "game/ui/SystemMessageManeger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

TEST(SystemMessageManegerTest, GroupTextsAreLinesEachFollowedByAComma) {
    engine::Engine engine;
    auto* queue = engine.world().CreateGameObject("UIManeger")->AddComponent<SystemMessageManeger>();
    queue->OpenStageGroupSet("塔A,塔B,");
    EXPECT_EQ(queue->systemMessageText, (std::vector<std::string>{"塔A", "塔B"}));
    queue->OpenStageGroupSet("塔C,塔D");  // the last ',' missing: only the first is a line
    // A single message is queued whole, with no closing comma needed.
    queue->SystemMessageSet("報酬");
    EXPECT_EQ(queue->systemMessageText, (std::vector<std::string>{"塔A", "塔B", "塔C", "報酬"}));
    queue->SystemMessageManegerInit();
    EXPECT_TRUE(queue->systemMessageText.empty());
}

}  // namespace
