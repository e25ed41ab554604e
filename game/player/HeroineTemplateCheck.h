#pragma once
// What a play needs of the heroine's content before it may start: her template
// (the components and parts her controller, camera and controls use), the
// animator controller it names (every state, trigger and clip event of her
// combos, each event answered by one of her components), the weapon model in her
// hand (a live-able hit box and its timing marker) and the combo slot tables.
// The mode start refuses a play when any of it is wrong, and tools/datacheck
// reports the same problems for the shipped content. Every problem names its
// resource and, inside a template, the JSON path.
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/resources/Template.h"

class HeroineTemplateCheck {
public:
    // Triggers her controller and her state machine send.
    static const std::vector<std::string>& RequiredTriggers();
    // States whose hashes her controller compares or that her skills lead to.
    static const std::vector<std::string>& RequiredStates();
    // The attack states of the two four-step chains: each opens the combo window,
    // numbers its swing and switches the hit box on and off.
    static const std::vector<std::string>& ChainStates();

    static std::vector<std::string> Heroine(const engine::Template& heroine);
    static std::vector<std::string> Controller(const engine::AnimatorController& controller);
    static std::vector<std::string> Weapon(const engine::Template& weapon);
    static std::vector<std::string> ComboTables();

    // Everything a play with these templates needs; empty when it may start.
    static std::vector<std::string> Play(const engine::Template* heroine, const engine::Template* weapon);

    // The play templates of the equipment registry: one heroine per armour ID and
    // one weapon model per weapon ID (the main scene sets them).
    static const std::vector<std::string>& PlayHeroinePaths();
    static const std::vector<std::string>& PlayWeaponPaths();

    // The animator controller path a heroine template names, or empty.
    static std::string ControllerPath(const engine::Template& heroine);
};
