#pragma once
// The endless vertical list of the tower and arena selection: ten boards made
// once; as the content scrolls, the board that leaves one end moves to the
// other end and shows the next row. A board's size and opacity follow its
// distance from the centre line, and only the centred board can be pressed.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Template;
}  // namespace engine
class GameMaster;
class MiniMapManeger;
class TranslattionManeger;
class UIManeger;

class ScaleScrollMenu : public engine::Component {
public:
    static constexpr int kBoards = 10;
    static constexpr float kRowHeight = 100.0f;
    static constexpr const char* kTowerBoard = "UI/ScrollTowerSelectMenuPartsBoard";
    static constexpr const char* kArenaBoard = "UI/ScrollArenaSelectMenuPartsBoard";

    engine::Ref<engine::GameObject> contentParent;
    std::shared_ptr<const engine::Template> menuPartsObj;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<MiniMapManeger> miniMapManeger;
    engine::Ref<engine::RectTransform> contentParentRect;
    int gameModeFlag = 0;  // 0 towers, 1 arenas
    std::array<engine::Ref<engine::GameObject>, kBoards> menuPartsBuffer;
    engine::Vector2 topSetPosition{0, 0};
    int topPartsIndex = 0;
    int maxMenuPartsCounter = 0;
    float center = 0;
    int centerMenuNumberOld = -1;
    int maxMenuParts = 0;
    static constexpr int MenuPartsMAX = kBoards;
    float moveYperFlameOld = -300.0f;
    float dy = 0;
    float y = 0;
    int setCnt = 0;
    engine::Vector2 work1V2{0, 0}, work2V2{0, 0}, work3V2{0, 0};
    bool startF = false;

    std::string contentPath;  // the scrolled content, named in the template

    void Start() override;
    void Update() override;
    void PartsScaleSet(float moveY);

    // The row shown by the board in slot `slot`, or -1.
    int RowOf(int slot) const;

private:
    engine::RectTransform* BoardRect(int slot) const;
    void Fill(int slot, int row);
};
