#pragma once
// A stress action command of the boss stress layer: steps joined by '$', each
// step's fields by ','. Field 0 is the step word and field 1 its time in
// seconds; the further fields depend on the word (an escape's distance, speed
// and facing; an attack's kind, range command and marker). The command hands
// the boss back to its action table with the step "NomalActionRecover"; later
// steps never run.
//
// A command that could not run as written (an unknown word or attack kind, a
// missing or malformed field, a marker number outside 0 to 17, no
// "NomalActionRecover", which would leave the boss out of its table for good)
// is refused as a whole where it is read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EnemyStressCommand {
public:
    static constexpr int kMarkers = 17;  // marker numbers 1 to 17; 0 shows none

    // The fields of each step, as written.
    std::vector<std::vector<std::string>> steps;
    // The range attack slots the command fires from (an enemy must hold them).
    std::vector<int> rangeSlots;
    // The animator bools its range attacks set.
    std::vector<std::string> rangeBools;

    static std::optional<EnemyStressCommand> Parse(std::string_view text, std::string* error = nullptr);
};
