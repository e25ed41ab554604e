#pragma once
// A range attack command: "t/kind/animator bool/slot/count/spread/tilt", the
// argument of `EnemyRangeAttackInit`, of the stress layer's range steps and of
// an after-death attack. Every field must be there: the time and the animator
// bool are only read by the attacks that start an animation, but a command is
// one format wherever it is written.
//
// The count is bounded: one attack makes at most kMaxCount projectiles, so a
// slip of the pen cannot fill the room with thousands of them.
#include <optional>
#include <string>
#include <string_view>

class EnemyRangeAttackCommand {
public:
    static constexpr int kSlots = 5;
    static constexpr int kMaxCount = 64;

    enum class Kind { Fan, FanOffset, FixInjection, FixLaser };

    float time = 0;
    Kind kind = Kind::Fan;
    std::string kindName;  // the word as written
    std::string animatorBool;
    int slot = 0;
    int count = 0;
    float angle = 0;
    float offsetOrTilt = 0;  // the ring offset of "FanOffsetType", else the tilt

    // The command, or nothing with the reason in `error`.
    static std::optional<EnemyRangeAttackCommand> Parse(std::string_view text, std::string* error = nullptr);
    // Whether the kind keeps its projectiles on the start point.
    bool Attached() const { return kind == Kind::FixInjection || kind == Kind::FixLaser; }
};
