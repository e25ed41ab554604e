#pragma once
// The pause menu's manager, on the object "PauseMenuManeger". It reads the hub's
// `pauseOKFlag` and writes its `pauseFlag` and `pauseImagePushFlag`.
#include "engine/core/Component.h"

class PauseMenuManeger : public engine::Component {};
