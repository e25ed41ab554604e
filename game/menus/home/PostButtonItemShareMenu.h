#pragma once
// The share button of the item screens: captures the screen and shares it with
// the game's title.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class ShareManager;

class PostButtonItemShareMenu : public engine::Component {
public:
    engine::Ref<ShareManager> ShareManagerScript;

    void Start() override;
    void ItemDetailPostShareButtonPush();
    engine::Routine ResultPostShareButtonPushRTN();
};
