#pragma once
// Recognises a flick: when a touch ends, the movement it made during the last
// `flickTime` seconds must be at least `minDistance` pixels (and along the
// allowed axis). A slow drag that speeds up at the end is a flick; a long slow
// drag is not. Listeners get the gesture and read ScreenFlickVector().
#include <deque>

#include "engine/input/EventListeners.h"
#include "engine/input/Gesture.h"

namespace engine {

enum class FlickAxis { Any, Horizontal, Vertical };
enum class FlickDirection { None, Left, Right, Up, Down };

class FlickGesture : public Gesture {
public:
    float minDistance = 50.0f;  // pixels
    float flickTime = 0.2f;     // seconds, unscaled
    FlickAxis axis = FlickAxis::Any;
    EventListeners<FlickGesture&> flicked;

    // Of the last recognised flick: the movement in pixels (+y up), the time it took.
    Vector2 ScreenFlickVector() const { return flickVector_; }
    float ScreenFlickTime() const { return flickDuration_; }
    FlickDirection Direction() const;
    Vector2 DirectionVector() const;  // unit length, zero before any flick

protected:
    void TouchBegan(const Touch& t, double now) override;
    void TouchMoved(const Touch& t, double now) override;
    void TouchEnded(const Touch& t, double now) override;
    void TouchCanceled(const Touch& t, double now) override;
    void ResetGesture() override;

private:
    struct Sample {
        double time;
        Vector2 position;
    };
    void AddSample(double now, Vector2 p);
    int finger_ = -1;  // the one touch this gesture follows
    std::deque<Sample> samples_;
    Vector2 flickVector_{0, 0};
    float flickDuration_ = 0;
};

}  // namespace engine
