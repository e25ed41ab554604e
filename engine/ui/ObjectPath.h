#pragma once
// Finds objects named in templates relative to the component that names them:
// "" or "." is its own object, "../" steps up, "A/B" is a path of children.
// A name is looked for below the object, then below each of its parents, then
// as an active object of the world.
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class ObjectPath {
public:
    static GameObject* Resolve(const Component* from, const std::string& path);

    // Fills `ref` from `path` the first time it is needed (the object itself, its
    // transform or its component of type T); the path is cleared once it
    // resolved, or kept (and logged once) when it does not.
    template <typename T>
    static T* Lazy(const Component* from, Ref<T>& ref, std::string& path) {
        if (ref || path.empty()) return ref.Get();
        // While a template is still being built, the object named may not exist yet.
        if (from->gameObject() && from->gameObject()->IsConstructing()) return nullptr;
        if (GameObject* o = Resolve(from, path)) {
            T* found = nullptr;
            if constexpr (std::is_same_v<GameObject, T>) found = o;
            else if constexpr (std::is_base_of_v<Transform, T>) found = dynamic_cast<T*>(o->transform());
            else found = o->GetComponent<T>();
            if (found) {
                ref = found;
                path.clear();
                return found;
            }
        }
        Missing(from, path);
        return nullptr;
    }

private:
    static void Missing(const Component* from, const std::string& path);
};

}  // namespace engine
