#pragma once
// The page-snapping scroll view of an achievement list: its horizontal position
// names the achievement shown, which every other part of the screen follows
// through the flag board.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PageScrollRect;

class AchievementSelectScrollView : public engine::Component {
public:
    engine::Ref<PageScrollRect> PGrect;

    void Start() override;
    void NewAchievementSelectNo();
    // The entry shown at horizontal position `x` (0 first page, 1 last) of `count` entries.
    static int IndexAt(float x, int count);
};
