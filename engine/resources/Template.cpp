/*
 * Turns JSON descriptions of object trees into game objects. Load finds the text through
 * Resources, Parse checks its structure with TemplateBuilder::Check, and the finished Template
 * goes into a cache shared by later loads; templates it refers to are loaded on the way.
 * Instantiate then walks the stored JSON with Build, which creates objects, adds components and
 * applies values, and FinishTree wakes the tree at the end. Structural mistakes stop a template
 * from loading, while bad values are reported at each instantiation and leave the rest of the
 * object in place.
 */
#include "engine/resources/Template.h"

#include <array>
#include <nlohmann/json.hpp>
#include <typeindex>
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

// Never destroyed: freeing every parsed tree one node at a time is a good part
// of a short run's exit, and the process gives the memory back at once anyway.
std::unordered_map<std::string, std::shared_ptr<const Template>>& Cache() {
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<const Template>>();
    return *cache;
}

// Template references currently being loaded, so a template that names itself fails instead of recursing.
std::unordered_set<std::string>& Loading() {
    // Holds paths as spelled in the reference. If "a" refers to "b" and "b" back to "a", the check
    // of "b" finds "a" in here and fails, so "b" cannot be loaded and "a" fails in turn.
    static std::unordered_set<std::string> loading;
    return loading;
}

// Works from a registered type alone, since Check has no component object to ask yet. The queue
// starts with the type itself, so its own field comes before one of the same name in a base, and
// nearer bases before farther ones. A base with no registration is passed over.
const FieldReader* FindFieldOfType(const ComponentType& t, const std::string& field) {
    // Breadth-first up the registered bases; sixteen types is deeper than any class here.
    std::array<const ComponentType*, 16> todo{&t};
    std::size_t count = 1;
    for (std::size_t i = 0; i < count; ++i) {
        auto f = todo[i]->fields.find(field);
        if (f != todo[i]->fields.end()) return &f->second;
        for (std::type_index b : todo[i]->bases)
            if (const ComponentType* bt = TypeRegistry::Get().Find(b); bt && count < todo.size()) todo[count++] = bt;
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

struct Template::FieldPlan {
    std::type_index type = typeid(void);
    std::vector<const FieldReader*> readers;  // by position in the entry; null: not looked up yet
};
// Keyed by the address of the entry inside the template's own JSON tree. That holds only while the
// tree is left alone after Parse stores it: changing it could leave readers attached to the wrong
// entry. Build fills this through a const Template, so instantiating does write shared state.
struct Template::Plans {
    std::unordered_map<const json*, FieldPlan> byEntry;
};

struct TemplateBuilder {
    const Template& t;
    std::vector<std::string>* errors;

    // A JSON path made only when something is to be reported: a floor of chips
    // instantiates the same tree a thousand times without a complaint.
    struct Where {
        const Where* up = nullptr;
        const char* part = nullptr;  // null at the root
        std::size_t index = 0;
        bool indexed = false;
        // Writes the parents first. The root gives an empty string, its third child "/children/2",
        // and that child's first component "/children/2/components/0". The indexed flag is what
        // tells index 0 from no index.
        std::string Str() const {
            std::string out = up ? up->Str() : std::string();
            if (part) {
                out += '/';
                out += part;
            }
            if (indexed) {
                out += '/';
                out += std::to_string(index);
            }
            return out;
        }
    };

    void Fail(const std::string& where, const std::string& what) const {
        std::string msg = t.path_ + ": " + where + ": " + what;
        Log::Error(msg);
        if (errors) errors->push_back(std::move(msg));
    }

    // Structure check (types, keys, fields); values are checked when applied.
    static bool Check(const std::string& file, const json& j, const Where& where, std::string& error,
                      std::vector<std::shared_ptr<const Template>>& refs, bool isRoot) {
        auto fail = [&](const std::string& at, const std::string& what) {
            error = file + ": " + at + ": " + what;
            return false;
        };
        if (!j.is_object()) {
            const std::string at = where.Str();
            return fail(at.empty() ? "/" : at, "expected an object");
        }
        const bool isRef = j.contains("template");
        static const std::unordered_set<std::string> keys = {"name", "tag",        "layer",    "active",  "transform",
                                                             "rect", "components", "children", "template"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!keys.count(it.key())) return fail(where.Str() + "/" + it.key(), "unknown key");
        // Build gives a reference only the keys ApplyCommon handles, as the referenced template
        // supplies its own components, children and rect. Anything more is refused here, since it
        // would have no effect.
        if (isRef) {
            if (isRoot) return fail(where.Str() + "/template", "the root cannot be a template reference");
            if (!j["template"].is_string()) return fail(where.Str() + "/template", "expected a template path");
            if (j.contains("components") || j.contains("children") || j.contains("rect"))
                return fail(where.Str(), "a template reference only takes name, tag, layer, active and transform");
            const std::string ref = j["template"].get<std::string>();
            if (Loading().count(ref)) return fail(where.Str() + "/template", "template refers to itself: " + ref);
            // Loads, checks and caches the referenced template now, so a broken one makes this
            // template fail at load instead of halfway through a build. The refs list keeps it
            // alive with its user.
            auto sub = Template::Load(ref);
            if (!sub) return fail(where.Str() + "/template", "cannot load template '" + ref + "'");
            refs.push_back(sub);
        }
        if (j.contains("transform")) {
            const json& tr = j["transform"];
            if (!tr.is_object()) return fail(where.Str() + "/transform", "expected an object");
            for (auto it = tr.begin(); it != tr.end(); ++it)
                if (it.key() != "position" && it.key() != "rotation" && it.key() != "scale")
                    return fail(where.Str() + "/transform/" + it.key(), "unknown key");
        }
        if (j.contains("rect")) {
            const ComponentType* rt = TypeRegistry::Get().Find("RectTransform");
            if (!rt) return fail(where.Str() + "/rect", "no RectTransform type is registered");
            if (!j["rect"].is_object()) return fail(where.Str() + "/rect", "expected an object");
            for (auto it = j["rect"].begin(); it != j["rect"].end(); ++it)
                if (!FindFieldOfType(*rt, it.key())) return fail(where.Str() + "/rect/" + it.key(), "unknown field");
        }
        if (j.contains("components")) {
            const json& cs = j["components"];
            if (!cs.is_array()) return fail(where.Str() + "/components", "expected an array");
            for (size_t i = 0; i < cs.size(); ++i) {
                const Where at{&where, "components", i, true};
                const json& c = cs[i];
                const char* kind = KindKey(c);
                if (!c.is_object() || !c.contains(kind) || !c[kind].is_string())
                    return fail(at.Str(), "a component needs a \"type\" (or a \"component\")");
                const ComponentType* ct = TypeRegistry::Get().Find(c[kind].get<std::string>());
                if (!ct || !ct->add)
                    return fail(at.Str() + "/" + kind, "unknown component type '" + c[kind].get<std::string>() + "'");
                for (auto it = c.begin(); it != c.end(); ++it) {
                    // With {"component": "X", "type": 1} the kind key is "component", so "type"
                    // goes on to the field check like any other key.
                    if (it.key() == kind || it.key() == "enabled") continue;
                    if (!FindFieldOfType(*ct, it.key()))
                        return fail(at.Str() + "/" + it.key(), "unknown field of " + ct->name);
                }
            }
        }
        if (j.contains("children")) {
            const json& ch = j["children"];
            if (!ch.is_array()) return fail(where.Str() + "/children", "expected an array");
            for (size_t i = 0; i < ch.size(); ++i)
                if (!Check(file, ch[i], Where{&where, "children", i, true}, error, refs, false)) return false;
        }
        return true;
    }

    // Applies only the keys that are present, so it serves both a fresh object and the root of a
    // referenced template, whose other values stay as they are. A value that does not convert is
    // reported and the old one kept.
    void ApplyCommon(GameObject* o, const json& j, const Where& where) const {
        std::string err;
        if (auto n = j.find("name"); n != j.end()) {
            std::string v;
            if (FromJson(*n, v, err)) o->SetName(v);
            else Fail(where.Str() + "/name", err);
        }
        if (auto tg = j.find("tag"); tg != j.end()) {
            std::string v;
            if (FromJson(*tg, v, err)) o->SetTag(v);
            else Fail(where.Str() + "/tag", err);
        }
        if (auto ly = j.find("layer"); ly != j.end()) {
            int l = 0;
            if (FromJson(*ly, l, err)) o->SetLayer(l);
            else Fail(where.Str() + "/layer", err);
        }
        if (auto trIt = j.find("transform"); trIt != j.end()) {
            const json& tr = *trIt;
            Transform* t = o->transform();
            if (auto p = tr.find("position"); p != tr.end()) {
                Vector3 v;
                if (FromJson(*p, v, err)) t->SetLocalPosition(v);
                else Fail(where.Str() + "/transform/position", err);
            }
            if (auto r = tr.find("rotation"); r != tr.end()) {
                Quaternion q;
                if (FromJson(*r, q, err)) t->SetLocalRotation(q);
                else Fail(where.Str() + "/transform/rotation", err);
            }
            if (auto sc = tr.find("scale"); sc != tr.end()) {
                Vector3 v;
                if (FromJson(*sc, v, err)) t->SetLocalScale(v);
                else Fail(where.Str() + "/transform/scale", err);
            }
        }
        if (auto ac = j.find("active"); ac != j.end()) {
            bool a = true;
            if (FromJson(*ac, a, err)) o->SetActive(a);
            else Fail(where.Str() + "/active", err);
        }
    }

    // The field readers of one component entry, in the entry's key order, found
    // for the type the first copy made; later copies of that type reuse them.
    const FieldReader* ReaderFor(const Component& c, const json& fields, std::size_t position,
                                 const std::string& key) const {
        Template::FieldPlan& plan = t.plans_->byEntry[&fields];
        const std::type_index type = typeid(c);
        if (plan.type != type) {
            plan.type = type;
            plan.readers.assign(fields.size(), nullptr);
        }
        const FieldReader*& r = plan.readers[position];
        // A field not found is looked up again each time, so it is reported each time as before.
        if (!r) r = TypeRegistry::Get().FindField(c, key);
        return r;
    }

    void ApplyFields(Component& c, const json& fields, const Where& where, const char* skipKey) const {
        std::size_t position = 0;
        // The json type keeps object keys sorted, so fields are applied in alphabetical order, not
        // in the order of the file. The position must advance on skipped keys too: with "color",
        // "enabled", "type" and "width", the reader for "width" is slot 3, and slots 1 and 2 stay
        // null.
        for (auto it = fields.begin(); it != fields.end(); ++it, ++position) {
            const std::string& key = it.key();
            if (skipKey && key == skipKey) continue;
            std::string err;
            if (key == "enabled") {
                bool on = true;
                if (FromJson(it.value(), on, err)) c.SetEnabled(on);
                else Fail(where.Str() + "/enabled", err);
                continue;
            }
            const FieldReader* f = ReaderFor(c, fields, position, key);
            if (!f) {
                Fail(where.Str() + "/" + key, "unknown field");
                continue;
            }
            if (!(*f)(c, it.value(), err)) Fail(where.Str() + "/" + key, err);
        }
    }

    // Creates one object and, by recursion, its children, and returns it still marked as
    // constructing; FinishTree has to follow for the whole tree. Null comes back only when a
    // referenced template cannot be loaded.
    GameObject* Build(World& world, const json& j, Transform* parent, const Where& where,
                      const std::string& defaultName) const {
        if (auto ref = j.find("template"); ref != j.end()) {
            // Usually a cache hit, since Check loaded the same path. After ClearCache the text is
            // read and parsed again, and if that fails, this child is left out.
            auto sub = Template::Load(ref->get_ref<const std::string&>());
            if (!sub) return nullptr;
            TemplateBuilder inner{*sub, errors};
            // Starts with an empty Where because positions now count from the root of the
            // referenced file. The referring entry's own keys are applied afterwards, so its name
            // or transform overrides that of the referenced template.
            GameObject* o = inner.Build(world, *sub->json_, parent, Where{}, sub->name_);
            if (o) ApplyCommon(o, j, where);
            return o;
        }
        GameObject* o = world.CreateGameObject(defaultName, parent);
        // Set before anything is added, so that the object stays silent while its fields and
        // children are still to come.
        o->SetConstructing(true);
        ApplyCommon(o, j, where);
        if (auto rect = j.find("rect"); rect != j.end()) {
            if (Component* rt = o->AddComponent("RectTransform"))
                ApplyFields(*rt, *rect, Where{&where, "rect"}, nullptr);
        }
        if (auto csIt = j.find("components"); csIt != j.end()) {
            const json& cs = *csIt;
            for (size_t i = 0; i < cs.size(); ++i) {
                const Where at{&where, "components", i, true};
                const char* kind = KindKey(cs[i]);
                Component* c = o->AddComponent(cs[i][kind].get_ref<const std::string&>());
                if (!c) {
                    Fail(at.Str(), "component could not be added");
                    continue;
                }
                ApplyFields(*c, cs[i], at, kind);
            }
        }
        if (auto chIt = j.find("children"); chIt != j.end()) {
            const json& ch = *chIt;
            static const std::string kChildName = "GameObject";
            for (size_t i = 0; i < ch.size(); ++i)
                Build(world, ch[i], o->transform(), Where{&where, "children", i, true}, kChildName);
        }
        return o;
    }
};

// Defined here with the destructor because the unique_ptr to Plans can only be destroyed where
// Plans is a complete type.
Template::Template() : json_(std::make_unique<json>()), plans_(std::make_unique<Plans>()) {}
Template::~Template() = default;

// Does not cache the template it makes, though templates it refers to go through Load and are
// cached. The path serves for messages, the loop check and the fallback name; it is not opened.
std::shared_ptr<const Template> Template::Parse(const std::string& path, const std::string& text, std::string& error) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = path + ": not valid JSON";
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path_ = path;
    Loading().insert(path);
    const bool ok = TemplateBuilder::Check(path, j, TemplateBuilder::Where{}, error, t->refs_, true);
    // Removed on success and failure alike; a path left behind would make later references to it
    // look like a loop.
    Loading().erase(path);
    if (!ok) return nullptr;
    t->name_ = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : Stem(path);
    t->cloneName_ = t->name_ + "(Clone)";
    *t->json_ = std::move(j);
    return t;
}

std::shared_ptr<const Template> Template::Load(const std::string& path) {
    // "UI/Panel" and "ui//panel" share the key "ui/panel" and thus one cached template, which
    // keeps the spelling of the first load. An extension stays in the key, so "ui/panel.json" is
    // cached separately.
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
    // Looked up afresh instead of through the earlier iterator, because Parse may have loaded
    // other templates and so changed the map.
    Cache()[*key] = t;
    return t;
}

// Drops only the cache's references. A template still held by a caller or by another template
// lives on, while the next Load reads the text again.
void Template::ClearCache() { Cache().clear(); }

namespace {
void FinishTree(World& world, GameObject* root) {
    // Everything was built silently; now the whole tree wakes at once, parents first.
    std::vector<GameObject*> order{root};
    // Walks by index because push_back may move the vector's storage. A root with children A and
    // B, and C under A, gives root, A, B, C. The flag is cleared on all of them before WakeTree
    // starts.
    for (size_t i = 0; i < order.size(); ++i) {
        order[i]->SetConstructing(false);
        for (Transform* c : order[i]->transform()->Children()) order.push_back(c->gameObject());
    }
    world.WakeTree(root);
}
}  // namespace

GameObject* Template::Instantiate(World& world, Transform* parent, std::vector<std::string>* errors) const {
    TemplateBuilder b{*this, errors};
    GameObject* o = b.Build(world, *json_, parent, TemplateBuilder::Where{}, name_);
    if (!o) return nullptr;
    // Replaces the name set by the JSON, so "Chip" becomes "Chip(Clone)", before the tree wakes.
    o->SetName(cloneName_);
    FinishTree(world, o);
    return o;
}

GameObject* Template::Instantiate(World& world, Vector3 position, Quaternion rotation, Transform* parent,
                                  std::vector<std::string>* errors) const {
    TemplateBuilder b{*this, errors};
    GameObject* o = b.Build(world, *json_, parent, TemplateBuilder::Where{}, name_);
    if (!o) return nullptr;
    o->SetName(cloneName_);
    // Overrides the position and rotation from the template. It has to come before FinishTree, so
    // that the tree wakes at its final place.
    o->transform()->SetPositionAndRotation(position, rotation);
    FinishTree(world, o);
    return o;
}

// Builds in the current Engine's world. Returns null when the template cannot be loaded; Load does
// the logging.
GameObject* Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation, Transform* parent) {
    auto t = Template::Load(templatePath);
    return t ? t->Instantiate(Engine::Current().world(), position, rotation, parent) : nullptr;
}
GameObject* Instantiate(const std::string& templatePath, Transform* parent) {
    auto t = Template::Load(templatePath);
    return t ? t->Instantiate(Engine::Current().world(), parent) : nullptr;
}
// Takes a template already at hand, which spares the path clean-up and cache lookup that the path
// versions repeat at each call.
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    return t.Instantiate(Engine::Current().world(), position, rotation, parent);
}
GameObject* Instantiate(const Template& t, Transform* parent) {
    return t.Instantiate(Engine::Current().world(), parent);
}

}  // namespace engine
