#pragma once
// The texture effect of a preview model: a weapon of a given ID and grade shown
// in a menu, not the one equipped. It is tinted once and keeps that colour. The
// tint goes on the model's own materials: the shared ones are shared by look
// across the whole game, and would tint everything else drawn with them.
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
