/*
 * Keeps a list of placed objects with their cells and switches them on and off around a room.
 * StageMapCullingManegerInit empties it for a new floor, StageMapCullingGameObjectSet fills it,
 * and the OFF and ON calls walk it. The index only serves to detect duplicate keys while filling.
 */
#include "game/stage/StageMapCullingManeger.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/enemy/NavigationGridManeger.h"

ENGINE_REGISTER(StageMapCullingManeger) {
    r.Method("StageMapCullingManegerInit", &StageMapCullingManeger::StageMapCullingManegerInit);
    r.Method("StageMapCullingGameObjectON", &StageMapCullingManeger::StageMapCullingGameObjectON);
}

void StageMapCullingManeger::Start() { navigationGridManeger = gameObject()->GetComponent<NavigationGridManeger>(); }

std::string StageMapCullingManeger::CullingKey(int x, int y, const std::string& name) {
    return std::to_string(x) + "/" + std::to_string(y) + "/" + name;
}

// Both containers are cleared together because the index holds positions in the buffer.
void StageMapCullingManeger::StageMapCullingManegerInit() {
    stageObjectBuffer.clear();
    stageObjectIndex.clear();
}

void StageMapCullingManeger::StageMapCullingGameObjectSet(int x, int y, engine::GameObject* obj) {
    if (!obj) {
        engine::Log::Warning("StageMapCullingManeger: no object to register at ", x, "/", y);
        return;
    }
    std::string key = CullingKey(x, y, obj->name());
    if (stageObjectIndex.count(key)) {
        // Two objects of one template on one cell: the first stays in charge, the
        // second is simply never hidden, which is the harmless side to err on.
        engine::Log::Warning("StageMapCullingManeger: key \"", key,
                             "\" is already registered; keeping the first object");
        return;
    }
    // The index copies the key and takes the size before the push, which is the new entry's
    // position; only then may the key be moved away.
    stageObjectIndex.emplace(key, stageObjectBuffer.size());
    stageObjectBuffer.push_back(Entry{std::move(key), x, y, obj});
}

// A room at 10 with size 5 covers cells 10 to 14, so 9 to 15 stay untouched. Objects inside are
// not switched on, so anything hidden by an earlier call stays hidden until the ON call.
void StageMapCullingManeger::StageMapCullingGameObjectOFF(int roomPosX, int roomPosY, int roomSizeX, int roomSizeY) {
    for (const Entry& e : stageObjectBuffer) {
        bool insideX = roomPosX - 1 <= e.cellX && e.cellX < roomPosX + roomSizeX + 1;
        bool insideY = roomPosY - 1 <= e.cellY && e.cellY < roomPosY + roomSizeY + 1;
        if (insideX && insideY) continue;
        if (engine::GameObject* o = e.object.Get()) o->SetActive(false);
    }
}

// Also activates objects that other code had switched off, as no earlier state is remembered.
void StageMapCullingManeger::StageMapCullingGameObjectON() {
    for (const Entry& e : stageObjectBuffer)
        if (engine::GameObject* o = e.object.Get()) o->SetActive(true);
}
