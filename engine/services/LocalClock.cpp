/*
 * Gives the local date and time, from a fixed value when one is set, and turns a date into seconds
 * by counting calendar days, without any time zone.
 */
#include "engine/services/LocalClock.h"

#include <ctime>

namespace engine {

namespace {
std::optional<LocalDateTime>& Fixed() {
    static std::optional<LocalDateTime> fixed;
    return fixed;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian), valid for any year.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years start in March here, which puts the leap day last. For 1970-01-01, y = 1969, era = 4,
    // yoe = 369, doy = 306 and doe = 135080, so the result is 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
}  // namespace

LocalDateTime LocalClock::Now() {
    if (Fixed()) return *Fixed();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void LocalClock::SetFixed(std::optional<LocalDateTime> fixed) { Fixed() = fixed; }

double LocalClock::SecondsOf(const LocalDateTime& t) {
    // Only impossible months and days fall back to 1; 31 April passes and counts as 1 May.
    const unsigned m = t.month >= 1 && t.month <= 12 ? static_cast<unsigned>(t.month) : 1u;
    const unsigned d = t.day >= 1 && t.day <= 31 ? static_cast<unsigned>(t.day) : 1u;
    const double days = static_cast<double>(DaysFromCivil(t.year, m, d));
    return days * 86400.0 + t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

}  // namespace engine
