#pragma once
// Moves the heroine physically: her controller sets the direction and the speed
// mode (normal, dash, knock-back), and on every physics step this pushes her
// rigid body with the force under which a body with linear drag settles at the
// wanted velocity, so walls, enemies and the floor act on her through physics.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}
class EquipOptionManeger;
class controller;

class RigidbodyMoveControll : public engine::Component {
public:
    // km/h to metres (world units) per second.
    static constexpr float kKmphToMps = 0.2777778f;
    // Drag times the fixed step is kept at or below this: at 1 the force would
    // divide by zero, above it the force would point backwards.
    static constexpr float kMaxDragStep = 0.95f;

    engine::Ref<engine::Rigidbody> rb;
    engine::Vector3 v{0, 0, 0};
    engine::Ref<controller> playerObjectNowScript;
    engine::Ref<EquipOptionManeger> EquipOptionManegerScript;
    engine::Vector3 inputVector{0, 0, 0};
    float originalNomalSpeed = 20;
    float nomalSpeed = 20;
    float dashSpeed = 120;
    float dashDrag = 5;
    float nomalDrag = 10;
    float hori = 0;
    float vori = 0;
    float kmph = 0;
    float mps = 0;

    void Start() override;
    void FixedUpdate() override;

    void NormalSpeedSet();
    void DashSpeedValuSet(float value);
    void DashSpeedSet();
    void kmphSpeedSet(float speed);
    void DragSet(float drad);

    // The force that settles a body of `mass` and `drag` at `velocity` with fixed
    // step `dt`; the drag is taken at most kMaxDragStep / dt.
    static engine::Vector3 SettlingForce(engine::Vector3 velocity, float mass, float drag, float dt);
    // `drag` limited to what the force law allows at step `dt`.
    static float UsableDrag(float drag, float dt);

private:
    void SetDrag(float drag);
};
