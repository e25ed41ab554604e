/*
 * Binds a finger to the gestures under its first press and keeps that binding until the finger
 * ends. Process drops stale claims, hands Began touches to Begin, and sends later phases to the
 * claim's gestures. The hit test runs just once, in Begin, so a finger that slides off its object
 * still reports to it.
 */
#include "engine/input/GestureRouter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Gesture.h"
#include "engine/input/GestureLayer.h"

namespace engine {

void GestureRouter::Begin(World& world, const Touch& t, double now) {
    for (GestureLayer* layer : GestureLayer::EnabledLayers(world)) {
        GameObject* hit = layer->Hit(t.position);
        if (!hit) continue;
        Claim c;
        c.fingerId = t.fingerId;
        c.layer = layer;
        // Climbing from the hit object to the root lets gestures on ancestors take part, nearest
        // object first.
        for (Transform* tr = hit->transform(); tr; tr = tr->Parent())
            for (Gesture* g : tr->gameObject()->GetComponents<Gesture>())
                if (g->IsActiveAndEnabled()) c.gestures.emplace_back(g);
        // The handlers run over a copy, since one that ends up in Clear would otherwise destroy
        // the list being walked.
        const auto gestures = c.gestures;
        claims_.push_back(std::move(c));
        for (const auto& g : gestures)
            if (g && g->IsActiveAndEnabled()) g->HandleBegan(t, hit, now);
        // The first layer with a hit takes the finger, even if no gesture was found there.
        return;
    }
}

void GestureRouter::Process(World& world, const std::vector<Touch>& touches, double now) {
    // Claims whose finger vanished without an end (state reset) are dropped.
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                                 [&](const Claim& c) {
                                     return std::none_of(touches.begin(), touches.end(),
                                                         [&](const Touch& t) { return t.fingerId == c.fingerId; });
                                 }),
                  claims_.end());
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            Begin(world, t, now);
            continue;
        }
        auto it =
            std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.fingerId == t.fingerId; });
        if (it == claims_.end()) continue;
        const bool layerOn = it->layer && it->layer->IsActiveAndEnabled();
        const auto gestures = it->gestures;
        const bool finished = !layerOn || !t.Active();
        // Erasing comes before the callbacks, and the iterator is not used afterwards.
        if (finished) claims_.erase(it);
        for (const auto& g : gestures) {
            if (!g || !g->IsActiveAndEnabled()) continue;
            if (!layerOn || t.phase == TouchPhase::Canceled) g->HandleCanceled(t, now);
            else if (t.phase == TouchPhase::Ended) g->HandleEnded(t, now);
            else g->HandleMoved(t, now);
        }
    }
}

}  // namespace engine
