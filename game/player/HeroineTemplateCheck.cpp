/*
 * Checks the heroine's template, her animator controller, the weapon model and the combo tables,
 * and returns what is wrong as a list of readable messages. Play calls Heroine, Weapon and
 * ComboTables in turn and joins their lists; Heroine loads the controller she names and passes it
 * to Controller. The checks keep going after a problem, so one run shows as much as it can, and a
 * check that depends on something already reported as missing is mostly skipped. The template
 * checks read raw JSON through Walk and ComponentOf; no object is created.
 */
#include "game/player/HeroineTemplateCheck.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/ScytheHitPosScript.h"
#include "game/player/controller.h"

using engine::Log;
using nlohmann::json;

namespace {

// Walks a template's object tree, following template references, with the JSON
// path of every object.
void Walk(const json& node, const std::string& path, const std::function<void(const json&, const std::string&)>& f,
          int depth = 0) {
    // The depth limit ends the walk when templates refer to each other in a circle. References and
    // child levels both count towards it.
    if (!node.is_object() || depth > 32) return;
    if (auto ref = node.find("template"); ref != node.end() && ref->is_string()) {
        if (auto t = engine::Template::Load(ref->get<std::string>())) {
            // The reference's own keys override the referenced root's.
            json merged = t->Json();
            // The merge is by whole key: a node with its own "children" or "components" replaces
            // the referenced list instead of adding to it. The node's "template" key is left out,
            // or the merged object would point back at the same template and be loaded again.
            for (auto it = node.begin(); it != node.end(); ++it)
                if (it.key() != "template") merged[it.key()] = it.value();
            // The path stays that of the referring object, so a problem inside a referenced
            // template is reported from the place where the outer template uses it.
            Walk(merged, path, f, depth + 1);
        }
        // The referring node itself is not passed to f; the merged object stands in for it, so one
        // object is not seen twice.
        return;
    }
    f(node, path);
    // Paths grow like "/children/0/children/2", with the root as the empty string; callers print
    // that as "/".
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (size_t i = 0; i < children->size(); ++i)
            Walk((*children)[i], path + "/children/" + std::to_string(i), f, depth + 1);
}

// Returns the first component of the type, as a pointer into `node`. Inside a Walk callback the
// node may be a merged copy that dies after the call, so the pointer must not be kept.
const json* ComponentOf(const json& node, const std::string& type) {
    auto list = node.find("components");
    if (list == node.end() || !list->is_array()) return nullptr;
    for (const json& c : *list)
        if (c.is_object() && c.value("type", std::string()) == type) return &c;
    return nullptr;
}

std::vector<std::string> ComponentTypes(const json& node) {
    std::vector<std::string> out;
    if (auto list = node.find("components"); list != node.end() && list->is_array())
        for (const json& c : *list)
            if (c.is_object()) out.push_back(c.value("type", std::string()));
    return out;
}

std::string In(const engine::Template& t) { return t.Path(); }

}  // namespace

const std::vector<std::string>& HeroineTemplateCheck::RequiredTriggers() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        // The skill table may hold null entries for skills without a trigger; they are skipped
        // here and again in Controller.
        for (const char* t : controller::kSkillTrigger)
            if (t) v.emplace_back(t);
        for (const char* t : {"AttackReset", "Sp2AttackReset", "KnockBackEnd", "LightDamage", "Damage",
                              "KnockBackDamage", "Idle_BlackOutTrigger", "DieTrigger", "revive"})
            v.emplace_back(t);
        return v;
    }();
    return names;
}

const std::vector<std::string>& HeroineTemplateCheck::RequiredStates() {
    // Bare state names without the "Base Layer." prefix, as FindState is given them. Adding a name
    // here makes Controller report each animator controller that lacks it.
    static const std::vector<std::string> names{"Idle_C",
                                                "Idle_B",
                                                "Locomotion",
                                                "ChargeIdle",
                                                "Damaged",
                                                "LightDamage",
                                                "Atk1",
                                                "Atk2",
                                                "Atk4",
                                                "Atk5",
                                                "AtkSp1SkillTurn",
                                                "AtkSpSkillTurnFinish",
                                                "AtkSp2SkillRush",
                                                "Walk_back",
                                                "Atk3leftright",
                                                "BalletSPAtk1",
                                                "Atk3jumpAtk",
                                                "AtkSp3QuadCombo",
                                                "Atk3left",
                                                "Atk3right",
                                                "ChargeSpAtk",
                                                "deathExplosion",
                                                "holyExplosion"};
    return names;
}

const std::vector<std::string>& HeroineTemplateCheck::ChainStates() {
    // Each of these is also in RequiredStates, so Controller can skip one that is missing: it has
    // been reported already.
    static const std::vector<std::string> names{"Atk1",          "Atk2", "Atk5",        "AtkSp1SkillTurn",
                                                "Atk3leftright", "Atk4", "BalletSPAtk1"};
    return names;
}

const std::vector<std::string>& HeroineTemplateCheck::PlayHeroinePaths() {
    static const std::vector<std::string> paths{"Prefab/Player/HeroinePlayer0", "Prefab/Player/HeroinePlayer1",
                                                "Prefab/Player/HeroinePlayer2"};
    return paths;
}

const std::vector<std::string>& HeroineTemplateCheck::PlayWeaponPaths() {
    static const std::vector<std::string> paths{"Prefab/Weapon/PlayWeaponScythe", "Prefab/Weapon/PlayWeaponSword",
                                                "Prefab/Weapon/PlayWeaponStaff"};
    return paths;
}

std::string HeroineTemplateCheck::ControllerPath(const engine::Template& heroine) {
    const json* a = ComponentOf(heroine.Json(), "Animator");
    if (!a) return {};
    auto it = a->find("controller");
    // No Animator, no "controller" key and a value that is no string all give the same empty
    // result, which Heroine reports as one problem.
    return it != a->end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> HeroineTemplateCheck::Heroine(const engine::Template& heroine) {
    std::vector<std::string> problems;
    const json& root = heroine.Json();
    if (root.value("tag", std::string()) != "Player")
        problems.push_back(In(heroine) + ": /tag: the heroine must be tagged \"Player\"");
    for (const char* type : {"controller", "TapControll", "AutoPlayControll", "AutoRecoverHp", "RigidbodyMoveControll",
                             "Rigidbody", "CapsuleCollider", "Animator"})
        if (!ComponentOf(root, type))
            problems.push_back(Log::Concat(In(heroine), ": /components: no ", type, " on the heroine's root"));
    // A missing "isKinematic" counts as false. A missing Rigidbody was reported by the loop above.
    if (const json* rb = ComponentOf(root, "Rigidbody"))
        if (rb->value("isKinematic", false))
            problems.push_back(In(heroine) + ": /components: her Rigidbody is kinematic; forces cannot move her");

    std::set<std::string> names;
    std::string sphereAt;
    bool sphereHasCollider = false;
    // One walk gathers the names of all objects and notes the sphere collider's place, so the
    // parts may sit at any depth below the root. If several objects carry the sphere's name, the
    // last one visited is the one judged.
    Walk(root, "", [&](const json& node, const std::string& path) {
        const std::string name = node.value("name", std::string());
        names.insert(name);
        if (name == controller::kSphereColliderName) {
            // The root's empty path is turned into "/" because an empty sphereAt means that the
            // sphere was not found.
            sphereAt = path.empty() ? "/" : path;
            sphereHasCollider = ComponentOf(node, "SphereCollider") != nullptr;
        }
    });
    for (const char* part :
         {controller::kWeaponHandName, "CamPos", "FrontPos", controller::kAttackTurnEffectName,
          controller::kAttackTurnEffect2Name, controller::kAttackTurnEffect3Name,
          controller::kCombinationComboEffectName, controller::kRocketFireName, controller::kSphereColliderName,
          controller::kBlackOutStarsName, controller::kSpecialMoveAttackEffectName})
        if (!names.count(part))
            problems.push_back(Log::Concat(In(heroine), ": no object \"", part, "\" in the heroine"));
    // Only asked when the object exists; its absence is already in the list from the loop over the
    // parts.
    if (!sphereAt.empty() && !sphereHasCollider)
        problems.push_back(Log::Concat(In(heroine), ": ", sphereAt, ": \"", controller::kSphereColliderName,
                                       "\" has no SphereCollider"));

    const std::string animPath = ControllerPath(heroine);
    if (animPath.empty()) {
        problems.push_back(In(heroine) + ": /components: her Animator names no controller");
    } else if (auto anim = engine::AnimatorController::Load(animPath)) {
        for (std::string& p : Controller(*anim)) problems.push_back(std::move(p));
        // Every clip event must reach a component of hers that takes its argument.
        const std::vector<std::string> types = ComponentTypes(root);
        // Works by looking up each event's function in the registered methods of the component
        // types on her root. Both the name and the kind of argument must match: an event that
        // carries an int is not answered by a method that takes none.
        for (const auto& state : anim->States())
            for (const auto& e : state.events) {
                bool answered = false;
                for (const std::string& type : types) {
                    const engine::ComponentType* ct = engine::TypeRegistry::Get().Find(type);
                    // A type the registry does not know cannot answer an event, so it is passed
                    // over here.
                    if (!ct) continue;
                    auto m = ct->methods.find(e.function);
                    if (m != ct->methods.end() && m->second.arg == engine::KindOf(e.arg)) answered = true;
                }
                if (!answered)
                    problems.push_back(
                        Log::Concat(animPath, ": state \"", state.name, "\": event \"", e.function, "\" with ",
                                    engine::KindOf(e.arg) == engine::ArgKind::None
                                        ? std::string("no argument")
                                        : Log::Concat(engine::ArgKindName(engine::KindOf(e.arg)), " argument"),
                                    " is answered by no component of ", In(heroine)));
            }
    } else {
        problems.push_back(
            Log::Concat(In(heroine), ": the animator controller \"", animPath, "\" is missing or malformed"));
    }
    return problems;
}

std::vector<std::string> HeroineTemplateCheck::Controller(const engine::AnimatorController& c) {
    std::vector<std::string> problems;
    const std::string& path = c.Path();
    for (const std::string& t : RequiredTriggers()) {
        const int p = c.FindParameter(t);
        // A negative index means there is no such parameter, and it must be tested before the
        // index is used. A bool or float of the same name does not count as the trigger.
        if (p < 0 || c.Parameters()[static_cast<size_t>(p)].type != engine::AnimatorController::ParameterType::Trigger)
            problems.push_back(Log::Concat(path, ": no trigger \"", t, "\""));
    }
    auto param = [&](const char* name, engine::AnimatorController::ParameterType type, const char* what) {
        const int p = c.FindParameter(name);
        if (p < 0 || c.Parameters()[static_cast<size_t>(p)].type != type)
            problems.push_back(Log::Concat(path, ": no ", what, " \"", name, "\""));
    };
    param("Speed", engine::AnimatorController::ParameterType::Float, "float");
    param("Attack", engine::AnimatorController::ParameterType::Bool, "bool");
    for (const std::string& s : RequiredStates())
        if (c.FindState(s) < 0) problems.push_back(Log::Concat(path, ": no state \"", s, "\""));
    // Compared only when "Idle_C" exists, so a controller without it gets the missing state
    // reported and not a second message about the default.
    if (c.FindState("Idle_C") >= 0 && c.DefaultState() != c.FindState("Idle_C"))
        problems.push_back(path + ": the default state must be \"Idle_C\"");

    // Each skill trigger must lead somewhere.
    for (const char* t : controller::kSkillTrigger) {
        if (!t) continue;
        // The conditions refer to parameters by index, so the trigger's name is resolved once
        // before the search. A transition from any state will do; which state it leads to is not
        // checked.
        const int p = c.FindParameter(t);
        bool used = false;
        for (const auto& tr : c.Transitions())
            for (const auto& cond : tr.conditions) used = used || cond.parameter == p;
        // A trigger that does not exist has index below 0 and was reported with the required
        // triggers, so it is not reported again as unused.
        if (p >= 0 && !used) problems.push_back(Log::Concat(path, ": no transition on the trigger \"", t, "\""));
    }
    for (const std::string& s : ChainStates()) {
        const int i = c.FindState(s);
        if (i < 0) continue;
        const auto& state = c.States()[static_cast<size_t>(i)];
        // Looks at the function name only; when in the clip the event fires and in which order is
        // not checked.
        auto has = [&](const char* fn) {
            for (const auto& e : state.events)
                if (e.function == fn) return true;
            return false;
        };
        for (const char* fn : {"ComboHitCheckStart", "ScytheColliderOn", "ScytheColliderOff"})
            if (!has(fn)) problems.push_back(Log::Concat(path, ": state \"", s, "\" has no event \"", fn, "\""));
        // Either event is enough to number the swing, so the message comes only when both are
        // absent.
        if (!has("SEplayPlayerSlash01") && !has("PlayerAttackNumberSet"))
            problems.push_back(Log::Concat(path, ": state \"", s, "\" never numbers its swing"));
        bool counts = false;
        // Behaviours are matched by their name in the controller data, so renaming the class means
        // changing this string too.
        for (const std::string& b : state.behaviours) counts = counts || b == "Atk1ComboChk";
        if (!counts) problems.push_back(Log::Concat(path, ": state \"", s, "\" has no Atk1ComboChk"));
    }
    const int idle = c.FindState("Idle_C");
    if (idle >= 0) {
        bool resets = false;
        for (const std::string& b : c.States()[static_cast<size_t>(idle)].behaviours)
            resets = resets || b == "Idle_AttackFlagReset";
        if (!resets) problems.push_back(path + ": state \"Idle_C\" has no Idle_AttackFlagReset");
    }
    return problems;
}

std::vector<std::string> HeroineTemplateCheck::Weapon(const engine::Template& weapon) {
    std::vector<std::string> problems;
    bool hitBox = false;
    bool marker = false;
    // The hit box and the marker may be different objects anywhere in the weapon. Each object with
    // ScytheHitPosScript is checked on its own, so a weapon with two hit boxes can give problems
    // for both, each with its path.
    Walk(weapon.Json(), "", [&](const json& node, const std::string& path) {
        const std::string where = path.empty() ? "/" : path;
        if (node.value("name", std::string()) == ScytheHitPosScript::kAttackMarkerName) marker = true;
        if (!ComponentOf(node, "ScytheHitPosScript")) return;
        hitBox = true;
        const json* box = ComponentOf(node, "BoxCollider");
        if (!box) problems.push_back(Log::Concat(In(weapon), ": ", where, ": the hit box has no BoxCollider"));
        else if (!box->value("isTrigger", false))
            problems.push_back(Log::Concat(In(weapon), ": ", where, ": the hit box's BoxCollider is no trigger"));
        if (node.value("tag", std::string()) != "PlayerWeapon")
            problems.push_back(Log::Concat(In(weapon), ": ", where, ": the hit box must be tagged \"PlayerWeapon\""));
    });
    // These two come after the walk because only then is it known that no object matched.
    if (!hitBox) problems.push_back(In(weapon) + ": no object with ScytheHitPosScript (the weapon cannot hit)");
    if (!marker)
        problems.push_back(Log::Concat(In(weapon), ": no object \"", ScytheHitPosScript::kAttackMarkerName,
                                       "\" (the combo timing marker)"));
    return problems;
}

std::vector<std::string> HeroineTemplateCheck::ComboTables() {
    std::vector<std::string> problems;
    // Valid entries are 0 to kSkillCount - 1, or kComboEnd for an empty step. Slot 0 is the
    // exception: it may not be kComboEnd.
    auto skills = [&](const char* name, const controller::SlotTable& t) {
        for (size_t i = 0; i < t.size(); ++i) {
            const int s = t[i];
            if (s == controller::kComboEnd) continue;
            if (s < 0 || s >= controller::kSkillCount)
                problems.push_back(Log::Concat("controller: ", name, "[", i, "] = ", s, " is no skill"));
        }
        if (t[0] == controller::kComboEnd)
            problems.push_back(Log::Concat("controller: ", name, "[0] must be a skill (hits outside a step use it)"));
    };
    // Attributes run from 0 to 4. kComboEnd passes here; whether a step may go without an
    // attribute is decided by `paired`.
    auto attributes = [&](const char* name, const controller::SlotTable& t) {
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] != controller::kComboEnd && (t[i] < 0 || t[i] > 4))
                problems.push_back(Log::Concat("controller: ", name, "[", i, "] = ", t[i], " is no attack attribute"));
    };
    skills("nomalComboSkillSlot", controller::kNomalComboSkillSlot);
    skills("barrageComboSkillSlot", controller::kBarrageComboSkillSlot);
    skills("runComboSkillSlot", controller::kRunComboSkillSlot);
    attributes("nomalComboAttributeSlot", controller::kNomalComboAttributeSlot);
    attributes("barrageComboAttributeSlot", controller::kBarrageComboAttributeSlot);
    attributes("runComboAttributeSlot", controller::kRunComboAttributeSlot);
    // A step that plays must have an attribute.
    auto paired = [&](const char* name, const controller::SlotTable& s, const controller::SlotTable& a) {
        // Starts at 1 because slot 0 is not a step of the chain but the entry for hits outside
        // one. A skill in slot 2 with kComboEnd as its attribute is reported as step 2.
        for (size_t i = 1; i < s.size(); ++i)
            if (s[i] != controller::kComboEnd && a[i] == controller::kComboEnd)
                problems.push_back(Log::Concat("controller: step ", i, " of ", name, " has no attribute"));
    };
    paired("nomalComboSkillSlot", controller::kNomalComboSkillSlot, controller::kNomalComboAttributeSlot);
    paired("barrageComboSkillSlot", controller::kBarrageComboSkillSlot, controller::kBarrageComboAttributeSlot);
    // Written as !(f > 0) so that NaN is reported too; f <= 0 would let it through.
    for (float f : controller::kComboAttackDamageCorrection)
        if (!(f > 0)) problems.push_back("controller: a damage correction is not above 0");
    return problems;
}

std::vector<std::string> HeroineTemplateCheck::Play(const engine::Template* heroine, const engine::Template* weapon) {
    std::vector<std::string> problems;
    // A null template is a problem in itself, but the other template and the tables are still
    // checked, so the caller gets the whole list at once.
    if (!heroine) problems.push_back("no heroine template for the equipped armour");
    else
        for (std::string& p : Heroine(*heroine)) problems.push_back(std::move(p));
    if (!weapon) problems.push_back("no weapon model for the equipped weapon");
    else
        for (std::string& p : Weapon(*weapon)) problems.push_back(std::move(p));
    for (std::string& p : ComboTables()) problems.push_back(std::move(p));
    return problems;
}
