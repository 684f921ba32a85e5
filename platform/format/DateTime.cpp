/*
 * Converts between day counts and calendar dates, and writes dates by a pattern with the locale's
 * names. Encoding and decoding shift the count to one from 1970 and leave the calendar arithmetic
 * to daysFromCivil and its inverse, civilFromDays. The names and the short date pattern sit in one
 * store for the whole process, filled at first use and overwritten by GetFormatSettings. That
 * pattern comes from the C library if it can be translated, else from Qt.
 */
#include "platform/format/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <string>
#include <vector>

#include <langinfo.h>
#include <locale.h>

namespace {

// Day 0 of TDateTime, 30 December 1899, counted from 1 January 1970.
constexpr int64_t kEpochShift = -25569;
// The encodable range: 0001-01-01 and 9999-12-31 as TDateTime days.
constexpr int64_t kFirstDay = -693593;
constexpr int64_t kLastDay = 2958465;

// Century years are leap years only when 400 divides them: 2000 is one, 1900 is not.
bool isLeap(int64_t y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// The month indexes the table, so it must be 1 to 12; EncodeDate checks that before it calls this.
int daysIn(int64_t y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Proleptic Gregorian day count from 1970-01-01 (the civil-calendar algorithm with 400-year eras).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0. For 30 December it is (153 * 9 + 2) / 5 + 30 - 1 = 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 1 March of year 0 and 1
    // January 1970. For 30 December 1899, era 4 and doe 109511 give 584388 + 109511 - 719468 =
    // -25569, which is kEpochShift.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    // Division truncates towards zero, so a negative count is lowered first to land in the era
    // below.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365: doe 109511 gives (109511 - 75 + 2 - 0) / 365
    // = 299, the year 1899 within the era that starts in 1600.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The month counted from March as 0: doy 304 gives 1522 / 153 = 9, so the month is 12 and the
    // day 304 - 275 + 1 = 30.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

// The whole day of a date value, or false when it lies outside the years 1 to 9999.
bool dayOf(TDateTime date, int64_t& day) {
    if (!std::isfinite(date)) return false;
    // Truncation goes towards zero, so -1.25 belongs to day -1. The range is checked on the whole
    // day, which keeps any time on the last day valid.
    const double t = std::trunc(date);
    if (t < static_cast<double>(kFirstDay) || t > static_cast<double>(kLastDay)) return false;
    day = static_cast<int64_t>(t);
    return true;
}

// All name arrays count from 0, with January and Sunday first; loaded tells settings() whether
// they have been filled.
struct FormatSettings {
    bool loaded = false;
    std::array<QString, 12> longMonths, shortMonths;
    std::array<QString, 7> longDays, shortDays;
    QString shortDateFormat;
};

FormatSettings& storage() {
    static FormatSettings s;
    return s;
}

// Read access that fills the store when needed. GetFormatSettings must go through storage()
// instead, or the two would call each other without end.
const FormatSettings& settings() {
    if (!storage().loaded) GetFormatSettings();
    return storage();
}

DateTimeClock& testClock() {
    static DateTimeClock c;
    return c;
}

// Qt's own short date pattern in this program's letters: Qt's "M" is the month, its "m" the
// minute, which a date pattern never holds.
QString fromQtPattern(const QString& qt) {
    // Quotes are copied along, since FormatDateTime reads them too, and a letter M inside them
    // stays as it is: "dd.MM.yyyy" becomes "dd.mm.yyyy".
    QString out;
    bool quoted = false;
    for (const QChar c : qt) {
        if (c == u'\'') quoted = !quoted;
        out += !quoted && c == u'M' ? QChar(u'm') : c;
    }
    return out;
}

// The C library's short date pattern (LC_TIME's D_FMT) for loc, in this program's letters: the
// process's own regional settings when loc is the system locale, else the C locale of the same
// name. Empty when the C library knows no such locale.
QString cLibraryDatePattern(const QLocale& loc) {
    std::vector<std::string> names;
    if (loc == QLocale::system()) names.emplace_back(); // "": LC_ALL, LC_TIME, LANG
    const std::string base = loc.name().toStdString();
    // For de_DE this tries "de_DE.UTF-8", "de_DE.utf8" and then "de_DE", because systems differ in
    // how they spell the encoding.
    for (const char* suffix : {".UTF-8", ".utf8", ""}) names.push_back(base + suffix);
    for (const std::string& name : names) {
        locale_t l = newlocale(LC_TIME_MASK, name.c_str(), locale_t(nullptr));
        if (!l) continue;
        // The format string belongs to the locale object, so it must be translated before
        // freelocale.
        const QString pattern = DatePatternFromStrftime(nl_langinfo_l(D_FMT, l));
        freelocale(l);
        if (!pattern.isEmpty()) return pattern;
    }
    return {};
}

// Fills with zeros up to width; a longer number is not cut.
QString pad(int64_t v, int width) {
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

} // namespace

TDateTime EncodeDate(int year, int month, int day) {
    // The month is tested before daysIn uses it as an index, so the order of these conditions
    // matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysIn(year, month))
        throw EConvertError("Invalid argument to date encode");
    // The shift is negative, so subtracting it adds 25569: 1 January 1970 becomes 25569 and 30
    // December 1899 becomes 0.
    return static_cast<TDateTime>(daysFromCivil(year, month, day) - kEpochShift);
}

// Year 0 is the sign of an unusable date, which DateToStr and FormatDateTime test for.
void DecodeDate(TDateTime date, uint16_t& year, uint16_t& month, uint16_t& day) {
    int64_t z;
    if (!dayOf(date, z)) {
        year = month = day = 0;
        return;
    }
    int64_t y;
    unsigned m, d;
    civilFromDays(z + kEpochShift, y, m, d);
    year = static_cast<uint16_t>(y);
    month = static_cast<uint16_t>(m);
    day = static_cast<uint16_t>(d);
}

int DayOfWeek(TDateTime date) {
    if (!std::isfinite(date)) return 1;
    // Day 0 (30 December 1899) was a Saturday.
    double r = std::fmod(std::trunc(date) + 6.0, 7.0);
    // fmod keeps the sign of its first operand. Day -7 gives -1, which becomes 6 and so Saturday,
    // 7, the same as day 0.
    if (r < 0) r += 7.0;
    return static_cast<int>(r) + 1;
}

void SetDateTimeClock(DateTimeClock c) {
    testClock() = std::move(c);
}

TDateTime Now() {
    const QDateTime now = testClock() ? testClock()() : QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Milliseconds since midnight over those of a whole day: noon adds 0.5. A clock that returns
    // an invalid date makes EncodeDate throw.
    return EncodeDate(d.year(), d.month(), d.day()) + t.msecsSinceStartOfDay() / 86400000.0;
}

TDateTime Date() {
    return std::trunc(Now());
}

QString DateToStr(TDateTime date) {
    uint16_t y, m, d;
    DecodeDate(date, y, m, d);
    // Without this test the separators of the pattern would still be written for a date that has
    // no parts.
    if (y == 0) return QString();
    return FormatDateTime(settings().shortDateFormat, date);
}

QString ShortDateFormat() {
    return settings().shortDateFormat;
}

// Collects plain text in literal and writes it out before the next element, so "%d de %B" becomes
// dd" de "mmmm, with the letters quoted. A pattern that cannot be translated in full gives an
// empty result, not a partial one.
QString DatePatternFromStrftime(const char* pattern) {
    if (!pattern || !*pattern) return {};
    QString out;
    QString literal;
    // Letters and quotes are pattern elements here: copy them quoted.
    auto flush = [&] {
        if (literal.isEmpty()) return;
        bool special = false;
        for (const QChar c : literal) special = special || c.isLetter() || c == u'"' || c == u'\'';
        if (!special)
            out += literal;
        else if (!literal.contains(u'"'))
            out += u'"' + literal + u'"';
        else if (!literal.contains(u'\''))
            out += u'\'' + literal + u'\'';
        else
            out += literal; // both quote marks: cannot be quoted, rare enough to copy
        literal.clear();
    };
    const QString p = QString::fromLocal8Bit(pattern);
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (p[i] != u'%') {
            literal += p[i];
            continue;
        }
        // Steps over the percent sign; a pattern that ends right after it is rejected.
        if (++i >= p.size()) return {};
        // GNU flags and width, and the E and O modifiers: "%-d", "%_m", "%Ey".
        bool unpadded = false;
        while (i < p.size() && QStringView(u"-_0^#").contains(p[i])) {
            // Both flags drop the leading zero, so "%-d" and "%_d" become "d"; the others are
            // skipped without effect.
            unpadded = unpadded || p[i] == u'-' || p[i] == u'_';
            ++i;
        }
        while (i < p.size() && (p[i].isDigit() || p[i] == u'E' || p[i] == u'O')) ++i;
        if (i >= p.size()) return {};
        QString element;
        switch (p[i].unicode()) {
        case 'd':
            element = unpadded ? u"d"_qs : u"dd"_qs;
            break;
        case 'e':
            element = u"d"_qs;
            break;
        case 'm':
            element = unpadded ? u"m"_qs : u"mm"_qs;
            break;
        case 'y':
            element = u"yy"_qs;
            break;
        case 'Y':
            element = u"yyyy"_qs;
            break;
        case 'b':
        case 'h':
            element = u"mmm"_qs;
            break;
        case 'B':
            element = u"mmmm"_qs;
            break;
        case 'a':
            element = u"ddd"_qs;
            break;
        case 'A':
            element = u"dddd"_qs;
            break;
        case 'D':
            element = u"mm/dd/yy"_qs;
            break;
        case 'F':
            element = u"yyyy-mm-dd"_qs;
            break;
        // These three are plain text: continue goes on with the outer loop, so they join literal
        // and nothing is flushed yet.
        case 'n':
            literal += u'\n';
            continue;
        case 't':
            literal += u'\t';
            continue;
        case '%':
            literal += u'%';
            continue;
        // An empty result makes cLibraryDatePattern try its next locale name, and in the end
        // GetFormatSettings takes Qt's pattern.
        default:
            return {}; // no such element in a date pattern here
        }
        flush();
        out += element;
    }
    // Text after the last element is still waiting in literal.
    flush();
    return out;
}

QString FormatDateTime(const QString& pattern, TDateTime value) {
    uint16_t y, m, d;
    DecodeDate(value, y, m, d);
    const FormatSettings& s = settings();
    QString out;
    const int n = pattern.size();
    int i = 0;
    while (i < n) {
        const QChar c = pattern[i];
        if (c == u'"' || c == u'\'') {
            const int end = pattern.indexOf(c, i + 1);
            // An unclosed quote runs to the end of the pattern; i then passes n and the loop ends.
            const int stop = end < 0 ? n : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lc = c.toLower();
        if (lc != u'd' && lc != u'm' && lc != u'y') {
            out += c;
            ++i;
            continue;
        }
        int run = 1;
        while (i + run < n && pattern[i + run].toLower() == lc) ++run;
        i += run;
        // For a date out of range the letters write nothing, while quoted text and other
        // characters are still copied.
        const bool valid = y != 0;
        if (lc == u'y') {
            // One or two letters give two digits, more give four: 2005 is "05" for yy and "2005"
            // for yyyy.
            if (valid) out += run <= 2 ? pad(y % 100, 2) : pad(y, 4);
            continue;
        }
        // Runs longer than four letters repeat the longest form.
        for (; run > 0; run -= 4) {
            // Six letters d are taken as four and then two: the long weekday name followed by the
            // two-digit day.
            const int k = run > 4 ? 4 : run;
            if (!valid) continue;
            if (lc == u'd') {
                const int wd = DayOfWeek(value) - 1;
                out += k == 1   ? QString::number(d)
                       : k == 2 ? pad(d, 2)
                       : k == 3 ? s.shortDays[wd]
                                : s.longDays[wd];
            } else {
                out += k == 1   ? QString::number(m)
                       : k == 2 ? pad(m, 2)
                       : k == 3 ? s.shortMonths[m - 1]
                                : s.longMonths[m - 1];
            }
        }
    }
    return out;
}

// The reference stays valid for the life of the process, but the names behind it change when
// GetFormatSettings runs again.
const std::array<QString, 12>& LongMonthNames() {
    return settings().longMonths;
}
const std::array<QString, 7>& ShortDayNames() {
    return settings().shortDays;
}

// Overwrites every entry of the store in place, so it can be called again after the default locale
// changes.
void GetFormatSettings() {
    static const char* const kLongMonths[12] = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};
    static const char* const kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const kLongDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
    static const char* const kShortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    auto orDefault = [](const QString& name, const char* english) {
        return name.isEmpty() ? QString::fromLatin1(english) : name;
    };
    const QLocale loc;
    FormatSettings& s = storage();
    for (int m = 1; m <= 12; ++m) {
        s.longMonths[m - 1] = orDefault(loc.monthName(m, QLocale::LongFormat), kLongMonths[m - 1]);
        s.shortMonths[m - 1] =
            orDefault(loc.monthName(m, QLocale::ShortFormat), kShortMonths[m - 1]);
    }
    // QLocale numbers the days from Monday (1) to Sunday (7).
    for (int d = 0; d < 7; ++d) {
        // Index 0, Sunday, is Qt's day 7; Monday to Saturday have the same number in both.
        const int qtDay = d == 0 ? 7 : d;
        s.longDays[d] = orDefault(loc.dayName(qtDay, QLocale::LongFormat), kLongDays[d]);
        s.shortDays[d] = orDefault(loc.dayName(qtDay, QLocale::ShortFormat), kShortDays[d]);
    }
    s.shortDateFormat = cLibraryDatePattern(loc);
    if (s.shortDateFormat.isEmpty())
        s.shortDateFormat = fromQtPattern(loc.dateFormat(QLocale::ShortFormat));
    s.loaded = true;
}
