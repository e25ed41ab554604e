#include "engine/resources/Template.h"

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

using nlohmann::json;

namespace {

std::unordered_map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

// Template references currently being loaded, so a template that names itself fails instead of recursing.
std::unordered_set<std::string>& Loading() {
    static std::unordered_set<std::string> loading;
    return loading;
}

const FieldReader* FindFieldOfType(const ComponentType& t, const std::string& field) {
    std::vector<const ComponentType*> todo{&t};
    for (size_t i = 0; i < todo.size() && i < 16; ++i) {
        auto f = todo[i]->fields.find(field);
        if (f != todo[i]->fields.end()) return &f->second;
        for (std::type_index b : todo[i]->bases)
            if (const ComponentType* bt = TypeRegistry::Get().Find(b)) todo.push_back(bt);
    }
    return nullptr;
}

// The key that names a component's kind: "component" when the entry has one, so
// that a component with a field called "type" (an image's fill type) can set it;
// otherwise "type", as every other entry writes it.
const char* KindKey(const json& c) { return c.is_object() && c.contains("component") ? "component" : "type"; }

std::string Stem(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

struct TemplateBuilder {
    const Template& t;
    std::vector<std::string>* errors;

    void Fail(const std::string& where, const std::string& what) const {
        std::string msg = t.path_ + ": " + where + ": " + what;
        Log::Error(msg);
        if (errors) errors->push_back(std::move(msg));
    }

    // Structure check (types, keys, fields); values are checked when applied.
    static bool Check(const std::string& file, const json& j, const std::string& where, std::string& error,
                      std::vector<std::shared_ptr<const Template>>& refs, bool isRoot) {
        auto fail = [&](const std::string& at, const std::string& what) {
            error = file + ": " + at + ": " + what;
            return false;
        };
        if (!j.is_object()) return fail(where.empty() ? "/" : where, "expected an object");
        const bool isRef = j.contains("template");
        static const std::unordered_set<std::string> keys = {"name", "tag",        "layer",    "active",  "transform",
                                                             "rect", "components", "children", "template"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!keys.count(it.key())) return fail(where + "/" + it.key(), "unknown key");
        if (isRef) {
            if (isRoot) return fail(where + "/template", "the root cannot be a template reference");
            if (!j["template"].is_string()) return fail(where + "/template", "expected a template path");
            if (j.contains("components") || j.contains("children") || j.contains("rect"))
                return fail(where, "a template reference only takes name, tag, layer, active and transform");
            const std::string ref = j["template"].get<std::string>();
            if (Loading().count(ref)) return fail(where + "/template", "template refers to itself: " + ref);
            auto sub = Template::Load(ref);
            if (!sub) return fail(where + "/template", "cannot load template '" + ref + "'");
            refs.push_back(sub);
        }
        if (j.contains("transform")) {
            const json& tr = j["transform"];
            if (!tr.is_object()) return fail(where + "/transform", "expected an object");
            for (auto it = tr.begin(); it != tr.end(); ++it)
                if (it.key() != "position" && it.key() != "rotation" && it.key() != "scale")
                    return fail(where + "/transform/" + it.key(), "unknown key");
        }
        if (j.contains("rect")) {
            const ComponentType* rt = TypeRegistry::Get().Find("RectTransform");
            if (!rt) return fail(where + "/rect", "no RectTransform type is registered");
            if (!j["rect"].is_object()) return fail(where + "/rect", "expected an object");
            for (auto it = j["rect"].begin(); it != j["rect"].end(); ++it)
                if (!FindFieldOfType(*rt, it.key())) return fail(where + "/rect/" + it.key(), "unknown field");
        }
        if (j.contains("components")) {
            const json& cs = j["components"];
            if (!cs.is_array()) return fail(where + "/components", "expected an array");
            for (size_t i = 0; i < cs.size(); ++i) {
                const std::string at = where + "/components/" + std::to_string(i);
                const json& c = cs[i];
                const char* kind = KindKey(c);
                if (!c.is_object() || !c.contains(kind) || !c[kind].is_string())
                    return fail(at, "a component needs a \"type\" (or a \"component\")");
                const ComponentType* ct = TypeRegistry::Get().Find(c[kind].get<std::string>());
                if (!ct || !ct->add)
                    return fail(at + "/" + kind, "unknown component type '" + c[kind].get<std::string>() + "'");
                for (auto it = c.begin(); it != c.end(); ++it) {
                    if (it.key() == kind || it.key() == "enabled") continue;
                    if (!FindFieldOfType(*ct, it.key()))
                        return fail(at + "/" + it.key(), "unknown field of " + ct->name);
                }
            }
        }
        if (j.contains("children")) {
            const json& ch = j["children"];
            if (!ch.is_array()) return fail(where + "/children", "expected an array");
            for (size_t i = 0; i < ch.size(); ++i)
                if (!Check(file, ch[i], where + "/children/" + std::to_string(i), error, refs, false)) return false;
        }
        return true;
    }

    void ApplyCommon(GameObject* o, const json& j, const std::string& where) const {
        std::string err;
        if (j.contains("name")) {
            std::string n;
            if (FromJson(j["name"], n, err)) o->SetName(n);
            else Fail(where + "/name", err);
        }
        if (j.contains("tag")) {
            std::string tg;
            if (FromJson(j["tag"], tg, err)) o->SetTag(tg);
            else Fail(where + "/tag", err);
        }
        if (j.contains("layer")) {
            int l = 0;
            if (FromJson(j["layer"], l, err)) o->SetLayer(l);
            else Fail(where + "/layer", err);
        }
        if (j.contains("transform")) {
            const json& tr = j["transform"];
            Transform* t = o->transform();
            if (tr.contains("position")) {
                Vector3 v;
                if (FromJson(tr["position"], v, err)) t->SetLocalPosition(v);
                else Fail(where + "/transform/position", err);
            }
            if (tr.contains("rotation")) {
                Quaternion q;
                if (FromJson(tr["rotation"], q, err)) t->SetLocalRotation(q);
                else Fail(where + "/transform/rotation", err);
            }
            if (tr.contains("scale")) {
                Vector3 v;
                if (FromJson(tr["scale"], v, err)) t->SetLocalScale(v);
                else Fail(where + "/transform/scale", err);
            }
        }
        if (j.contains("active")) {
            bool a = true;
            if (FromJson(j["active"], a, err)) o->SetActive(a);
            else Fail(where + "/active", err);
        }
    }

    void ApplyFields(Component& c, const json& fields, const std::string& where, const char* skipKey) const {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (skipKey && it.key() == skipKey) continue;
            std::string err;
            if (it.key() == "enabled") {
                bool on = true;
                if (FromJson(it.value(), on, err)) c.SetEnabled(on);
                else Fail(where + "/enabled", err);
                continue;
            }
            const FieldReader* f = TypeRegistry::Get().FindField(c, it.key());
            if (!f) {
                Fail(where + "/" + it.key(), "unknown field");
                continue;
            }
            if (!(*f)(c, it.value(), err)) Fail(where + "/" + it.key(), err);
        }
    }

    GameObject* Build(World& world, const json& j, Transform* parent, const std::string& where,
                      const std::string& defaultName) const {
        if (j.contains("template")) {
            auto sub = Template::Load(j["template"].get<std::string>());
            if (!sub) return nullptr;
            TemplateBuilder inner{*sub, errors};
            GameObject* o = inner.Build(world, *sub->json_, parent, "", sub->name_);
            if (o) ApplyCommon(o, j, where);
            return o;
        }
        GameObject* o = world.CreateGameObject(defaultName, parent);
        o->SetConstructing(true);
        ApplyCommon(o, j, where);
        if (j.contains("rect")) {
            if (Component* rt = o->AddComponent("RectTransform")) ApplyFields(*rt, j["rect"], where + "/rect", nullptr);
        }
        if (j.contains("components")) {
            const json& cs = j["components"];
            for (size_t i = 0; i < cs.size(); ++i) {
                const std::string at = where + "/components/" + std::to_string(i);
                const char* kind = KindKey(cs[i]);
                Component* c = o->AddComponent(cs[i][kind].get<std::string>());
                if (!c) {
                    Fail(at, "component could not be added");
                    continue;
                }
                ApplyFields(*c, cs[i], at, kind);
            }
        }
        if (j.contains("children")) {
            const json& ch = j["children"];
            for (size_t i = 0; i < ch.size(); ++i)
                Build(world, ch[i], o->transform(), where + "/children/" + std::to_string(i), "GameObject");
        }
        return o;
    }
};

Template::Template() : json_(std::make_unique<json>()) {}
Template::~Template() = default;

std::shared_ptr<const Template> Template::Parse(const std::string& path, const std::string& text, std::string& error) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = path + ": not valid JSON";
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path_ = path;
    Loading().insert(path);
    const bool ok = TemplateBuilder::Check(path, j, "", error, t->refs_, true);
    Loading().erase(path);
    if (!ok) return nullptr;
    t->name_ = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : Stem(path);
    *t->json_ = std::move(j);
    return t;
}

std::shared_ptr<const Template> Template::Load(const std::string& path) {
    const auto key = Resources::Key(path);
    if (!key) {
        Log::Once(LogLevel::Error, "template-refused:" + path, Log::Concat("template path refused: ", path));
        return nullptr;
    }
    auto it = Cache().find(*key);
    if (it != Cache().end()) return it->second;
    auto text = Resources::Get().LoadText(path, Resources::Kind::Template);
    if (!text) return nullptr;  // Resources logged the miss
    std::string error;
    auto t = Parse(path, *text, error);
    if (!t) {
        Log::Once(LogLevel::Error, "template-bad:" + *key, error);
        return nullptr;  // not cached: a fixed file is picked up by the next load
    }
    Cache()[*key] = t;
    return t;
}

void Template::ClearCache() { Cache().clear(); }

namespace {
void FinishTree(World& world, GameObject* root) {
    // Everything was built silently; now the whole tree wakes at once, parents first.
    std::vector<GameObject*> order{root};
    for (size_t i = 0; i < order.size(); ++i) {
        order[i]->SetConstructing(false);
        for (Transform* c : order[i]->transform()->Children()) order.push_back(c->gameObject());
    }
    world.WakeTree(root);
}
}  // namespace

GameObject* Template::Instantiate(World& world, Transform* parent, std::vector<std::string>* errors) const {
    TemplateBuilder b{*this, errors};
    GameObject* o = b.Build(world, *json_, parent, "", name_);
    if (!o) return nullptr;
    o->SetName(name_ + "(Clone)");
    FinishTree(world, o);
    return o;
}

GameObject* Template::Instantiate(World& world, Vector3 position, Quaternion rotation, Transform* parent,
                                  std::vector<std::string>* errors) const {
    TemplateBuilder b{*this, errors};
    GameObject* o = b.Build(world, *json_, parent, "", name_);
    if (!o) return nullptr;
    o->SetName(name_ + "(Clone)");
    o->transform()->SetPositionAndRotation(position, rotation);
    FinishTree(world, o);
    return o;
}

GameObject* Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation, Transform* parent) {
    auto t = Template::Load(templatePath);
    return t ? t->Instantiate(Engine::Current().world(), position, rotation, parent) : nullptr;
}
GameObject* Instantiate(const std::string& templatePath, Transform* parent) {
    auto t = Template::Load(templatePath);
    return t ? t->Instantiate(Engine::Current().world(), parent) : nullptr;
}
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    return t.Instantiate(Engine::Current().world(), position, rotation, parent);
}
GameObject* Instantiate(const Template& t, Transform* parent) {
    return t.Instantiate(Engine::Current().world(), parent);
}

}  // namespace engine
