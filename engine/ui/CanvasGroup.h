#pragma once
// Fades and gates a whole subtree of UI: its alpha multiplies the drawn
// alpha of every graphic below, `interactable` false disables every control
// below, `blocksRaycasts` false lets touches pass through every graphic below.
// Groups combine down the tree unless one sets ignoreParentGroups.
#include "engine/core/Component.h"

namespace engine {

class GameObject;
class RectTransform;

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    ~CanvasGroup() override;
    void OnEnable() override;
    void OnDisable() override;

    // The combined state of the groups on `obj` and above it.
    static GroupState Evaluate(const GameObject* obj);
    // The state below `obj` given the state above it.
    static GroupState Combine(const GameObject* obj, const GroupState& above);
    static GroupState Combine(const RectTransform* rt, const GroupState& above);

private:
    Ref<RectTransform> listedOn_;
};

}  // namespace engine
