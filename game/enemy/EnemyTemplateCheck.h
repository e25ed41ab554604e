#pragma once
// What an enemy template's combat needs, checked without playing it: the weapon
// objects of both hands (each a capsule trigger with its hand's weapon
// component), the five range attack slots (start points among the enemy's
// parts, projectile templates that fly or spawn shots, known sounds), the
// range attacks of its action table (each slot it fires from filled), the
// boss stress layer's commands (well formed, their slots filled, the animator
// parameters they set present, the marker and its sprites there), the
// after-death action (a delay the body outlives, a range attack it can fire)
// and the effect names it asks the pool for. The game refuses the same faults
// when it reads the template; tools/datacheck reports them with file and line.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AnimatorController;
class Template;
}  // namespace engine

class EnemyTemplateCheck {
public:
    struct Problem {
        std::string resource;  // the resource the problem is in
        std::size_t line = 0;  // 1-based; 0 for the resource as a whole
        bool error = true;
        std::string message;
    };
    // What the kind's action table fires: the slots of its range attacks.
    struct TableUse {
        std::set<int> rangeSlots;
        bool summons = false;
    };

    // An enemy template driven by `EnemyMainAi`; `text` is its file's text (for
    // the lines), `controller` its animator (or null).
    static std::vector<Problem> Enemy(const engine::Template& enemy, std::string_view text,
                                      const engine::AnimatorController* controller, const TableUse& table);
    // A projectile or spawner template that a range slot names.
    static std::vector<Problem> Projectile(const engine::Template& shot, std::string_view text);
    // The boss marker template and its sprites.
    static std::vector<Problem> Marker();

    // The 1-based line of the first occurrence of `needle` in `text`, or 0.
    static std::size_t LineOf(std::string_view text, std::string_view needle);
};
