/*
 * Keeps a speed in km/h and a drag that belong to the current mode, and turns them with
 * inputVector into a force on each physics step. The mode setters change kmph and hand the drag to
 * SetDrag, which limits it before the body gets it. FixedUpdate then reads speed, direction and
 * the body's drag together, so a change of mode acts from the next step on.
 */
#include "game/player/RigidbodyMoveControll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/data/EquipOptionManeger.h"
#include "game/player/controller.h"

ENGINE_REGISTER(RigidbodyMoveControll) {
    r.Field("originalNomalSpeed", &RigidbodyMoveControll::originalNomalSpeed);
    r.Field("dashSpeed", &RigidbodyMoveControll::dashSpeed);
    r.Field("dashDrag", &RigidbodyMoveControll::dashDrag);
    r.Field("nomalDrag", &RigidbodyMoveControll::nomalDrag);
    r.Method("NormalSpeedSet", &RigidbodyMoveControll::NormalSpeedSet);
    r.Method("DashSpeedValuSet", &RigidbodyMoveControll::DashSpeedValuSet);
    r.Method("DashSpeedSet", &RigidbodyMoveControll::DashSpeedSet);
    r.Method("kmphSpeedSet", &RigidbodyMoveControll::kmphSpeedSet);
    r.Method("DragSet", &RigidbodyMoveControll::DragSet);
}

// With a step of 0.02 s the limit is 0.95 / 0.02 = 47.5: a drag of 10 passes unchanged, 60 becomes
// 47.5. Zero, negative or non-finite drag becomes 0.
float RigidbodyMoveControll::UsableDrag(float drag, float dt) {
    if (!std::isfinite(drag) || drag <= 0) return 0.0f;
    if (!(dt > 0)) return drag;
    return std::min(drag, kMaxDragStep / dt);
}

engine::Vector3 RigidbodyMoveControll::SettlingForce(engine::Vector3 velocity, float mass, float drag, float dt) {
    const float d = UsableDrag(drag, dt);
    const float keep = 1.0f - d * dt;
    return velocity * (mass * d) / keep;
}

void RigidbodyMoveControll::Start() {
    playerObjectNowScript = gameObject()->GetComponent<controller>();
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (!rb) engine::Log::Error("RigidbodyMoveControll: \"", name(), "\" has no Rigidbody; she cannot move");
    if (engine::GameObject* save = engine::Find("SaveManeger"))
        EquipOptionManegerScript = save->GetComponent<EquipOptionManeger>();
    const float bonus = EquipOptionManegerScript ? EquipOptionManegerScript->OptionSpeedDataGet() : 0.0f;
    // Must come before NormalSpeedSet, which copies nomalSpeed into kmph. The equipment bonus is
    // read just this once.
    nomalSpeed = originalNomalSpeed + bonus;
    NormalSpeedSet();
    mps = kmph * kKmphToMps;
}

void RigidbodyMoveControll::SetDrag(float drag) {
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    const float usable = UsableDrag(drag, engine::Time::FixedDeltaTime());
    if (usable != drag)
        engine::Log::Once(engine::LogLevel::Warning, "RigidbodyMoveControll:drag",
                          engine::Log::Concat("RigidbodyMoveControll: drag ", drag, " is too strong for the step of ",
                                              engine::Time::FixedDeltaTime(), " s; ", usable, " is used"));
    body->drag = usable;
}

void RigidbodyMoveControll::NormalSpeedSet() {
    kmph = nomalSpeed;
    SetDrag(nomalDrag);
}

void RigidbodyMoveControll::DashSpeedValuSet(float value) {
    kmph = dashSpeed * value;
    SetDrag(dashDrag);
}

void RigidbodyMoveControll::DashSpeedSet() {
    kmph = dashSpeed;
    SetDrag(dashDrag);
}

// Changes the speed alone; the drag of the last mode stays.
void RigidbodyMoveControll::kmphSpeedSet(float speed) { kmph = speed; }

void RigidbodyMoveControll::DragSet(float drad) { SetDrag(drad); }

void RigidbodyMoveControll::FixedUpdate() {
    const controller* c = playerObjectNowScript.Get();
    engine::Rigidbody* body = rb.Get();
    if (!c || !body || !c->isLife || !(c->blackOutTime < 0)) return;
    hori = inputVector.x;
    vori = inputVector.z;
    // The length of the push goes in here and its components on the next line, so speed follows
    // the square of the push: at 36 km/h a full push gives 10 m/s, a half push 2.5.
    mps = kmph * kKmphToMps * engine::math::Magnitude(inputVector);
    v = {mps * hori, 0, mps * vori};
    if (v.x == 0 && v.z == 0) return;
    body->AddForce(SettlingForce(v, body->mass, body->drag, engine::Time::FixedDeltaTime()));
}
