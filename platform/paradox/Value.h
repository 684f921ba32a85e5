#pragma once
// Field values as the engine hands them out: one variant per field, null when the field is empty.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace paradox {

// A date as a day count, 1 = 0001-01-01 in the proleptic Gregorian calendar.
struct Date {
    int32_t days = 0;
    bool operator==(const Date&) const = default;
};

// A time of day in milliseconds since midnight.
struct Time {
    int32_t ms = 0;
    bool operator==(const Time&) const = default;
};

// A date and time in milliseconds on the day scale of Date (day 1 starts at 86400000).
struct Timestamp {
    double ms = 0;
    bool operator==(const Timestamp&) const = default;
};

// Binary contents: blob, graphic (without its prefix), OLE and bytes fields.
struct Bytes {
    std::vector<uint8_t> data;
    bool operator==(const Bytes&) const = default;
};

// A BCD number as decimal text ("-12.50"), kept as text to lose no digit.
struct Bcd {
    std::string decimal;
    bool operator==(const Bcd&) const = default;
};

// One field's value. monostate is the empty (null) value; text is UTF-8; short, long and
// autoincrement are int64_t; number and currency are double.
using Value = std::variant<std::monostate, std::string, int64_t, double, bool, Date, Time,
                           Timestamp, Bytes, Bcd>;

// True for the empty value.
inline bool isNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

// Calendar date of a day count.
struct CivilDate {
    int year = 1;
    int month = 1;
    int day = 1;
};

// Splits a day count (1 = 0001-01-01) into year, month and day.
CivilDate civilFromDays(int32_t days);

// Day count (1 = 0001-01-01) of a calendar date; the date is not checked.
int32_t daysFromCivil(int year, int month, int day);

// "YYYY-MM-DD".
std::string formatDate(Date d);

// "hh:mm:ss.zzz".
std::string formatTime(Time t);

// "YYYY-MM-DDThh:mm:ss.zzz".
std::string formatTimestamp(Timestamp t);

} // namespace paradox
