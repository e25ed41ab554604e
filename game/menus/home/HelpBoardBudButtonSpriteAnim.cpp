/*
 * Counts down frame time and, whenever it drops below zero, sets one of two sprites and flips the
 * choice for the next turn.
 */
#include "game/menus/home/HelpBoardBudButtonSpriteAnim.h"

#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER(HelpBoardBudButtonSpriteAnim) { r.Field("image", &HelpBoardBudButtonSpriteAnim::image); }

void HelpBoardBudButtonSpriteAnim::Start() {
    spriteImage = gameObject()->GetComponent<engine::Image>();
    // Guarantees that image[0] and image[1] exist even if the template lists fewer.
    image.resize(2);
    if (engine::Image* i = spriteImage.Get()) i->SetSprite(image[0]);
    count = kStep;
    chkF = true;
}

void HelpBoardBudButtonSpriteAnim::Update() {
    count -= engine::Time::DeltaTime();
    if (count >= 0) return;
    count = kStep;
    if (engine::Image* i = spriteImage.Get()) i->SetSprite(image[chkF ? 0 : 1]);
    chkF = !chkF;
}
