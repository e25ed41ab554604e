#pragma once
// On the root object of a door chip: the room the door belongs to, set by the
// stage builder when it places the door. Empty when the room's cell comes after
// the door's in the object map.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class DoorParentChip : public engine::Component {
public:
    engine::Ref<engine::GameObject> areaObject;
};
