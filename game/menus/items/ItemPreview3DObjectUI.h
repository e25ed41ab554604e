#pragma once
// The 3D preview of the selected item: the item's preview template placed under
// this object, replaced when the selection changes and removed while nothing is
// selected. The preview's world position is where an item use plays its effect.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;

class ItemPreview3DObjectUI : public engine::Component {
public:
    int oldItemPreviewNumberNow = -1;
    engine::Ref<engine::GameObject> oldPreviewObj;
    engine::Ref<GameMaster> gameMasterScript;

    void Start() override;
    void Update() override;

protected:
    // The same item as last frame, and a newly selected one (categories already set again).
    virtual void SameItem(GameMaster&) {}
    virtual void NewItem(GameMaster& hub, int id) { PreviewPlace(hub, id); }
    void PreviewPlace(GameMaster& hub, int id);
    void PreviewDestroy();
};
