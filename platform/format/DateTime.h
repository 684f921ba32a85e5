#pragma once
// Dates as the program expects them: a day count from 30 December 1899 whose fraction is the
// time of day, with the system locale's formats and names.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>

class QDateTime;

// Days since 30 December 1899 (day 0); the fraction is the time of day.
using TDateTime = double;

// A value that cannot be converted, such as an impossible date.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The date of a year (1 to 9999), month (1 to 12) and day; raises EConvertError
// "Invalid argument to date encode" for an impossible date.
TDateTime EncodeDate(int year, int month, int day);
// Splits a date into year, month and day; all three are 0 outside the years 1 to 9999.
void DecodeDate(TDateTime date, uint16_t& year, uint16_t& month, uint16_t& day);
// Weekday of a date: 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime date);

// Current local date and time, and today's date (no fraction), from the clock below.
TDateTime Now();
TDateTime Date();

// The clock that Now() and Date() read; an empty function restores the system clock.
// Tests set a fixed local date and time here.
using DateTimeClock = std::function<QDateTime()>;
void SetDateTimeClock(DateTimeClock clock);

// The date part in the short date format of the locale.
QString DateToStr(TDateTime date);
// The short date format as a FormatDateTime pattern ("mm/dd/yyyy"): the C library's date format
// of the regional settings (what `date +%x` writes), else Qt's short format for the locale.
QString ShortDateFormat();
// A C library date format ("%d/%m/%Y") as a FormatDateTime pattern ("dd/mm/yyyy"); empty when it
// holds a conversion that is not a date element.
QString DatePatternFromStrftime(const char* pattern);

// Formats with a pattern: d, dd, ddd (short weekday name), dddd (long weekday name), m, mm,
// mmm, mmmm (month names), yy, yyyy; text in double or single quotes is copied as it is,
// and every other character stands for itself. Letters are case-insensitive.
QString FormatDateTime(const QString& pattern, TDateTime value);

// The locale's names, index 0 = January / Sunday (Sunday first in every locale). Filled from
// the locale at first use and by GetFormatSettings(); a name the locale leaves empty is
// the English one.
const std::array<QString, 12>& LongMonthNames();
const std::array<QString, 7>& ShortDayNames();

// Reads the names and the short date format again from the current default locale
// (QLocale()), e.g. after the regional settings changed. The program calls it once at start-up.
void GetFormatSettings();
