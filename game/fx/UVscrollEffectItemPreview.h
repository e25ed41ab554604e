#pragma once
// The texture effect of a preview model: a weapon of a given ID and grade shown
// in a menu, not the one equipped. Its tint goes on the model's shared
// materials, so every model drawn with them takes it.
#include "game/fx/UVscrollEffect.h"

class UVscrollEffectItemPreview : public UVscrollEffect {
public:
    int itemID = 0;
    int itemGrade = 0;

    void Start() override;
    void Update() override;

private:
    engine::Routine PreviewStartCheck();
};
