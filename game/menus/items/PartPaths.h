#pragma once
// The parts a board's template names by path (from the board's own object),
// each kept under the name of the field it fills and resolved the first time
// the board needs it.
#include <initializer_list>
#include <map>
#include <string>

#include "engine/core/JsonFields.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"

class PartPaths {
public:
    // Registers one string field per name; the template's value is the part's path.
    template <typename C>
    static void Register(engine::TypeBuilder<C>& r, PartPaths C::*member, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::string key = name;
            r.CustomField(key, [member, key](C& c, const nlohmann::json& j, std::string& err) {
                std::string path;
                if (!engine::FromJson(j, path, err)) return false;
                (c.*member).paths_[key] = std::move(path);
                return true;
            });
        }
    }

    // The part named `name` into `ref` (logged once when the path leads nowhere).
    template <typename T>
    T* Get(const engine::Component* owner, engine::Ref<T>& ref, const char* name) {
        if (ref) return ref.Get();
        const auto it = paths_.find(name);
        return it == paths_.end() ? nullptr : engine::ObjectPath::Lazy(owner, ref, it->second);
    }

private:
    std::map<std::string, std::string> paths_;
};
