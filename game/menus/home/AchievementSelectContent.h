#pragma once
// The content of an achievement list: half a second after it appears it makes
// one element per entry of the save manager's current award list, each told
// its index, and then tells the trophy stand and the reward button that the
// list exists.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class AchievementSelectContent : public engine::Component {
public:
    static constexpr double kBuildDelay = 0.5;

    std::shared_ptr<const engine::Template> AchievementUnlockBoard;
    int NewAchievementCount = 0;
    bool archiveFlag = false;  // set in the template: the records screen, locked entries included
    engine::Ref<engine::GameObject> obj;

    void Start() override;

private:
    engine::Routine BuildList();
};
