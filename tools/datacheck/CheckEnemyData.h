/*
 * Checks each enemy from its action table outwards. CheckEnemyData lines up tables and kind names
 * by the same AI number, reads a table first, and hands the collected TableNeeds to the template
 * check, which passes them on to the animator and combat checks. Shots come after the enemies and
 * share one set of seen paths, so that a projectile used by several enemies is checked once.
 * Building a template uses the current engine's world, so the engine made in CheckEnemyData must
 * outlive these calls.
 */
#pragma once
// The 59 enemy kinds: each kind's action table read with the game's own reader
// (every row's command known, its argument of the right shape), the kind's
// template (an enemy body the controller can drive, its weapons, range slots,
// stress layer and after-death action, built the way a spawn builds it) and
// its animator controller (the states and parameters the controller and the
// tables use, clip events that name enemy methods); the projectiles and
// spawners the enemies fire, the boss marker and its sprites, and the older
// controllers' templates.
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextUtil.h"
#include "game/enemy/EnemyActionTable.h"
#include "game/enemy/EnemyRangeAttackCommand.h"
#include "game/enemy/EnemyTemplateCheck.h"
#include "game/flow/GameMaster.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

namespace enemydata {

using engine::Log;
using Kind = engine::Resources::Kind;

// The action type a command enters, or -1 for commands that change none.
inline int EnteredActionType(std::string_view command) {
    // Several commands can share a type, such as the three that enter 5, and no command listed
    // here enters 12. The keys are views of string literals, so they stay valid for the life of
    // the static map.
    static const std::map<std::string_view, int> types = {
        {"EnemyIdolInit", 0},
        {"SearchPlayerInit", 1},
        {"MoveToPlayerWalkInit", 2},
        {"MoveToPlayerRunInit", 3},
        {"MoveToPointSingleWalkInit", 4},
        {"FarAwayCournerPositionWalkInit", 4},
        {"MoveToPointSingleRunInit", 5},
        {"FarAwayCournerPositionRunInit", 5},
        {"RandomPositionRunInit", 5},
        {"MoveToPointSequenceWalkInit", 6},
        {"MoveToPointSequenceWalkContinue", 6},
        {"MoveToPointSequenceRunInit", 7},
        {"MoveToPointSequenceRunContinue", 7},
        {"TurnToPlayerInit", 8},
        {"EnemyAttackRightInit", 9},
        {"EnemyAttackLeftInit", 10},
        {"EnemyRangeAttackInit", 11},
        {"MoveToBackKeepPlayerInit", 13},
        {"MoveRoundToKeepPlayerInit", 14},
    };
    const auto it = types.find(command);
    return it == types.end() ? -1 : it->second;
}

// What one table asks of its kind's animator (the range attacks' bools) and
// of its template (the range slots it fires from).
struct TableNeeds {
    // Parameter names that CheckController adds to its fixed set; each must exist in the animator
    // as a bool.
    std::set<std::string> bools;
    // Filled by Needs and handed unchanged to EnemyTemplateCheck::Enemy.
    EnemyTemplateCheck::TableUse use;
};

// Only adds to the two sets and the summon flag, so calling it for cell after cell gives the union
// of what the whole table uses.
inline void Needs(std::string_view command, std::string_view argument, std::set<int>& entered, TableNeeds& needs) {
    if (command == "RandomActionChoice") {
        // The argument packs two commands with their arguments.
        // "TurnToPlayerInit#a#MoveToPlayerRunInit#b" gives four parts, so both branches are
        // followed and types 8 and 3 are entered. The recursion ends by itself: a part holds no
        // '#', so a choice inside a choice cannot split into four again.
        const std::vector<std::string_view> p = engine::TextUtil::Split(argument, '#');
        if (p.size() == 4) {
            Needs(p[0], p[1], entered, needs);
            Needs(p[2], p[3], entered, needs);
        }
        return;
    }
    // Idle is type 0, so the test must be for zero or more; testing for a nonzero value would lose
    // it.
    if (const int t = EnteredActionType(command); t >= 0) entered.insert(t);
    // An argument that does not parse adds no bool and no slot, but type 11 has already been
    // entered above.
    if (command == "EnemyRangeAttackInit")
        if (const auto c = EnemyRangeAttackCommand::Parse(argument)) {
            needs.bools.insert(c->animatorBool);
            needs.use.rangeSlots.insert(c->slot);
        }
    if (command == "EnemySummonersCircle") needs.use.summons = true;
}

// The result is returned even when the table is missing. It is then empty, and the caller still
// checks the template against the needs that do not come from a table.
inline TableNeeds CheckActionTable(Report& report, const std::string& path) {
    TableNeeds needs;
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    if (!reader.Loaded()) {
        report.FileError(path, "the action table is missing");
        return needs;
    }
    for (std::size_t i = 0; i < reader.LineCount(); ++i) {
        const std::string_view line = reader.Line(i);
        // The emptiness test has to come first, because back() on an empty view is undefined. The
        // index counts from 0, which is the form the report calls take here.
        if (!line.empty() && line.back() == '\r')
            report.Error(path, i, "carriage return at the end of the line (LF line ends only)");
    }
    std::vector<std::string> cells;
    std::vector<EnemyActionTable::Problem> problems;
    // The loops below index the cells without a size test, so they rely on this call having laid
    // out every type and check, even when it also lists problems.
    EnemyActionTable::Parse(reader, cells, problems);
    for (const EnemyActionTable::Problem& p : problems) {
        if (p.error) report.Error(path, p.line, p.message);
        else report.Warning(path, p.line, p.message);
    }
    // Which action types the table can enter, and whether each can be left.
    std::set<int> entered = {0};  // landing enters the idle action
    // Every type's cells are read, also those of a type that no command enters. The result is
    // therefore all the types named anywhere in the table, not a walk along the paths an enemy can
    // really take.
    for (int t = 0; t < EnemyActionTable::kActionTypes; ++t)
        for (int c = 0; c < EnemyActionTable::kChecks; ++c) {
            // From the start of a cell, offset 1 is the switch, 2 the command and 3 its argument.
            // A check that is switched off adds nothing, whatever command it holds.
            const std::size_t cell = static_cast<std::size_t>(EnemyActionTable::Cell(t, c, 0));
            if (cells[cell + 1] == "true") Needs(cells[cell + 2], cells[cell + 3], entered, needs);
        }
    // One check switched on is enough to count as a way out. For example, if TurnToPlayerInit
    // appears in an active cell but all checks of type 8 are off, type 8 gets the warning.
    for (int t : entered) {
        bool any = false;
        for (int c = 0; c < EnemyActionTable::kChecks; ++c)
            any = any || cells[static_cast<std::size_t>(EnemyActionTable::Cell(t, c, 1))] == "true";
        // The reported index is 2 * t * kChecks + 1: type 0 points to index 1, and each further
        // type moves it on by 2 * kChecks.
        if (!any)
            report.Warning(
                path, static_cast<std::size_t>(2 * t * EnemyActionTable::kChecks + 1),
                Log::Concat("action type ", t, " is entered but switches on no check; an enemy stays in it until hit"));
    }
    return needs;
}

// Methods the enemy's clip events may call beyond what its components register:
// the weapon and projectile events of the attack animations.
inline bool IsEnemyClipEvent(const std::string& function, const std::set<std::string>& componentTypes) {
    // These names pass for every enemy, whatever components it has; other events must be a method
    // of one of its own component types.
    static const std::set<std::string> attackEvents = {
        "EnemyWeaponColliderOn", "EnemyWeaponColliderOff", "EnemyWeapon2ColliderOn", "EnemyWeapon2ColliderOff",
        "EnemyAttackOff",        "EnemyAttack2Off",        "RangeAttackInstantiate"};
    if (attackEvents.count(function)) return true;
    // A type the registry does not know is skipped here, so it cannot vouch for an event.
    for (const std::string& type : componentTypes)
        if (const engine::ComponentType* t = engine::TypeRegistry::Get().Find(type))
            if (t->methods.count(function)) return true;
    return false;
}

inline void Put(Report& report, const std::vector<EnemyTemplateCheck::Problem>& problems) {
    for (const EnemyTemplateCheck::Problem& p : problems) {
        // Falls back to the resource name when no file is found, so the problem still gets a place
        // in the report.
        const std::string file =
            engine::Resources::Get().FindFile(p.resource, Kind::Template).value_or(p.resource).string();
        const std::string where = p.line ? Log::Concat(file, ":", p.line) : file;
        if (p.error) report.FileError(where, p.message);
        else report.FileWarning(where, p.message);
    }
}

// Builds the template as a spawn does: every field value a component refuses is a fault.
inline bool Builds(Report& report, const std::string& path) {
    const std::shared_ptr<const engine::Template> t = engine::Template::Load(path);
    // Gives no report of its own: the callers have loaded the same template before and have
    // already reported a failure.
    if (!t) return false;
    std::vector<std::string> errors;
    engine::GameObject* o = t->Instantiate(engine::Engine::Current().world(), nullptr, &errors);
    // The object is removed at once, so that it does not stay in the world while later templates
    // are built. The errors are separate strings and can still be read afterwards.
    if (o) engine::Engine::Current().world().DestroyImmediate(o);
    for (const std::string& e : errors) report.FileError(path, e);
    return errors.empty();
}

inline void CheckShot(Report& report, const std::string& path, std::set<std::string>& seen) {
    // The path is marked as seen before it is tested, so a bad shot named by many enemies is still
    // handled once.
    if (path.empty() || !seen.insert(path).second) return;
    if (!Exists(path, Kind::Template)) return;  // reported with the enemy that names it
    const auto t = engine::Template::Load(path);
    const auto text = engine::Resources::Get().LoadText(path, Kind::Template);
    if (!t || !text) {
        report.FileError(path, "the template does not load");
        return;
    }
    // The static check and the build both run, whatever the first one finds. This differs from
    // CheckTemplate, which builds only after an empty result.
    Put(report, EnemyTemplateCheck::Projectile(*t, *text));
    Builds(report, path);
}

// A missing or unloadable controller ends the check, since the states, parameters and events are
// all read from it. Beyond that each fault is reported separately, and the search goes on.
inline void CheckController(Report& report, const std::string& templatePath, const std::string& path,
                            const TableNeeds& needs, const std::set<std::string>& componentTypes) {
    if (!Exists(path, Kind::AnimController)) {
        report.FileError(templatePath, Log::Concat("no animator controller \"", path, "\""));
        return;
    }
    const std::shared_ptr<const engine::AnimatorController> controller = engine::AnimatorController::Load(path);
    if (!controller) {
        report.FileError(path, "the animator controller does not load");
        return;
    }
    for (const char* state : {"Attack", "Attack2", "Damage"})
        if (controller->FindState(state) < 0)
            report.FileError(path,
                             Log::Concat("no state \"", state, "\" (the controller waits out its attacks and hits)"));
    std::set<std::string> bools = {"WalkF", "RunF", "BackWalkF", "RightSideStep", "LeftSideStep", "BlackOutF"};
    // A set, so a bool that the table needs and the fixed list already has is tested once.
    bools.insert(needs.bools.begin(), needs.bools.end());
    for (const std::string& b : bools) {
        const int i = controller->FindParameter(b);
        // The negative index must be ruled out first, or the lookup would read outside the
        // parameters. A parameter with the right name but another type gets the same error as a
        // missing one.
        if (i < 0 || controller->Parameters()[static_cast<std::size_t>(i)].type !=
                         engine::AnimatorController::ParameterType::Bool)
            report.FileError(path, Log::Concat("no bool parameter \"", b, "\" for ", templatePath));
    }
    for (const engine::AnimatorController::State& s : controller->States())
        for (const engine::AnimatorController::Event& e : s.events)
            if (!IsEnemyClipEvent(e.function, componentTypes))
                report.FileError(path, Log::Concat("state \"", s.name, "\": event \"", e.function,
                                                   "\" names no method of the enemy"));
}

// A template that is absent or does not load returns early; after that the faults are collected
// without stopping, so one run shows them all. The component loop gathers types, controller path
// and colliders in one pass, and the tests after it use those results.
inline void CheckTemplate(Report& report, const std::string& kind, const TableNeeds& needs) {
    const std::string path = "Prefab/" + kind;
    if (!Exists(path, Kind::Template)) {
        report.FileError(path, Log::Concat("no template for the enemy kind \"", kind, "\""));
        return;
    }
    std::string error;
    const std::shared_ptr<const engine::Template> t = engine::Template::Load(path);
    if (!t) {
        report.FileError(path, "the template does not load");
        return;
    }
    // Refers to data owned by the template, so the shared pointer above must stay alive while it
    // is used.
    const nlohmann::json& j = t->Json();
    if (j.value("name", std::string()) != kind)
        report.FileError(path, Log::Concat("the template is named \"", j.value("name", std::string()),
                                           "\"; the kind is found by the name \"", kind, "\""));
    if (j.value("tag", std::string()) != "Enemy") report.FileError(path, "the enemy's tag must be \"Enemy\"");
    std::set<std::string> types;
    std::string controllerPath;
    bool solid = false, hurtBox = false;
    // On a const json value, operator[] requires the key to exist, so contains() must be asked
    // first.
    if (j.contains("components") && j["components"].is_array())
        for (const nlohmann::json& c : j["components"]) {
            const std::string type = c.value("type", std::string());
            types.insert(type);
            if (type == "Animator") controllerPath = c.value("controller", std::string());
            if (type == "BoxCollider") hurtBox = true;
            // A missing isTrigger counts as false, so a plain capsule is solid, while one marked
            // as a trigger does not count.
            if ((type == "CapsuleCollider" || type == "SphereCollider") && !c.value("isTrigger", false)) solid = true;
        }
    for (const char* needed : {"EnemyMainAi", "Rigidbody", "Animator"})
        if (!types.count(needed)) report.FileError(path, Log::Concat("no ", needed, " on the enemy"));
    if (!solid) report.FileError(path, "no solid capsule or sphere collider: the enemy cannot land");
    if (!hurtBox) report.FileError(path, "no box collider: the enemy has no hurt box");
    bool stars = false;
    // Only direct children are read; a "blackOutStars" deeper in the tree does not satisfy this.
    if (j.contains("children") && j["children"].is_array())
        for (const nlohmann::json& c : j["children"])
            stars = stars || c.value("name", std::string()) == "blackOutStars";
    if (!stars) report.FileError(path, "no child \"blackOutStars\" (shown while the enemy is stunned)");
    if (types.count("Animator")) {
        if (controllerPath.empty()) report.FileError(path, "the Animator names no controller");
        else CheckController(report, path, controllerPath, needs, types);
    }
    // Stays null when there is no usable path, and the combat check then receives a null pointer.
    // The local shared pointer keeps the controller alive during that call.
    const std::shared_ptr<const engine::AnimatorController> controller =
        controllerPath.empty() || !Exists(controllerPath, Kind::AnimController)
            ? nullptr
            : engine::AnimatorController::Load(controllerPath);
    const auto text = engine::Resources::Get().LoadText(path, Kind::Template);
    const std::vector<EnemyTemplateCheck::Problem> combat =
        EnemyTemplateCheck::Enemy(*t, text ? *text : std::string(), controller.get(), needs.use);
    Put(report, combat);
    // The static check names lines; building catches what it does not read.
    if (combat.empty()) Builds(report, path);
}

// Every template an enemy fires from its range slots or after its death.
inline void CheckShots(Report& report, const std::vector<std::string>& kinds) {
    // Shared by both passes below. The enemies' own shots go first, so the folder sweep adds just
    // the templates that no enemy led to.
    std::set<std::string> seen;
    for (const std::string& kind : kinds) {
        const auto t = engine::Template::Load("Prefab/" + kind);
        if (!t || !t->Json().contains("components")) continue;
        for (const nlohmann::json& c : t->Json()["components"]) {
            // Calling value() on something that is not an object throws, so other elements are
            // skipped.
            if (!c.is_object()) continue;
            for (const char* field : {"rangeWeaponPrefab", "rangeWeaponEffectPrefab"})
                if (c.contains(field) && c[field].is_array())
                    for (const nlohmann::json& p : c[field])
                        if (p.is_string() && c.value("type", std::string()) == "EnemyMainAi" &&
                            std::string(field) == "rangeWeaponPrefab")
                            CheckShot(report, p.get<std::string>(), seen);
        }
    }
    // Everything in the enemies' weapon folder is content too.
    for (const std::string& path : engine::Resources::Get().List(Kind::Template)) {
        const std::string key = engine::Resources::Key(path).value_or("");
        // Starts-with test on the lower-case key, which keeps the sweep inside the weapon folder.
        if (key.rfind("prefab/enemyweapon/", 0) != 0) continue;
        const auto t = engine::Template::Load(path);
        if (!t) {
            report.FileError(path, "the template does not load");
            continue;
        }
        const nlohmann::json& j = t->Json();
        // One of the three component types is enough to treat the template as a projectile or
        // spawner; anything else in the folder just has to build.
        bool shot = false;
        if (j.contains("components") && j["components"].is_array())
            for (const nlohmann::json& c : j["components"]) {
                const std::string type = c.is_object() ? c.value("type", std::string()) : "";
                shot = shot || type == "EnemyRangeWeaponMain" || type == "EnemyRangeWeaponAmmoSpown" ||
                       type == "rengeAmmoFallMain";
            }
        // CheckShot makes its own entry in the seen set. Inserting the path before calling it
        // would make it return at once, so the insert belongs to the other branch alone.
        if (shot) CheckShot(report, path, seen);
        else if (seen.insert(path).second) Builds(report, path);
    }
}

// The older controllers' templates: nothing spawns them, so they are checked
// as they stand; each must build and its animator's events reach its methods.
inline void CheckOlder(Report& report, const std::string& path) {
    if (!Exists(path, Kind::Template)) {
        report.FileError(path, "the template is missing");
        return;
    }
    const auto t = engine::Template::Load(path);
    if (!t) {
        report.FileError(path, "the template does not load");
        return;
    }
    // The result is not used, so the animator's events are still checked after a build error.
    Builds(report, path);
    std::set<std::string> types;
    std::string controllerPath;
    // value() returns a copy, which the loop keeps alive, and an empty array when the key is
    // missing, so such a template simply gives no types.
    for (const nlohmann::json& c : t->Json().value("components", nlohmann::json::array())) {
        const std::string type = c.is_object() ? c.value("type", std::string()) : "";
        types.insert(type);
        if (type == "Animator") controllerPath = c.value("controller", std::string());
    }
    // Unlike CheckController, this asks for no fixed states or bools; beyond having a controller,
    // just the events matter here.
    if (controllerPath.empty() || !Exists(controllerPath, Kind::AnimController)) {
        report.FileError(path, Log::Concat("no animator controller \"", controllerPath, "\""));
        return;
    }
    if (const auto controller = engine::AnimatorController::Load(controllerPath))
        for (const engine::AnimatorController::State& s : controller->States())
            for (const engine::AnimatorController::Event& e : s.events)
                if (!IsEnemyClipEvent(e.function, types))
                    report.FileError(controllerPath, Log::Concat("state \"", s.name, "\": event \"", e.function,
                                                                 "\" names no method of ", path));
}

inline void CheckEnemyData(Report& report) {
    // Templates are built as a spawn builds them, which needs an engine of its own here.
    engine::Engine engine;
    const std::vector<std::string> tables = GameMaster::EnemyAiTextDataMake();
    // Indexed by AI number like the tables. A number that no name maps to keeps an empty string,
    // and its table is then checked without a template.
    std::vector<std::string> kinds(tables.size());
    // The range is tested before the cast, because a negative number would turn into a huge index.
    // If two names share a number, the later one in the iteration replaces the earlier.
    for (const auto& [name, ai] : GameMaster::EnemyNameToEnemyAiNumberMake())
        if (ai >= 0 && ai < static_cast<int>(kinds.size())) kinds[static_cast<std::size_t>(ai)] = name;
    for (std::size_t ai = 0; ai < tables.size(); ++ai) {
        // The table must be read before the template, as its needs decide which bools and range
        // slots the template check demands.
        const TableNeeds needs = CheckActionTable(report, "text/" + tables[ai]);
        if (!kinds[ai].empty()) CheckTemplate(report, kinds[ai], needs);
    }
    CheckShots(report, kinds);
    Put(report, EnemyTemplateCheck::Marker());
    CheckOlder(report, "Prefab/EnemyOld/EnemyMainSkeleton");
    CheckOlder(report, "Prefab/EnemyOld/SkeletonSkin");
}

}  // namespace enemydata

// The text is the name given to this group of checks, and the function takes nothing but the
// Report, so all its other input must come from the game's tables and resources.
inline const RegisterCheck kEnemyDataCheck{"enemy action tables, templates and animators", &enemydata::CheckEnemyData};

}  // namespace datacheck
