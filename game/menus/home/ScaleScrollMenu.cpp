/*
 * Shows a long list of rows on a ring of ten boards that are reused as the content scrolls.
 * Start() builds the boards around the selected row. Update() measures how far the content has
 * moved since the last reference, carries boards from one end to the other and gives them new
 * rows. PartsScaleSet() then sizes, fades and orders the boards by their distance from the centre
 * and reports the central row. `topPartsIndex` is the slot of the top board and
 * `maxMenuPartsCounter` its row, so the two must move together.
 */
#include "game/menus/home/ScaleScrollMenu.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/TowerInfoMenuParts.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(ScaleScrollMenu) {
    r.Field("contentParent", &ScaleScrollMenu::contentPath);
    r.Field("gameModeFlag", &ScaleScrollMenu::gameModeFlag);
}

namespace {
// The slot before `i` in the ring of ten.
int Wrap(int i) { return ((i % ScaleScrollMenu::kBoards) + ScaleScrollMenu::kBoards) % ScaleScrollMenu::kBoards; }
}  // namespace

engine::RectTransform* ScaleScrollMenu::BoardRect(int slot) const {
    // Wrapping lets callers count on from the top slot: with the top at 4, the bottom is 4 + 9 =
    // 13, which is slot 3.
    engine::GameObject* o = menuPartsBuffer[static_cast<size_t>(Wrap(slot))].Get();
    return o ? dynamic_cast<engine::RectTransform*>(o->transform()) : nullptr;
}

int ScaleScrollMenu::RowOf(int slot) const {
    engine::GameObject* o = menuPartsBuffer[static_cast<size_t>(Wrap(slot))].Get();
    auto* board = o ? o->GetComponent<TowerInfoMenuParts>() : nullptr;
    return board ? board->towerNumber : -1;
}

void ScaleScrollMenu::Fill(int slot, int row) {
    engine::GameObject* o = menuPartsBuffer[static_cast<size_t>(Wrap(slot))].Get();
    auto* board = o ? o->GetComponent<TowerInfoMenuParts>() : nullptr;
    if (!board) return;
    // The row goes in first, so that parameterInit() runs with the new number.
    board->towerNumber = row;
    board->parameterInit();
}

void ScaleScrollMenu::Start() {
    menuPartsObj = engine::Template::Load(gameModeFlag == 0 ? kTowerBoard : kArenaBoard);
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
    }
    GameMaster* hub = gameMasterScript.Get();
    if (hub) {
        uiManegerScript = hub->uiManegerScript;
        translattionManeger = hub->translattionManeger;
        miniMapManeger = hub->miniMapManeger;
    }
    if (!contentPath.empty()) contentParent = engine::ObjectPath::Resolve(this, contentPath);
    engine::GameObject* content = contentParent.Get();
    contentParentRect = content ? dynamic_cast<engine::RectTransform*>(content->transform()) : nullptr;
    UIManeger* ui = uiManegerScript.Get();
    if (!ui || !contentParentRect || !menuPartsObj) {
        engine::Log::Warning("ScaleScrollMenu: no UI manager, content or board template; the list stays empty");
        return;
    }
    maxMenuParts = ui->towerAllCount;
    // No slot is -1, so the first central board counts as a change.
    centerMenuNumberOld = -1;
    moveYperFlameOld = -300.0f;
    // The list needs a row to show; an empty list stays empty.
    if (maxMenuParts <= 0) {
        engine::Log::Warning("ScaleScrollMenu: the list has no rows");
        return;
    }
    // Five rows above the chosen one, wrapped round; worked in 64 bits so that a
    // saved position far outside the list neither overflows nor loops for long.
    int64_t top = (static_cast<int64_t>(ui->SelectTowerNumber) - 5) % maxMenuParts;
    // The remainder of a negative number is negative in C++: row 2 of 30 gives -3, which becomes
    // 27, and the selected row lands in slot 5.
    if (top < 0) top += maxMenuParts;
    maxMenuPartsCounter = static_cast<int>(top);
    int row = maxMenuPartsCounter;
    for (int i = 0; i < kBoards; ++i) {
        engine::GameObject* o = menuPartsObj->Instantiate(world(), content->transform());
        // This return, like those above, comes before `startF` is set, and Update() does nothing
        // without it.
        if (!o) return;
        if (auto* board = o->GetComponent<TowerInfoMenuParts>()) {
            board->uiManegerScript = ui;
            board->gameMasterScript = hub;
            board->towerNumber = row;
            board->gameModeFlag = gameModeFlag;
            board->parameterInit();
        }
        o->transform()->SetAsFirstSibling();
        if (auto* rect = dynamic_cast<engine::RectTransform*>(o->transform()))
            rect->SetAnchoredPosition({0, 500.0f - kRowHeight * static_cast<float>(i)});
        menuPartsBuffer[static_cast<size_t>(i)] = o;
        // A list shorter than ten repeats itself: four rows give 0, 1, 2, 3, 0, 1 and so on.
        row = (row + 1) % maxMenuParts;
    }
    topSetPosition = contentParentRect->AnchoredPosition();
    if (gameModeFlag == 0)
        if (MiniMapManeger* maps = miniMapManeger.Get()) maps->StageSelectMiniMapInit(ui->SelectTowerNumber);
    topPartsIndex = 0;
    startF = true;
}

void ScaleScrollMenu::Update() {
    engine::RectTransform* content = contentParentRect.Get();
    if (!startF || !content || maxMenuParts <= 0) return;
    const float contentY = content->AnchoredPosition().y;
    dy = topSetPosition.y - contentY;
    // Content that moved up makes `dy` negative; the top board then goes below the bottom one,
    // once for each whole row passed.
    if (dy <= -kRowHeight) {
        setCnt = std::abs(static_cast<int>(std::fmax(dy / kRowHeight, -1e6f)));
        for (int k = 0; k < setCnt; ++k) {
            // The ten boards hold the rows from the counter on, so the next one lies ten further:
            // with the counter at 27 of 30, the boards end at row 6 and this one gets row 7.
            Fill(topPartsIndex, (maxMenuPartsCounter + kBoards) % maxMenuParts);
            if (++maxMenuPartsCounter >= maxMenuParts) maxMenuPartsCounter = 0;
            engine::RectTransform* top = BoardRect(topPartsIndex);
            engine::RectTransform* bottom = BoardRect(topPartsIndex + 9);
            if (top && bottom) {
                const engine::Vector2 b = bottom->AnchoredPosition();
                top->SetAnchoredPosition({b.x, b.y - kRowHeight});
            }
            // The board just moved is now the last of the ring, and the next slot becomes the top.
            topPartsIndex = Wrap(topPartsIndex + 1);
        }
        // The reference follows in whole hundreds and the rest waits for later frames: a `dy` of
        // -250 raises it by 200 and leaves -50.
        topSetPosition.y -= static_cast<float>(static_cast<int>(dy) / 100 * 100);
    } else if (dy > kRowHeight) {
        setCnt = std::abs(static_cast<int>(std::fmin(dy / kRowHeight, 1e6f)));
        for (int k = 0; k < setCnt; ++k) {
            // The way back steps the counter first, because the new row is the one above the
            // present top; from row 0 it wraps to the last row.
            if (--maxMenuPartsCounter < 0) maxMenuPartsCounter += maxMenuParts;
            Fill(topPartsIndex + 9, maxMenuPartsCounter);
            engine::RectTransform* top = BoardRect(topPartsIndex);
            engine::RectTransform* bottom = BoardRect(topPartsIndex + 9);
            if (top && bottom) {
                const engine::Vector2 t = top->AnchoredPosition();
                bottom->SetAnchoredPosition({t.x, t.y + kRowHeight});
            }
            // The former bottom board becomes the top, so the ring starts one slot earlier.
            topPartsIndex = Wrap(topPartsIndex - 1);
        }
        topSetPosition.y -= static_cast<float>(static_cast<int>(dy) / 100 * 100);
    }
    PartsScaleSet(contentY - moveYperFlameOld);
    moveYperFlameOld = contentY;
}

void ScaleScrollMenu::PartsScaleSet(float moveY) {
    engine::RectTransform* content = contentParentRect.Get();
    UIManeger* ui = uiManegerScript.Get();
    if (!content || !ui) return;
    // A board is central when its own height and this offset add up to 0; with the content at
    // -300, that is the board at 0.
    const float a = content->AnchoredPosition().y + 300.0f;
    std::array<float, kBoards> d{};
    for (int i = 0; i < kBoards; ++i) {
        engine::RectTransform* rect = BoardRect(i);
        if (!rect) continue;
        d[static_cast<size_t>(i)] = std::fabs((a + rect->AnchoredPosition().y) / 1000.0f);
        const float s = 1.0f - d[static_cast<size_t>(i)];
        rect->SetLocalScale({s, s, rect->LocalScale().z});
        if (auto* group = rect->gameObject()->GetComponent<engine::CanvasGroup>()) {
            // A board 100 units off gets scale 0.9 and alpha 0.6, one 200 units off 0.8 and 0.1.
            // Within 50 units the board is fully opaque.
            const float alpha = 1.1f - 5.0f * d[static_cast<size_t>(i)];
            group->alpha = alpha > 0.85f ? 1.0f : alpha;
        }
    }
    std::array<int, kBoards> order{};
    for (int i = 0; i < kBoards; ++i) order[static_cast<size_t>(i)] = i;
    // Sorts slot numbers, not boards, by distance, so the ring itself keeps its order.
    for (int i = 0; i < kBoards - 1; ++i)
        for (int j = i + 1; j < kBoards; ++j)
            if (d[static_cast<size_t>(order[i])] > d[static_cast<size_t>(order[j])]) std::swap(order[i], order[j]);
    for (int k = 0; k < kBoards; ++k) {
        engine::GameObject* o = menuPartsBuffer[static_cast<size_t>(order[k])].Get();
        if (!o) continue;
        // Going from the nearest outwards, each board is put before those already placed, which
        // leaves the nearest last among the siblings.
        o->transform()->SetAsFirstSibling();
        if (auto* group = o->GetComponent<engine::CanvasGroup>()) group->interactable = false;
    }
    const int centre = order[0];
    // All boards were just made inactive to input; only the nearest gets it back.
    if (engine::GameObject* o = menuPartsBuffer[static_cast<size_t>(centre)].Get())
        if (auto* group = o->GetComponent<engine::CanvasGroup>()) group->interactable = true;
    const int row = RowOf(centre);
    // Stands before the early return below, so the arena number is written every frame even when
    // the centre stays the same.
    if (gameModeFlag == 1)
        if (GameMaster* hub = gameMasterScript.Get()) hub->nowArenaStageNumber = row;
    if (centre == centerMenuNumberOld) return;
    ui->nowMenuTopNumber = row;
    // The map waits until the list moves less than one unit a frame. Until then the old centre
    // isn't updated, so this part runs again each frame and the map is set once the list has
    // settled.
    if (std::fabs(moveY) >= 1.0f) return;
    if (gameModeFlag == 0)
        if (MiniMapManeger* maps = miniMapManeger.Get()) maps->StageSelectMiniMapInit(row);
    centerMenuNumberOld = centre;
}
