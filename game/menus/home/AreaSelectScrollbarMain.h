#pragma once
// A scrollbar of the area selection whose value (0..1) turns the mini-map ring.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MiniMapManeger;

class AreaSelectScrollbarMain : public engine::Component {
public:
    engine::Ref<MiniMapManeger> miniMapManeger;

    void Start() override;
};
