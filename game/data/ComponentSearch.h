#pragma once
// Looking for a component near an object, up the parents first and then down
// the children. The equipment menus, the button builder, the weapon effects and
// the achievement message box use it with their own types.
#include <vector>

#include "engine/core/GameObject.h"

class ComponentSearch {
public:
    // The first T on the object or an ancestor; else the first T on the object or
    // a descendant; else null.
    template <typename T>
    static T* GetComponentInParentAndChildren(const engine::GameObject* obj) {
        if (!obj) return nullptr;
        if (T* up = obj->GetComponentInParent<T>()) return up;
        return obj->GetComponentInChildren<T>();
    }

    // The object's own T components, then those of the object and its
    // descendants, then those of the object and its ancestors, each in the
    // engine's order: the object's own therefore appear three times.
    template <typename T>
    static std::vector<T*> GetComponentsInParentAndChildren(const engine::GameObject* obj) {
        std::vector<T*> out;
        if (!obj) return out;
        auto own = obj->GetComponents<T>();
        out.insert(out.end(), own.begin(), own.end());
        auto down = obj->GetComponentsInChildren<T>();
        out.insert(out.end(), down.begin(), down.end());
        for (const engine::GameObject* o = obj; o;) {
            auto mine = o->GetComponents<T>();
            out.insert(out.end(), mine.begin(), mine.end());
            engine::Transform* parent = o->transform()->Parent();
            o = parent ? parent->gameObject() : nullptr;
        }
        return out;
    }
};
