#include "game/player/TutorialPointerMain.h"

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(TutorialPointerMain) {}

void TutorialPointerMain::SetDummyCursor(const std::vector<std::string>&) {}
void TutorialPointerMain::SetDummyCursorViewPosition(const std::vector<std::string>&) {}
void TutorialPointerMain::DummyCursorButtonPushStart(float, std::string) {}
void TutorialPointerMain::DummyCursorButtonPushAnimOnly(float, std::string) {}
void TutorialPointerMain::DummyCursorDashMove(float, float) {}
void TutorialPointerMain::DummyCursorDashMoveNoAnimation(float, float) {}
