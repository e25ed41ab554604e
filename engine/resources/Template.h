#pragma once
// Object templates: JSON object trees that Instantiate turns into live objects.
//   {"name", "tag", "layer", "active", "transform": {"position", "rotation", "scale"},
//    "rect": {...RectTransform fields}, "components": [{"type": "Image", ...fields}],
//    "children": [ ...objects, or {"template": "Prefab/Effect/WarpFX", ...overrides} ]}
// Unknown keys, component types and fields make the template fail to load, with
// the file and the JSON path in the message.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Template {
public:
    Template();
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // Loads (and caches) a template by resource path. Null when missing or malformed;
    // the reason is logged once.
    static std::shared_ptr<const Template> Load(const std::string& path);
    // Parses and checks a template; on failure returns null and fills `error`.
    static std::shared_ptr<const Template> Parse(const std::string& path, const std::string& text, std::string& error);
    static void ClearCache();

    const std::string& Path() const { return path_; }
    // The name copies are named after (plus "(Clone)").
    const std::string& Name() const { return name_; }
    const nlohmann::json& Json() const { return *json_; }

    // Every field value is applied; a value that does not fit is logged with file
    // and JSON path and that field keeps its default. Errors land in `errors` if given.
    GameObject* Instantiate(World& world, Transform* parent = nullptr,
                            std::vector<std::string>* errors = nullptr) const;
    GameObject* Instantiate(World& world, Vector3 position, Quaternion rotation, Transform* parent = nullptr,
                            std::vector<std::string>* errors = nullptr) const;

private:
    std::string path_;
    std::string name_;
    std::unique_ptr<nlohmann::json> json_;  // never null; held apart so this header stays light
    std::string cloneName_;
    // Referenced templates, resolved at load so a missing one fails the parent.
    std::vector<std::shared_ptr<const Template>> refs_;
    // Field readers of each component entry, found by the first copy made.
    struct FieldPlan;
    struct Plans;
    std::unique_ptr<Plans> plans_;
    friend struct TemplateBuilder;
};

// The usual call: "<name>(Clone)" at a world pose, or under a parent keeping the template's local pose.
GameObject* Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);

}  // namespace engine
