#pragma once
// Field values as the data layer hands them out, independent of the file engine below it.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>

// A date as a whole TDateTime day (0 = 30 December 1899).
struct TDateValue {
    double days = 0;
    bool operator==(const TDateValue&) const = default;
};

// A time of day in milliseconds since midnight.
struct TTimeValue {
    int32_t ms = 0;
    bool operator==(const TTimeValue&) const = default;
};

// A date and time: the whole TDateTime day and the milliseconds into it.
struct TTimestampValue {
    double days = 0;
    int32_t ms = 0;
    bool operator==(const TTimestampValue&) const = default;
};

// A BCD number as C-locale decimal text ("-12.50"), kept as text to lose no digit.
struct TBcdValue {
    QString decimal;
    bool operator==(const TBcdValue&) const = default;
};

// One field's value. monostate is the empty (null) value; short, long and autoincrement are
// int64_t; number and currency are double; binary contents are QByteArray.
using TFieldValue = std::variant<std::monostate, QString, int64_t, double, bool, TDateValue,
                                 TTimeValue, TTimestampValue, QByteArray, TBcdValue>;
