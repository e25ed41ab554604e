#pragma once
// A swipe area of a menu: a horizontal drag slides the board of a menu part
// (`prefabName` + "(Clone)") along and fades it in; a release past the
// threshold runs the operation of that side as a menu button. Works only while
// the option "ShoShortCutMenu" is 1. The press, drag and release are bound in
// the template (an EventTrigger on the swipe area).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;
class SaveManeger;
class UIManeger;

class ShortcutWindow : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    // Run by a swipe to the right and by a swipe to the left; empty means none.
    std::string buttonPushMethodLeft;
    std::string buttonPushMethodRight;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<engine::GameObject> BoardObj;
    std::string prefabName;
    engine::Ref<engine::GameObject> menuCanvas;
    engine::Vector3 startPos{0, 0, 0};
    engine::Vector3 dragPos{0, 0, 0};
    engine::Vector3 work1{0, 0, 0};
    int shortCutMenuValue = 0;
    float checkDelta = 100;

    void Start() override;

    void beginButtonDownMenu();
    void nowDragMenu();
    void endDragShortcut();

private:
    static engine::Vector3 PointerPosition();
    void BoardAlpha(float alpha);
    void BoardShow(engine::Vector2 anchored, float alpha);
    void MenuCanvasInput(bool on);
    void RunSide(const std::string& method);
};
