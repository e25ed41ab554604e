#pragma once
// The reader of one enemy action table ("text/<NNN>enemyData<Kind>"): 105 data
// rows on the odd lines 1 to 209, each "label,switch,command,argument" for one
// check of one action type, and the vocabulary of commands a row may name with
// the shape of each command's argument. The flow master reads the 59 tables
// with it, and the content checker and the fuzz target run the same reader.
//
// A row that cannot run as written (fewer than four fields, a command no enemy
// has, an argument of the wrong shape) is refused with `path:line`: its cells
// stay empty, so that check is off. A switch that is neither "true" nor
// "false" reads as off, as every switch other than "true" does, and is
// reported as a warning.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class TextReader;
}  // namespace engine

class EnemyActionTable {
public:
    static constexpr int kActionTypes = 15;
    static constexpr int kChecks = 7;
    static constexpr int kFields = 4;
    static constexpr int kRows = kActionTypes * kChecks;  // 105
    static constexpr int kCells = kRows * kFields;        // 420
    static constexpr int kLines = 2 * kRows;              // the last data line is 209

    // What a command's argument must look like. t is the action time.
    enum class ArgShape {
        None,           // no argument; whatever field 3 holds is not used
        Time,           // t
        TimePoint,      // t/x/y/z
        TimePair,       // t/s, t/d or t/k
        TimeKeepRound,  // t/k/s/a
        RangeAttack,    // t/kind/animator bool/slot 0-4/count/spread/tilt
        Summon,         // CircleLine/x/y/z/radius/count/enemy index/route
        EffectName,     // a name of the effect pool
        Text,           // any non-empty text
        Choice,         // m1#a1#m2#a2, each m a command with its argument a
    };
    struct Command {
        const char* name;
        ArgShape shape;
    };
    struct Problem {
        std::size_t line = 0;  // 0-based line index in the table
        bool error = true;     // false: a warning
        std::string message;
    };

    // The command of that name: the designed vocabulary, or a method an enemy
    // controller registered (with the shape its argument kind gives).
    static std::optional<Command> FindCommand(std::string_view name);
    // Whether `name` is one of the effect pool's names.
    static bool IsPoolEffect(std::string_view name);
    // Why `argument` does not fit `command`, or nothing when it does.
    static std::optional<std::string> ArgumentProblem(const Command& command, std::string_view argument);

    // Reads a whole table into `cells` (resized to 420; refused rows stay empty).
    // Returns false when the table is too short to read or any row was refused.
    static bool Parse(const engine::TextReader& reader, std::vector<std::string>& cells,
                      std::vector<Problem>& problems);
    // Sends a table command by name to every component of `obj` that has it,
    // with the argument when the method takes one. False when nothing answered
    // (logged once per command).
    static bool Send(engine::GameObject& obj, const std::string& command, const std::string& argument);
    // Cell index of action type t, check c, field f.
    static constexpr int Cell(int t, int c, int f) { return t * kChecks * kFields + c * kFields + f; }
};
