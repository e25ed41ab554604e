#pragma once
// One area board of the area selection: the area's number, the cleared text
// with its check mark, and the lock plate of an area no play has entered.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class AreaSelectNumberBoardMain : public engine::Component {
public:
    int areaNumber = 0;
    engine::Ref<engine::Text> areaNumberTXT;
    std::string clearText;
    engine::Ref<engine::Text> clearTextBox;
    engine::Ref<engine::Image> checkMarkImage;
    engine::Ref<engine::CanvasGroup> StageLockGroupe;
    std::string StageLockText;
    engine::Ref<engine::Text> StageLockTextObj;

    // Shows the board's values.
    void Show();
};
