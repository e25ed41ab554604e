#pragma once
// A ribbon behind a moving object: while emitting, a point is dropped whenever
// the object has moved minVertexDistance from the last one; points fade out
// after `time` seconds (scaled game time). Width and colour run from the
// newest point (start) to the oldest (end). The head follows the object.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 position;
        double born;  // game time
    };

    TrailRenderer();

    float time = 5;
    float minVertexDistance = 0.1f;
    float startWidth = 1;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;

    void Clear();
    // Oldest first; the last one is the object's current position while emitting.
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int i) const;
    // Width and colour at point i (0 oldest), by its age.
    float WidthAt(int i) const;
    Color ColorAt(int i) const;

    // The render system calls this every frame after LateUpdate.
    void Advance();

    Bounds WorldBounds() const override;
    bool IsEmpty() const override { return points_.size() < 2; }

    void OnEnable() override;

private:
    float AgeFraction(int i) const;
    std::vector<Point> points_;
    double now_ = 0;
    bool headIsLive_ = false;  // the last point is only the object's current place, not a laid point
};

}  // namespace engine
