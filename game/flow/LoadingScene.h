#pragma once
// The set-up scene's loader: loads the main scene in the background and shows
// how far it got on a slider, with a short set-up message near the end. The
// engine switches to the main scene by itself once it has loaded.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
struct AsyncOperation;
class Slider;
class Text;
}  // namespace engine

class LoadingScene : public engine::Component {
public:
    // The scene the set-up scene hands over to.
    static constexpr const char* kMainSceneName = "Scene/MainScene";
    static constexpr const char* kSetUpMessage = "Data SetUp.....";

    std::shared_ptr<engine::AsyncOperation> async;
    engine::Ref<engine::GameObject> loadUI;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> message;
    bool flag = true;  // the set-up message has not been shown yet
    // Where the scene's template names its parts (paths from this object).
    std::string loadUIPath;
    std::string sliderPath;
    std::string messagePath;

    void Start() override;
    void NextScene();
    engine::Routine LoadData();
    void SetUpWait();
    engine::Routine SetUpWaitRTN();

    // The slider's value for the engine's progress: the engine stops at 0.9
    // until the scene switches, so 0.9 fills the slider.
    static float ShownProgress(float engineProgress);

private:
    void ResolveParts();
    int shownPercent = -1;
};
