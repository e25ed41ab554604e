// The selection maps: one small map of every area of the chosen tower, stacked
// for the tower select and set as the spokes of a turning wheel for the area
// select, the wheel posed for the screen's shape.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "engine/services/Screen.h"
#include "engine/tween/Tween.h"
#include "game/data/SaveManeger.h"
#include "game/stage/MiniMapManeger.h"
#include "game/stage/StageMakeManeger.h"
#include "game/stage/StageMapData.h"
#include "game/ui/UIManeger.h"

using engine::Log;

namespace {

// Seconds for the pose tweens of the wheel, the holders and the maps, so that parts moving
// together also arrive together.
constexpr float kPoseTime = 0.5f;
// Resting roll of the wheel in degrees. `AreaSelectMiniMapTurn` counts its angles from it, so the
// area select poses must use the same value.
constexpr float kRoll = 14;
constexpr engine::Vector3 kPortraitPos{0.178f, 0.98f, 0.024f};
constexpr engine::Vector3 kLandscapePos{0, 0.85f, 0};
const engine::Color kSelectMapColor{0.96f, 0.84f, 0.46f, 0.9f};
// The selection maps stand by the menu backdrop, where the main camera draws
// them with it (the play's mini map keeps a layer and a camera of its own); a
// floor's map, 40 chips across, shrinks to a board the menu's size.
constexpr int kSelectMapLayer = 0;
// At chip size 1 a full floor of 40 cells becomes 40 x 0.004 = 0.16 units wide under a holder of
// scale 1.
constexpr float kSelectMapScale = 0.004f;

std::string Numbered(const char* name, int i) { return engine::StrCat(name, std::to_string(i)); }

}  // namespace

// Fills the references in three steps: a live one is kept, then an object of the expected name is
// looked up, then a new one is made. Calling it again is therefore cheap and makes no duplicates,
// and the methods below call it before they touch the wheel. The wheel comes first because holders
// are searched under it, and maps under their holder.
void MiniMapManeger::SelectObjectsFind() {
    if (!AreaSelectMinimapCenterParentObj)
        AreaSelectMinimapCenterParentObj = engine::Find("AreaSelectMinimapCenterParentObj");
    if (!AreaSelectMinimapCenterParentObj) {
        engine::GameObject* wheel = world().CreateGameObject("AreaSelectMinimapCenterParentObj", transform());
        wheel->SetLayer(kSelectMapLayer);
        AreaSelectMinimapCenterParentObj = wheel;
    }
    engine::Transform* wheel = AreaSelectMinimapCenterParentObj->transform();
    for (int i = 0; i < kSelectMapCount; ++i) {
        auto& holder = AreaSelectMinimapCenterObj[static_cast<size_t>(i)];
        auto& map = AreaSelectMinimapObj[static_cast<size_t>(i)];
        if (!holder) {
            engine::Transform* found = wheel->Find(Numbered("AreaSelectMinimapCenterObj", i));
            holder = found ? found->gameObject() : nullptr;
        }
        if (!holder) {
            engine::GameObject* o = world().CreateGameObject(Numbered("AreaSelectMinimapCenterObj", i), wheel);
            o->SetLayer(kSelectMapLayer);
            // A new holder stays hidden until `StageSelectMiniMapInit` finds an area for it.
            o->SetActive(false);
            holder = o;
        }
        if (!map) {
            engine::Transform* found = holder->transform()->Find(Numbered("AreaSelectMinimapObj", i));
            map = found ? found->gameObject() : nullptr;
        }
        if (!map) {
            engine::GameObject* o = world().CreateGameObject(Numbered("AreaSelectMinimapObj", i), holder->transform());
            o->SetLayer(kSelectMapLayer);
            auto* r = o->AddComponent<engine::MeshRenderer>();
            r->SetSharedMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Transparent, kSelectMapColor));
            r->castShadows = false;
            r->receiveShadows = false;
            o->transform()->SetLocalScale({kSelectMapScale, kSelectMapScale, kSelectMapScale});
            map = o;
        }
    }
}

// Looks every 0.1 s whether the save has finished loading, then reads the tower list. The
// reference is fetched anew in each round because the save object may be gone after a wait.
engine::Routine MiniMapManeger::OpenStageAreaInitWait() {
    while (true) {
        const SaveManeger* save = saveManegerScript.Get();
        if (!save) co_return;  // no save to list the towers from
        if (save->saveFileInitOK) break;
        co_await engine::Wait(0.1);
    }
    MiniMapOpenStageAreaInit();
}

void MiniMapManeger::MiniMapOpenStageAreaInit() {
    FindReferences();
    if (SaveManeger* save = saveManegerScript.Get()) stageAreaNameBuffer = save->OpenStageAreaDataMakeInit();
}

// Reads the tower's row, builds one centred mesh per area and starts the stack. The list is
// fetched again first, so towers opened since the last call are included. A row number outside the
// list leaves `fields` empty, which gives a count of 0 and hides the holders.
void MiniMapManeger::StageSelectMiniMapInit(int towerNumber) {
    MiniMapOpenStageAreaInit();
    SelectObjectsFind();
    std::vector<std::string> fields;
    if (towerNumber >= 0 && towerNumber < static_cast<int>(stageAreaNameBuffer.size())) {
        for (std::string_view f : engine::TextUtil::Split(stageAreaNameBuffer[static_cast<size_t>(towerNumber)], ','))
            fields.emplace_back(f);
    } else {
        Log::Warning("MiniMapManeger: tower row ", towerNumber, " is not in the open tower list (",
                     stageAreaNameBuffer.size(), " rows); no maps");
    }
    // Leading filled fields, the last field (after a trailing comma) not counted.
    int n = 0;
    while (n + 1 < static_cast<int>(fields.size()) && !fields[static_cast<size_t>(n)].empty()) ++n;
    // Three fields precede the area pairs, yet 2 is subtracted because `n` leaves out the last
    // field. "n,f,l,a0,s0,a1,s1" gives n = 6 and (6 - 2) / 2 = 2; with a trailing comma n = 7 and
    // 5 / 2 is still 2. The highest index read below, 2 * count + 2, is at most n and so stays
    // inside `fields`. A short row would go negative, hence the max.
    int count = std::max(0, (n - 2) / 2);
    if (count > kSelectMapCount) {
        Log::Warning("MiniMapManeger: tower row ", towerNumber, " has ", count, " areas; the first ", kSelectMapCount,
                     " get maps");
        // The holder and map arrays have `kSelectMapCount` entries, so a larger count would index
        // past them.
        count = kSelectMapCount;
    }
    AreaSelectMinimapCnt = count;
    if (UIManeger* ui = uiManegerScript.Get()) ui->AreaSelectMinimapCnt = count;
    for (int k = 0; k < count; ++k) {
        const size_t i = static_cast<size_t>(k);
        AreaSelectMinimapCenterObj[i]->SetActive(true);
        // Area i has its name at field 2i + 3 and its chip size at 2i + 4, so area 1 uses fields 5
        // and 6. A size that can't be parsed counts as 1.
        const float size = engine::TextUtil::ParseFloatOr(fields[2 * i + 4], 1.0f);
        MakeMiniMapSelectMenu(fields[1], fields[2 * i + 3], AreaSelectMinimapObj[i].Get(), size);
    }
    // Holders left over from a tower with more areas are hidden, or their old maps would remain in
    // view.
    for (int k = count; k < kSelectMapCount; ++k)
        if (engine::GameObject* holder = AreaSelectMinimapCenterObj[static_cast<size_t>(k)].Get())
            holder->SetActive(false);
    StageSelectMiniMap();
}

// Builds one area's map from its floor file. `stageBuffer`, the bounding box and `mesh` are shared
// by all the maps, so an area has to be finished, centring included, before the next one starts.
void MiniMapManeger::MakeMiniMapSelectMenu(const std::string& tower, const std::string& area,
                                           engine::GameObject* mapObject, float chipSize) {
    const StageMapData floor(engine::TextReader::FromResource(StageMakeManeger::FloorMapPath(tower, area)));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) stageBuffer[x][y] = floor.Cell(x, y);
    MakeMiniMapMesh(stageBuffer, chipSize);
    GiveMesh(mapObject, MakeCenterMesh(chipSize));
}

// Shifts the vertices in place, using the bounding box that `MakeMiniMapMesh` left behind. It must
// run once per built mesh: a second call would shift the same vertices again.
std::shared_ptr<engine::Mesh> MiniMapManeger::MakeCenterMesh(float chipSize) {
    if (!mesh) return mesh;
    const float s = UsableChipSize(chipSize);
    // With columns 10 to 21 and s = 1 the x shift is -(10 + 5 + 1) = -16. Rows run towards
    // negative y, so the y shift is positive: rows 4 to 9 give 4 + 2 + 1 = 7.
    const engine::Vector3 shift{-static_cast<float>(leftX + (rightX - leftX) / 2 + 1) * s,
                                static_cast<float>(leftY + (rightY - leftY) / 2 + 1) * s, 0};
    for (auto& v : mesh->vertices) v += shift;
    // The list copy of the vertices gets the same shift, which keeps it equal to the mesh.
    for (auto& v : verticesData) v += shift;
    mesh->MarkChanged();
    return mesh;
}

void MiniMapManeger::StageSelectMiniMap() {
    SelectObjectsFind();
    selectMiniMapFlag = 1;
    for (int i = 0; i < AreaSelectMinimapCnt; ++i) {
        engine::Transform* holder = AreaSelectMinimapCenterObj[static_cast<size_t>(i)]->transform();
        // A holder may still be moving from the area select; that tween would pull it off the
        // place set here.
        engine::Tween::Kill(holder);
        // The stack rises from -0.5 in steps of 0.32, so the third map stands at 0.14. The growth
        // starts 0.1 s later per map, from the bottom up.
        holder->SetLocalPosition({0, 0.32f * static_cast<float>(i) - 0.5f, 0});
        holder->SetLocalEulerAngles({0, 0, 0});
        holder->SetLocalScale({0.01f, 0.01f, 0.01f});
        engine::Tween::Scale(holder, 1.0f, 0.35f).Delay(0.1f * static_cast<float>(i));
        if (engine::GameObject* map = AreaSelectMinimapObj[static_cast<size_t>(i)].Get())
            engine::Tween::LocalRotate(map->transform(), {15, 180, 0}, kPoseTime);
    }
    if (engine::Screen::IsPortrait()) StageSelectMapVposVertical();
    else StageSelectMapVposHorizon();
}

// Turns the stack into the wheel: the holders gather at the centre and differ just in their roll.
// It relies on the count and the meshes made by `StageSelectMiniMapInit`.
void MiniMapManeger::AreaSelectMiniMap() {
    SelectObjectsFind();
    AreaSelectMinimapNumberNow = AreaSelectMinimapNumberOld = 0;
    selectMiniMapFlag = 2;
    for (int i = 0; i < AreaSelectMinimapCnt; ++i) {
        engine::Transform* holder = AreaSelectMinimapCenterObj[static_cast<size_t>(i)]->transform();
        engine::Tween::Kill(holder);
        engine::Tween::LocalMove(holder, {0, 0, 0}, kPoseTime);
        // Four areas get rolls of 0, -90, -180 and -270 degrees. `FastBeyond360` makes the last
        // one turn through the whole 270 rather than take the short way of 90.
        const float roll = -static_cast<float>(i) * 360.0f / static_cast<float>(AreaSelectMinimapCnt);
        engine::Tween::LocalRotate(holder, {0, 0, roll}, kPoseTime, engine::RotateMode::FastBeyond360);
        if (engine::GameObject* map = AreaSelectMinimapObj[static_cast<size_t>(i)].Get())
            engine::Tween::LocalRotate(map->transform(), {335, 180, 0}, kPoseTime);
    }
    if (engine::Screen::IsPortrait()) AreaSelectMapVposVertical();
    else AreaSelectMapVposHorizon();
    // The roll jumps to the value at which the pose tween ends, which puts area 0 in front.
    engine::Transform* wheel = AreaSelectMinimapCenterParentObj->transform();
    engine::Vector3 angles = wheel->LocalEulerAngles();
    angles.z = kRoll;
    wheel->SetLocalEulerAngles(angles);
}

void MiniMapManeger::AreaSelectMiniMapTurn(float value) {
    // With no areas the spoke angle would be a division by zero.
    if (AreaSelectMinimapCnt == 0) return;
    SelectObjectsFind();
    SelectAreaValue = value;
    const float spoke = 360.0f / static_cast<float>(AreaSelectMinimapCnt);
    engine::Transform* wheel = AreaSelectMinimapCenterParentObj->transform();
    engine::Vector3 angles = wheel->LocalEulerAngles();
    // Area k of n is reached at value 1 - k / (n - 1). With four areas the spoke is 90: value 1
    // gives 14 - 270 - 90 = -346, the same as 14, and value 0 gives -76, which cancels the -270
    // roll of area 3.
    angles.z = kRoll - (360.0f - spoke) * value - spoke;
    wheel->SetLocalEulerAngles(angles);
}

// Poses the wheel again for the present screen shape. The stack can take its full pose, but the
// area wheel uses the variants that keep the roll, since the full pose would turn it back to area
// 0. The last turn value is then applied again.
void MiniMapManeger::SelectMiniMapVHChenge() {
    const bool portrait = engine::Screen::IsPortrait();
    if (selectMiniMapFlag == 1) {
        if (portrait) StageSelectMapVposVertical();
        else StageSelectMapVposHorizon();
        return;
    }
    if (portrait) AreaSelectMapVposVerticalNonZ();
    else AreaSelectMapVposHorizonNonZ();
    AreaSelectMiniMapTurn(SelectAreaValue);
}

// Shrinks the shown holders without deactivating them, and the count is kept, so
// `BackStageSelectMiniMapScaleIn` can bring the same maps back.
void MiniMapManeger::BackStageSelectMiniMapScaleOut() {
    SelectObjectsFind();
    for (int i = 0; i < AreaSelectMinimapCnt; ++i)
        engine::Tween::Scale(AreaSelectMinimapCenterObj[static_cast<size_t>(i)]->transform(), 0.01f, 0.2f);
}

void MiniMapManeger::BackStageSelectMiniMapScaleIn() {
    SelectObjectsFind();
    for (int i = 0; i < AreaSelectMinimapCnt; ++i)
        engine::Tween::Scale(AreaSelectMinimapCenterObj[static_cast<size_t>(i)]->transform(), 1.0f, 0.2f);
}

// Position and rotation are in world space, so the manager's own transform doesn't shift the pose.
// The holders are children of the wheel and follow it.
void MiniMapManeger::ParentPose(engine::Vector3 position, engine::Vector3 rotation) {
    SelectObjectsFind();
    engine::Transform* wheel = AreaSelectMinimapCenterParentObj->transform();
    engine::Tween::Move(wheel, position, kPoseTime);
    engine::Tween::Rotate(wheel, rotation, kPoseTime);
}

// Stack and wheel share one position per screen shape; the rotation tells them apart, in landscape
// by the roll alone.
void MiniMapManeger::StageSelectMapVposVertical() { ParentPose(kPortraitPos, {358.2f, 352.351f, 3.6f}); }
void MiniMapManeger::StageSelectMapVposHorizon() { ParentPose(kLandscapePos, {321.9401f, 33.96f, -1.4f}); }
void MiniMapManeger::AreaSelectMapVposVertical() { ParentPose(kPortraitPos, {341.4f, -7.694f, kRoll}); }
void MiniMapManeger::AreaSelectMapVposHorizon() { ParentPose(kLandscapePos, {321.9401f, 33.96f, kRoll}); }

void MiniMapManeger::AreaSelectMapVposVerticalNonZ() {
    SelectObjectsFind();
    // The roll is read as a world angle because `ParentPose` rotates in world space.
    ParentPose(kPortraitPos, {341.4f, 352.351f, AreaSelectMinimapCenterParentObj->transform()->EulerAngles().z});
}

void MiniMapManeger::AreaSelectMapVposHorizonNonZ() {
    SelectObjectsFind();
    ParentPose(kLandscapePos, {321.9401f, 33.96f, AreaSelectMinimapCenterParentObj->transform()->EulerAngles().z});
}
