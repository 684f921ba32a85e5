/*
 * Converts between day counts and calendar dates, and prints dates, times and timestamps as text.
 * Both conversions count years from March and work in 400-year eras of 146097 days, meeting the
 * day-1 scale through kDaysTo1970. formatTimestamp splits its milliseconds into whole days for
 * formatDate and a remainder for formatMsOfDay.
 */
#include "platform/paradox/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace paradox {

namespace {
// Days from 0001-01-01 (day 1) to 1970-01-01, so the civil-date algorithms below can work on
// the Unix epoch.
constexpr int64_t kDaysTo1970 = 719163;
constexpr int64_t kMsPerDay = 86400000;
} // namespace

// Howard Hinnant's days_from_civil / civil_from_days, on the proleptic Gregorian calendar.
int32_t daysFromCivil(int year, int month, int day) {
    // January and February belong to the previous year here, which puts the leap day last in the
    // year.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years: y = -1 gives era -1 and
    // yoe 399, not era 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t unixDays = era * 146097 + doe - 719468;
    // For 0001-01-01, doy and doe are 306, unixDays is -719162 and the result is 1.
    return static_cast<int32_t>(unixDays + kDaysTo1970);
}

CivilDate civilFromDays(int32_t days) {
    const int64_t z = static_cast<int64_t>(days) - kDaysTo1970 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The last term keeps an era's final day in year 399: doe 146096 gives 145999 / 365, where
    // 146000 would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return CivilDate{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

std::string formatDate(Date d) {
    const CivilDate c = civilFromDays(d.days);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year, c.month, c.day);
    return buf;
}

namespace {
std::string formatMsOfDay(int64_t ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", static_cast<int>(ms / 3600000),
                  static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
                  static_cast<int>(ms % 1000));
    return buf;
}
} // namespace

std::string formatTime(Time t) {
    return formatMsOfDay(t.ms < 0 ? 0 : t.ms);
}

std::string formatTimestamp(Timestamp t) {
    // Converting NaN or infinity to an integer is undefined, so both become 0, printed as
    // 0000-12-31T00:00:00.000.
    const double clamped = std::isfinite(t.ms) ? std::fabs(t.ms) : 0;
    // Beyond year 9999 the value is damaged; keep the arithmetic in range.
    const int64_t ms = static_cast<int64_t>(std::min(clamped, 4.0e14));
    const int64_t days = ms / kMsPerDay;
    return formatDate(Date{static_cast<int32_t>(days)}) + "T" + formatMsOfDay(ms % kMsPerDay);
}

} // namespace paradox
