/*
 * Walks a relative path up and then down the transform tree to an object. ObjectPath::Lazy caches
 * what Resolve finds and calls Missing when it gets nothing usable.
 */
#include "engine/ui/ObjectPath.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject* ObjectPath::Resolve(const Component* from, const std::string& path) {
    if (!from) return nullptr;
    Transform* t = from->transform();
    std::string rest = path;
    // From an object X, "../../A" leaves t two parents above X and rest as "A"; stepping past the
    // root leaves t null.
    while (rest.rfind("../", 0) == 0 || rest == "..") {
        t = t ? t->Parent() : nullptr;
        rest = rest.size() > 2 ? rest.substr(3) : std::string();
    }
    if (!t) return nullptr;
    if (rest.empty() || rest == ".") return t->gameObject();
    for (Transform* a = t; a; a = a->Parent()) {
        // An ancestor itself can match a plain name, not just what lies below it.
        if (a != t && rest.find('/') == std::string::npos && a->gameObject()->name() == rest) return a->gameObject();
        if (Transform* f = a->Find(rest)) return f->gameObject();
    }
    if (rest.find('/') == std::string::npos) return from->world().Find(rest);
    return nullptr;
}

void ObjectPath::Missing(const Component* from, const std::string& path) {
    Log::Once(LogLevel::Warning, "objpath:" + from->name() + ":" + path,
              Log::Concat("'", from->name(), "': no object at '", path, "'"));
}

}  // namespace engine
