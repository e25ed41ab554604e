#pragma once
// Screen effects the graphics options switch on and off. The windowed device
// applies what it supports; the headless one only keeps the flags.
namespace engine {

struct PostProcessSettings {
    bool bloom = false;
    float bloomIntensity = 1;
    float bloomThreshold = 1;
    bool antialiasing = false;
    bool motionBlur = false;
    bool depthOfField = false;
    bool vignette = false;
    bool ambientOcclusion = false;
    bool shadows = true;  // lights with shadows cast them at all

    // The current engine's settings.
    static PostProcessSettings& Current();
};

}  // namespace engine
