#pragma once
// The culling registry, on the object "NavigationGridManeger". Every object the
// stage builder makes is filed under the chip-grid cell it was placed on; while a
// room fights, everything outside the room and a one-cell ring around it is
// switched off, and the room's clear switches everything back on. Nothing is
// destroyed or made again.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class NavigationGridManeger;

class StageMapCullingManeger : public engine::Component {
public:
    // One registered object: its key "x/y/name", the cell it counts as standing
    // on and the object itself (which may have been destroyed since).
    struct Entry {
        std::string key;
        int cellX = 0;
        int cellY = 0;
        engine::Ref<engine::GameObject> object;
    };

    // The registry in registration order; `stageObjectIndex` maps a key to its entry.
    std::vector<Entry> stageObjectBuffer;
    std::unordered_map<std::string, size_t> stageObjectIndex;
    // The path finder on the same object; the culling itself never needs it.
    engine::Ref<NavigationGridManeger> navigationGridManeger;

    void Start() override;

    // Forgets every object of the previous floor.
    void StageMapCullingManegerInit();
    // Files `obj` under "x/y/name" as it is named now. A key that is already
    // taken keeps its first object; the second is logged and left unregistered.
    void StageMapCullingGameObjectSet(int x, int y, engine::GameObject* obj);
    // Switches off every registered object whose cell lies outside the room
    // rectangle widened by one cell on each side.
    void StageMapCullingGameObjectOFF(int roomPosX, int roomPosY, int roomSizeX, int roomSizeY);
    // Switches every registered object that still exists back on.
    void StageMapCullingGameObjectON();

    // The key an object is filed under.
    static std::string CullingKey(int x, int y, const std::string& name);
};
