#pragma once
// The opening film: 23 cuts shown one after another by the cut chart while the
// opening music plays, each seen through its landscape or its portrait camera
// as the screen lies. A tap shows the skip button, a second hides it; the skip
// button, the skip input button or the end of the last cut leave for the
// set-up scene under a dissolve while the master volume falls silent.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"

namespace engine {
class AudioSource;
class Camera;
class Image;
}  // namespace engine

class OpeningManeger : public engine::Component {
public:
    static constexpr int kCutCount = 23;
    static constexpr int kCutSlots = 30;
    static constexpr int kHiddenSlot = 23;  // hidden at every cut change from the second cut on
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kLeaveFade = 0.5f;
    static constexpr double kLeaveWait = 1.0;
    static constexpr const char* kDissolvePath = "Prefab/Effect/SceneDissolvesImageCanvas";
    static constexpr const char* kNextScene = "Scene/SetUpScene";
    // Each cut's two cameras, by name below the cut.
    static constexpr const char* kLandscapeCameraName = "LandscapeCamera";
    static constexpr const char* kPortraitCameraName = "PortraitCamera";

    // Whether the opening scene plays its film. A run with nobody to watch it
    // (headless) goes straight on to the set-up scene, as a skip at once would.
    static inline bool filmShown = true;

    std::vector<engine::Ref<engine::GameObject>> CutObject = std::vector<engine::Ref<engine::GameObject>>(kCutSlots);
    engine::Ref<engine::AudioSource> BGM;
    std::string mixer;  // the mixer by name; empty: the game's own
    bool screenModeFlag = false;
    bool screenModeFlagOld = false;
    std::shared_ptr<const engine::Template> dissolveImageObj;
    std::array<engine::Ref<engine::Camera>, kCutCount> mainCamera;
    std::array<engine::Ref<engine::Camera>, kCutCount> VerticalCamera;
    std::array<float, kCutCount> opTimeChart{4.0f,   4.4f,   4.9f,  7.25f, 9.5f,  11.75f, 15.0f, 15.5f,
                                             16.15f, 24.15f, 24.8f, 25.6f, 28.0f, 40.0f,  48.0f, 51.8f,
                                             53.0f,  56.3f,  62.3f, 63.8f, 67.0f, 72.5f,  77.0f};
    float startTime = 0;
    int counter = 0;
    float checkTime = 0;
    engine::Sequence seq;
    bool f = false;
    float wait = 1;
    bool buttonFlag = true;
    engine::Ref<engine::GameObject> scereenButton;
    engine::Ref<engine::GameObject> skipButton;
    engine::Ref<engine::Image> fadeImage;

    // Scene fields: the objects by path from this one.
    std::vector<std::string> cutObjectPaths;
    std::string bgmPath, scereenButtonPath, skipButtonPath, fadeImagePath;

    void Start() override;
    void Update() override;
    void GameMainScenePush();
    void StartGameMain();
    void MasterVolumeFadeOut(float fade);
    void MasterVolumeFadeIn(float fade);
    engine::Routine MasterVolumeFadeOutRTN(float interval);
    engine::Routine MasterVolumeFadeInRTN(float interval);
    void BackImageFadeOut();
    void ScreenCheck();
    // Whether the leaving sequence has begun (it runs once, whoever asks again).
    bool Leaving() const { return leaving_; }

protected:
    // The steps the older opening manager shares.
    void FindSceneObjects();
    void CameraChange();
    void SetMaster(float db);
    engine::Routine FilmStart();
    virtual engine::Routine LeavingSequence();
    // Stops the buttons and the cut timer; false when leaving had begun already.
    bool BeginLeaving();

private:
    bool leaving_ = false;
};
