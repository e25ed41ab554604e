#pragma once
// Links the area pages to the mini-map ring: the pages' horizontal position
// turns the ring (the first page faces area 1) and is kept as the home view
// position.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BlackBoard;
class MiniMapManeger;
class PageScrollRect;

class AreaSelectTouchScrollView : public engine::Component {
public:
    engine::Ref<PageScrollRect> PGrect;
    engine::Ref<MiniMapManeger> miniMapManeger;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;

    void Start() override;
    void ScrollViewPosition();

private:
    void FindLinks();
};
