#pragma once
// The pause menu's manager, on the object "PauseMenuManeger". It reads the hub's
// `pauseOKFlag` and writes its `pauseFlag` and `pauseImagePushFlag`. Only the
// component itself is here, so the hub finds it at start; the menu reader, its
// buttons and `UseItemSelectButtonPush` come with the pause menu's own file.
#include "engine/core/Component.h"

class PauseMenuManeger : public engine::Component {};
