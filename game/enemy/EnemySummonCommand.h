#pragma once
// A boss's summon command, the argument of `EnemySummonersCircle`: eight
// fields "CircleLine/x/y/z/radius/count/enemy index/route". x and z must be
// numbers but are not used (the ring is centred on the summoner); y is the
// ring's height over the room's centre.
//
// The fields are joined by '/', as every other enemy command argument is: an
// action table line is itself split at ',', so a ','-joined command would
// reach the enemy cut down to its first word. A command cut short, or with a
// field that is not a number, is refused where it is read.
#include <optional>
#include <string>
#include <string_view>

class EnemySummonCommand {
public:
    static constexpr int kFields = 8;
    static constexpr int kMaxCount = 20;  // enemies of one ring
    static constexpr int kTemplateSlots = 40;
    static constexpr int kRoutes = 12;

    std::string word;  // "CircleLine"; any other word makes the command do nothing
    float x = 0, y = 0, z = 0;
    float radius = 0;
    int count = 0;
    int enemyIndex = 0;
    int routeID = 0;

    static std::optional<EnemySummonCommand> Parse(std::string_view text, std::string* error = nullptr);
    bool Summons() const { return word == "CircleLine"; }
};
