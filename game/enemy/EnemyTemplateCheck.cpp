/*
 * Checks the JSON of enemy, projectile and marker templates and returns the faults as a list of
 * problems instead of stopping at the first. Enemy and Projectile each fill a Checker, which finds
 * the line of a fault by searching the template's text for the name at fault. Marker has no text
 * to search and reports on whole resources. In Enemy the range slots are checked first, since the
 * action table, the stress commands and the after-death attack are all tested against the slots
 * found filled there.
 */
#include "game/enemy/EnemyTemplateCheck.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextUtil.h"
#include "game/enemy/EnamyActionAfterDeath.h"
#include "game/enemy/EnemyActionTable.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/EnemyRangeAttackCommand.h"
#include "game/enemy/EnemyStressCommand.h"
#include "game/enemy/EnemyStressMain.h"
#include "game/fx/AudioManeger.h"

namespace {
using engine::Log;
using engine::TextUtil::Escape;
using json = nlohmann::json;
using Problems = std::vector<EnemyTemplateCheck::Problem>;

// The first component of `type` on the template's root, or null.
const json* Component(const json& root, std::string_view type) {
    // Without a component array the template counts as having none, so callers need only test for
    // null.
    if (!root.contains("components") || !root["components"].is_array()) return nullptr;
    for (const json& c : root["components"])
        if (c.is_object() && c.value("type", std::string()) == type) return &c;
    return nullptr;
}

// The descendant object named `name` (any depth), or null.
const json* Descendant(const json& root, std::string_view name, int depth = 0) {
    // The depth limit bounds the recursion: children of the root are read at depth 0, so a name
    // more than 65 levels down is not found.
    if (depth > 64 || !root.contains("children") || !root["children"].is_array()) return nullptr;
    for (const json& c : root["children"]) {
        if (!c.is_object()) continue;
        if (c.value("name", std::string()) == name) return &c;
        // A child's whole subtree is searched before its next sibling, so with duplicate names the
        // first in file order wins. The root itself is never matched.
        if (const json* d = Descendant(c, name, depth + 1)) return d;
    }
    return nullptr;
}

// The strings of a list field (empty entries kept), or nothing when it is absent.
std::vector<std::string> Strings(const json& c, const char* field) {
    std::vector<std::string> out;
    if (!c.contains(field) || !c[field].is_array()) return out;
    // An entry that is not a string becomes an empty one instead of being dropped, so index i
    // still means slot i in lists that are read side by side.
    for (const json& e : c[field]) out.push_back(e.is_string() ? e.get<std::string>() : std::string());
    return out;
}

// A missing field and one of another type both read as empty, which most checks below take as "not
// set".
std::string String(const json& c, const char* field) {
    return c.contains(field) && c[field].is_string() ? c[field].get<std::string>() : std::string();
}

// Gathers the problems of one resource. It keeps only a view of the text, so the text must outlive
// it, and Take() moves the list out, so it has to be the last call.
class Checker {
public:
    Checker(std::string resource, std::string_view text) : resource_(std::move(resource)), text_(text) {}
    // A problem at the line that holds `near` (the file as a whole when none does).
    void Error(std::string_view near, std::string message) { Add(near, std::move(message), true); }
    void Warning(std::string_view near, std::string message) { Add(near, std::move(message), false); }
    Problems Take() { return std::move(problems_); }

private:
    void Add(std::string_view near, std::string message, bool error) {
        std::size_t line = near.empty() ? 0 : EnemyTemplateCheck::LineOf(text_, Log::Concat("\"", near, "\""));
        if (!near.empty() && line == 0) line = EnemyTemplateCheck::LineOf(text_, near);
        problems_.push_back({resource_, line, error, std::move(message)});
    }
    std::string resource_;
    std::string_view text_;
    Problems problems_;
};

bool IsPoolEffect(const std::string& name) { return EnemyActionTable::IsPoolEffect(name); }

// An empty name means no sound is wanted and passes.
void Sound(Checker& c, const std::string& name, const char* what) {
    if (!name.empty() && !AudioManeger::IsSEName(name))
        c.Error(name, Log::Concat(what, " \"", Escape(name), "\" is no sound of the sound table"));
}

// Checks one hand: each of the first count names must be a descendant that carries a trigger
// capsule and that hand's weapon component. A missing or non-integer count reads as 0, so nothing
// is checked; names past the count are ignored.
void Weapons(Checker& c, const json& root, const json& ai, bool right) {
    const char* countField = right ? "enemyWeaponRightObjCnt" : "enemyWeaponLeftObjCnt";
    const char* namesField = right ? "enemyWeaponRightObjBuffer" : "enemyWeaponLeftObjBuffer";
    const char* trigger = right ? "EnemyWeaponRightAi" : "EnemyWeaponLeftAi";
    const int count = ai.contains(countField) && ai[countField].is_number_integer() ? ai[countField].get<int>() : 0;
    const std::vector<std::string> names = Strings(ai, namesField);
    // A count out of range ends this hand's check, which also keeps the loop below to at most
    // kWeaponSlots turns.
    if (count < 0 || count > EnemyMainAi::kWeaponSlots) {
        c.Error(countField, Log::Concat(countField, " ", count, " is not 0 to ", EnemyMainAi::kWeaponSlots));
        return;
    }
    for (int i = 0; i < count; ++i) {
        // With a count of 3 and two names, weapon 2 gets an empty name and is reported as no part
        // of the enemy.
        const std::string name = i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : "";
        const json* o = name.empty() ? nullptr : Descendant(root, name);
        if (!o) {
            c.Error(namesField, Log::Concat(right ? "right" : "left", "-hand weapon ", i, " \"", Escape(name),
                                            "\" is no part of the enemy"));
            continue;
        }
        const json* capsule = Component(*o, "CapsuleCollider");
        // A capsule without an isTrigger field counts as solid and is reported.
        if (!capsule) c.Error(name, Log::Concat("the weapon \"", Escape(name), "\" has no capsule collider"));
        else if (!capsule->value("isTrigger", false))
            c.Error(name, Log::Concat("the weapon \"", Escape(name), "\" must be a trigger: a solid one shoves"));
        if (!Component(*o, trigger))
            c.Error(name, Log::Concat("the weapon \"", Escape(name), "\" has no ", trigger, ": it hurts nobody"));
    }
}

// Whether the controller has a parameter of that name and type.
bool HasParameter(const engine::AnimatorController* controller, const std::string& name,
                  engine::AnimatorController::ParameterType type) {
    if (!controller) return true;  // reported where the controller is checked
    const int i = controller->FindParameter(name);
    // A parameter of the right name but another type does not count, so a bool cannot stand in for
    // a trigger.
    return i >= 0 && controller->Parameters()[static_cast<std::size_t>(i)].type == type;
}
}  // namespace

std::size_t EnemyTemplateCheck::LineOf(std::string_view text, std::string_view needle) {
    if (needle.empty()) return 0;
    const std::size_t at = text.find(needle);
    if (at == std::string_view::npos) return 0;
    std::size_t line = 1;
    for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n';
    return line;
}

// A template without EnemyMainAi on its root gives an empty list, since all the checks here
// concern enemies driven by it. A null controller makes the animator parameter checks pass.
std::vector<EnemyTemplateCheck::Problem> EnemyTemplateCheck::Enemy(const engine::Template& enemy, std::string_view text,
                                                                   const engine::AnimatorController* controller,
                                                                   const TableUse& table) {
    Checker c(enemy.Path(), text);
    const json& root = enemy.Json();
    const json* ai = Component(root, "EnemyMainAi");
    if (!ai) return c.Take();
    Weapons(c, root, *ai, true);
    Weapons(c, root, *ai, false);

    // The range slots: start point, projectile, muzzle effect, sound.
    const std::vector<std::string> starts = Strings(*ai, "rangeWeaponStartPosObj");
    const std::vector<std::string> shots = Strings(*ai, "rangeWeaponPrefab");
    const std::vector<std::string> muzzles = Strings(*ai, "rangeWeaponEffectPrefab");
    const std::vector<std::string> sounds = Strings(*ai, "rangeWeaponSoundEffect");
    // A list that is too long is reported but does not stop the check; the loop below stops at the
    // slots that exist.
    for (const auto* list : {&starts, &shots, &muzzles, &sounds})
        if (list->size() > static_cast<std::size_t>(EnemyMainAi::kRangeSlots))
            c.Error("rangeWeaponPrefab", "a range slot list holds at most five entries");
    // Marks the slots whose projectile template exists. needSlot reads it, so this loop must run
    // before any attack is checked.
    std::array<bool, EnemyMainAi::kRangeSlots> filled{};
    for (std::size_t i = 0; i < shots.size() && i < filled.size(); ++i) {
        if (shots[i].empty()) continue;
        if (!engine::Resources::Get().Exists(shots[i], engine::Resources::Kind::Template)) {
            c.Error(shots[i], Log::Concat("range slot ", i, ": no projectile template \"", Escape(shots[i]), "\""));
            continue;
        }
        // Set before the start point is checked, so a bad start point gives its own error without
        // also making every attack from this slot look unfilled.
        filled[i] = true;
        const std::string start = i < starts.size() ? starts[i] : "";
        if (start.empty() || !Descendant(root, start))
            c.Error(start.empty() ? std::string("rangeWeaponStartPosObj") : start,
                    Log::Concat("range slot ", i, ": the start point \"", Escape(start), "\" is no part of the enemy"));
    }
    // Muzzle effects and sounds are checked for each entry, also for a slot that has no
    // projectile.
    for (const std::string& m : muzzles)
        if (!m.empty() && !engine::Resources::Get().Exists(m, engine::Resources::Kind::Template))
            c.Error(m, Log::Concat("no muzzle effect template \"", Escape(m), "\""));
    for (const std::string& s : sounds) Sound(c, s, "the range slot's sound");
    // The range tests come before the array access, so a slot number of any value from a table or
    // command can be passed in.
    auto needSlot = [&](int slot, std::string_view near, const char* who) {
        if (slot < 0 || slot >= EnemyMainAi::kRangeSlots || !filled[static_cast<std::size_t>(slot)])
            c.Error(near, Log::Concat(who, " fires from range slot ", slot, ", which holds no projectile"));
    };
    // The table is passed in as bare slot numbers, so the error points at the projectile list of
    // the template instead of at a table line.
    for (int slot : table.rangeSlots) needSlot(slot, "rangeWeaponPrefab", "the action table");

    Sound(c, String(*ai, "deathSEName"), "the death sound");
    const std::string cancel = String(*ai, "damageReactionCancelEffectName");
    if (!cancel.empty() && !IsPoolEffect(cancel))
        c.Error(cancel, Log::Concat("the guard effect \"", Escape(cancel), "\" is no effect of the pool"));
    const std::string parent = String(*ai, "optionEffectParentObj");
    if (!parent.empty() && !Descendant(root, parent))
        c.Error(parent, Log::Concat("the option effect's parent \"", Escape(parent), "\" is no part of the enemy"));

    // The boss stress layer.
    if (const json* stress = Component(root, "EnemyStressMain")) {
        // Only a warning, and a missing bossFlag reads as false; the layer's own fields are
        // checked all the same.
        if (!ai->value("bossFlag", false)) c.Warning("EnemyStressMain", "a stress layer on an enemy that is no boss");
        for (const char* kind : {"positionStressSpecialActionCommand", "attackStressSpecialActionCommand"}) {
            const std::vector<std::string> commands = Strings(*stress, kind);
            // A wrong number of commands does not end the check: those present are still parsed,
            // so one run reports their faults too.
            if (commands.size() != EnemyStressMain::kLevels)
                c.Error(kind, Log::Concat(kind, " needs five commands, one per level"));
            for (std::size_t i = 0; i < commands.size(); ++i) {
                std::string why;
                const auto command = EnemyStressCommand::Parse(commands[i], &why);
                if (!command) {
                    c.Error(commands[i], Log::Concat(kind, " level ", i, ": ", why));
                    // A command that does not parse has no slots, bools or steps to look at.
                    continue;
                }
                for (int slot : command->rangeSlots) needSlot(slot, commands[i], "the stress command");
                for (const std::string& b : command->rangeBools)
                    if (!HasParameter(controller, b, engine::AnimatorController::ParameterType::Bool))
                        c.Error(commands[i], Log::Concat("the stress command sets \"", Escape(b),
                                                         "\", no bool of the enemy's animator"));
                for (const auto& step : command->steps) {
                    // The length test comes first, as it guards the reads of step[0] and step[2].
                    if (step.size() < 3 || step[0] != "AttackSAInit") continue;
                    // The third word of the step decides which animator trigger is needed:
                    // AttackSpecial needs SpecialAttack, and AttackSpecial2 needs SpecialAttack2.
                    // Any other word gives null and asks nothing of the animator.
                    const char* trigger = step[2] == "AttackSpecial"    ? "SpecialAttack"
                                          : step[2] == "AttackSpecial2" ? "SpecialAttack2"
                                                                        : nullptr;
                    if (trigger &&
                        !HasParameter(controller, trigger, engine::AnimatorController::ParameterType::Trigger))
                        c.Error(commands[i], Log::Concat("the stress command triggers \"", trigger,
                                                         "\", which the enemy's animator lacks"));
                }
            }
        }
        for (const char* kind : {"positionStressLevelCoolDownTime", "attackStressLevelCoolDownTime"}) {
            // The order matters: the field must be known to exist and to be an array before its
            // size is taken.
            bool ok = stress->contains(kind) && (*stress)[kind].is_array() && (*stress)[kind].size() == 5;
            if (ok)
                for (const json& t : (*stress)[kind]) ok = ok && t.is_number() && t.get<double>() >= 0;
            if (!ok) c.Error(kind, Log::Concat(kind, " needs five cool-down times of 0 s or more"));
        }
        // Unlike the cool-down times, a threshold of 0 is refused, as is one that is missing or no
        // number.
        for (const char* kind : {"positionStressThreshold", "attackStressThreshold"})
            if (!stress->contains(kind) || !(*stress)[kind].is_number() || !((*stress)[kind].get<double>() > 0))
                c.Error(kind, Log::Concat(kind, " must be above 0"));
    }

    // The after-death action.
    if (const json* after = Component(root, "EnamyActionAfterDeath")) {
        // A missing or non-numeric delay counts as 0 and passes. The upper bound is exclusive, so
        // a delay equal to kBodyLifetime is refused.
        const double pop = after->contains("colliderPopTime") && (*after)["colliderPopTime"].is_number()
                               ? (*after)["colliderPopTime"].get<double>()
                               : 0.0;
        if (!(pop >= 0 && pop < EnamyActionAfterDeath::kBodyLifetime))
            c.Error("colliderPopTime", "the after-death delay must be below 2.8 s: the body is gone then");
        for (const char* field : {"deathEffect", "colliderObject"}) {
            const std::string path = String(*after, field);
            if (!path.empty() && !engine::Resources::Get().Exists(path, engine::Resources::Kind::Template))
                c.Error(path, Log::Concat(field, ": no template \"", Escape(path), "\""));
        }
        Sound(c, String(*after, "deathEffectSE"), "the after-death sound");
        const std::string command = String(*after, "deathAfterRangeCommand");
        if (!command.empty()) {
            std::string why;
            // Two separate faults are possible: text that does not parse, reported with the
            // parser's reason, and a well-formed attack that names a slot without a projectile.
            if (const auto r = EnemyRangeAttackCommand::Parse(command, &why))
                needSlot(r->slot, command, "the after-death attack");
            else c.Error(command, "the after-death attack: " + why);
        }
    }
    return c.Take();
}

// Accepts a template that flies itself, one that spawns shots, or one that does both: each of the
// three components found on the root gets its own checks.
std::vector<EnemyTemplateCheck::Problem> EnemyTemplateCheck::Projectile(const engine::Template& shot,
                                                                        std::string_view text) {
    Checker c(shot.Path(), text);
    const json& root = shot.Json();
    const json* main = Component(root, "EnemyRangeWeaponMain");
    const json* line = Component(root, "EnemyRangeWeaponAmmoSpown");
    const json* fall = Component(root, "rengeAmmoFallMain");
    if (!main && !line && !fall) {
        // The empty search text puts the error on the file as a whole, since there is no line to
        // point at.
        c.Error("", "a range slot's template must be a projectile (EnemyRangeWeaponMain) or a spawner");
        return c.Take();
    }
    if (main) {
        const std::string effect = String(*main, "hitEffectName");
        if (!effect.empty() && !IsPoolEffect(effect))
            c.Error(effect, Log::Concat("the hit effect \"", Escape(effect), "\" is no effect of the pool"));
        Sound(c, String(*main, "hitSeName"), "the hit sound");
        // A missing or non-numeric lifetime counts as 1 s and passes. 60 is still accepted, 0 is
        // not.
        const double life =
            main->contains("lifeTime") && (*main)["lifeTime"].is_number() ? (*main)["lifeTime"].get<double>() : 1.0;
        if (!(life > 0 && life <= 60)) c.Error("lifeTime", "a projectile's lifetime must be above 0 and at most 60 s");
        // Any component whose type contains "Collider" counts, whatever its shape. One trigger
        // among them is enough, even beside a solid collider; a collider without isTrigger counts
        // as solid.
        bool trigger = false;
        if (root.contains("components") && root["components"].is_array())
            for (const json& comp : root["components"])
                if (comp.is_object() && comp.value("type", std::string()).find("Collider") != std::string::npos)
                    trigger = trigger || comp.value("isTrigger", false);
        if (!trigger) c.Error("EnemyRangeWeaponMain", "a projectile needs a trigger collider to hit anything");
        if (!Component(root, "Rigidbody"))
            c.Warning("EnemyRangeWeaponMain", "a projectile without a body never meets the stage's walls");
    }
    if (line) Sound(c, String(*line, "hitSeName"), "the spawner's sound");
    // Pairs each spawner component with the field that names its shot, since the two use different
    // field names; a component the template lacks is null and skipped.
    for (const auto& [comp, field] : {std::pair{line, "ammoObj"}, std::pair{fall, "ammoObject"}}) {
        if (!comp) continue;
        // An empty path is not skipped here, as the optional effects are elsewhere. When the path
        // is empty, the field name serves as the text to search for.
        const std::string path = String(*comp, field);
        if (!engine::Resources::Get().Exists(path, engine::Resources::Kind::Template))
            c.Error(path.empty() ? std::string(field) : path,
                    Log::Concat("the spawner's shot \"", Escape(path), "\" is no template"));
    }
    return c.Take();
}

std::vector<EnemyTemplateCheck::Problem> EnemyTemplateCheck::Marker() {
    Problems out;
    const std::string path = EnemyStressMain::kMarkerTemplate;
    const auto marker = engine::Template::Load(path);
    if (!marker) {
        out.push_back({path, 0, true, "the boss attack marker template is missing or does not load"});
    } else {
        // The two components are tested independently, so a marker lacking both gives two
        // problems.
        if (!Component(marker->Json(), "BossEnemyAtkMarker"))
            out.push_back({path, 0, true, "the marker has no BossEnemyAtkMarker: it would never follow its boss"});
        bool sprite = Component(marker->Json(), "SpriteRenderer") != nullptr;
        if (!sprite) out.push_back({path, 0, true, "the marker has no sprite renderer to show its shape"});
    }
    // Runs even when the template did not load, so missing sprites are reported in the same pass.
    for (const char* name : EnemyStressMain::kMarkerSpriteNames) {
        const std::string sprite = std::string("Sprite/") + name;
        if (!engine::Resources::Get().Exists(sprite, engine::Resources::Kind::Texture))
            out.push_back({sprite, 0, true, "a boss attack marker sprite is missing"});
    }
    return out;
}
