// The simulated clock and the texts the System Date and System Time registers read.
#include <chrono>
#include <cstdio>

#include "tarvo/run/terminal.h"

namespace tarvo::run {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

struct Civil {
    int year, month, day, hour, minute, second;
};

Civil civil(const SimulatedClock& clock) {
    // Integer division truncates toward zero, so a reading before the epoch leaves a negative
    // rest; adding a day to the rest and taking one from the day count puts the rest in 0..86399.
    // For example, -1 second gives day -1 and rest 86399, which reads 23:59:59.
    std::int64_t days = clock.seconds / kSecondsPerDay;
    std::int64_t rest = clock.seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    // sys_days counts days from the epoch, so std::chrono turns the day count straight into a
    // year, month and day.
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

}  // namespace

bool makeClock(int year, int month, int day, int hour, int minute, int second,
               SimulatedClock& clock) {
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The hour, minute and second ranges are checked here; ok() also refuses a day beyond its
    // month, such as day 30 of month 2.
    if (year < 1 || year > 9999 || month < 1 || day < 1 || !date.ok() || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    const std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
    // Day 1 after the epoch at 01:00:00 gives 1 * 86400 + 3600 = 90000.
    clock.seconds = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    return true;
}

Bytes clockDate(const SimulatedClock& clock) {
    const Civil c = civil(clock);
    char text[16];
    // year % 100 keeps the last two digits and %02d pads them, so a year ending in 05 reads 05.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", c.month, c.day, c.year % 100);
    return text;
}

Bytes clockTime(const SimulatedClock& clock) {
    const Civil c = civil(clock);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", c.hour, c.minute, c.second);
    return text;
}

}  // namespace tarvo::run
