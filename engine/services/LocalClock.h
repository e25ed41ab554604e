#pragma once
// The device's local date and time (24-hour clock). Tests and demonstrations set
// a fixed time so that what depends on the clock is repeatable.
#include <optional>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class LocalClock {
public:
    static LocalDateTime Now();
    // A fixed answer for Now(); nullopt goes back to the system clock.
    static void SetFixed(std::optional<LocalDateTime> fixed);
    // Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone).
    static double SecondsOf(const LocalDateTime& t);
};

}  // namespace engine
