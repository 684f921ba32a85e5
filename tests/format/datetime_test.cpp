/*
 * Checks the conversions between calendar dates and day numbers, the weekday and clock functions,
 * and the writing of dates as text. Tables of values feed most of the tests, and a case is often
 * named from its own value. The clock, Qt's default locale and the names and formats read from it
 * are shared by the whole process. Fixtures that change them therefore reset them in TearDown, so
 * that no test depends on the one run before it.
 */
#include "platform/format/DateTime.h"
#include "tests/support/CaseName.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

// Signed ints, unlike the uint16_t fields DecodeDate fills, so that the error cases can hold a
// year of -1.
struct Ymd {
    int y, m, d;
};

// "2003_1_1", "minus1_1_1": the date as a case name.
std::string nameOf(const Ymd& v) {
    // GoogleTest takes only letters, digits and underscores in a case name and needs each name
    // unique within its suite, so the minus sign of a year cannot stay as it is.
    return testsupport::caseName(std::to_string(v.y) + '_' + std::to_string(v.m) + '_' +
                                 std::to_string(v.d));
}

// Known day numbers of the date scale (day 0 = 30 December 1899).
class EncodeDateTest : public testing::TestWithParam<std::tuple<Ymd, double>> {};

TEST_P(EncodeDateTest, EncodesAndDecodesBack) {
    const auto [ymd, days] = GetParam();
    EXPECT_EQ(EncodeDate(ymd.y, ymd.m, ymd.d), days);
    // For 1 January of year 1 the value decoded is -693593.75, which must give the same day as
    // -693593. Adding 0.75 there instead would give -693592.25, which belongs to 2 January.
    uint16_t y, m, d;
    // The time of day does not move the date; before day 0 the fraction counts away from it.
    DecodeDate(days < 0 ? days - 0.75 : days + 0.75, y, m, d);
    EXPECT_EQ(std::tuple(y, m, d), std::tuple(ymd.y, ymd.m, ymd.d));
}

// The first and last days of the range are here, and the leap-year rule for centuries: 1600 and
// 2000 have a 29 February, 1900 does not. So 1 March 1900 is 2 days to 1 January, plus 31, plus
// 28, which is 61.
INSTANTIATE_TEST_SUITE_P(
    Dates, EncodeDateTest,
    testing::Values(std::tuple(Ymd{1899, 12, 30}, 0.0), std::tuple(Ymd{1899, 12, 31}, 1.0),
                    std::tuple(Ymd{1900, 3, 1}, 61.0), std::tuple(Ymd{2000, 2, 29}, 36585.0),
                    std::tuple(Ymd{2003, 1, 1}, 37622.0), std::tuple(Ymd{1, 1, 1}, -693593.0),
                    std::tuple(Ymd{9999, 12, 31}, 2958465.0),
                    std::tuple(Ymd{1600, 2, 29}, -109512.0)),
    [](const auto& info) { return nameOf(std::get<0>(info.param)); });

class EncodeDateErrorTest : public testing::TestWithParam<Ymd> {};

TEST_P(EncodeDateErrorTest, RaisesTheConversionError) {
    const Ymd v = GetParam();
    try {
        EncodeDate(v.y, v.m, v.d);
        // FAIL records the failure and leaves the test body; it is reached only if EncodeDate
        // returned. An exception of another type passes the catch below and GoogleTest reports it
        // as a failure.
        FAIL() << v.y << "-" << v.m << "-" << v.d << " was accepted";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Invalid argument to date encode");
    }
}

// Years just outside 1 to 9999, then months and days outside their ranges, then days their month
// lacks. 1900 and 2100 divide by 100 but not by 400, so neither is a leap year.
INSTANTIATE_TEST_SUITE_P(ImpossibleDates, EncodeDateErrorTest,
                         testing::Values(Ymd{0, 1, 1}, Ymd{-1, 1, 1}, Ymd{10000, 1, 1},
                                         Ymd{2003, 0, 1}, Ymd{2003, 13, 1}, Ymd{2003, 1, 0},
                                         Ymd{2003, 1, 32}, Ymd{2003, 4, 31}, Ymd{2003, 2, 29},
                                         Ymd{1900, 2, 29}, Ymd{2100, 2, 29}),
                         [](const auto& info) { return nameOf(info.param); });

TEST(DecodeDate, NegativeValuesTruncateTowardDayZero) {
    uint16_t y, m, d;
    // Truncation makes -1.25 day -1, 29 December; rounding down would make it day -2, 28 December.
    DecodeDate(-1.25, y, m, d);
    EXPECT_EQ(std::tuple(y, m, d), std::tuple(1899, 12, 29));
}

TEST(DecodeDate, OutsideTheYearsGivesZeros) {
    // One day before 1 January of year 1, one day after 31 December 9999, and two values that are
    // not finite and so have no day number.
    for (double v : {-693594.0, 2958466.0, std::nan(""), HUGE_VAL}) {
        // Starting from 1 proves that DecodeDate writes the zeros itself.
        uint16_t y = 1, m = 1, d = 1;
        DecodeDate(v, y, m, d);
        EXPECT_EQ(std::tuple(y, m, d), std::tuple(0, 0, 0)) << v;
    }
}

class DayOfWeekTest : public testing::TestWithParam<std::tuple<Ymd, int>> {};

TEST_P(DayOfWeekTest, SundayIsOne) {
    const auto [v, weekday] = GetParam();
    const TDateTime date = EncodeDate(v.y, v.m, v.d);
    // The half day is moved away from day 0, as a time of day is on this scale, so it must not
    // change the weekday.
    EXPECT_EQ(DayOfWeek(date < 0 ? date - 0.5 : date + 0.5), weekday);
}

// Day 0 is a Saturday, 7, so the weekday is (day + 6) modulo 7, plus 1: day -6 gives 1 and day -1
// gives 6. For 1 January of year 1 the sum is negative, and the remainder has to be wrapped to a
// positive one to give 2.
INSTANTIATE_TEST_SUITE_P(
    Dates, DayOfWeekTest,
    testing::Values(std::tuple(Ymd{1899, 12, 30}, 7), std::tuple(Ymd{1899, 12, 24}, 1),
                    std::tuple(Ymd{1899, 12, 29}, 6), std::tuple(Ymd{2003, 1, 1}, 4),
                    std::tuple(Ymd{2003, 3, 1}, 7), std::tuple(Ymd{2003, 8, 1}, 6),
                    std::tuple(Ymd{2026, 12, 20}, 1), std::tuple(Ymd{1, 1, 1}, 2)),
    [](const auto& info) { return nameOf(std::get<0>(info.param)); });

class ClockTest : public testing::Test {
protected:
    // Runs after a failed check too, so a fixed clock cannot leak into later tests.
    void TearDown() override { SetDateTimeClock({}); }
};

TEST_F(ClockTest, NowAndDateReadTheClockThatWasSet) {
    SetDateTimeClock([] { return QDateTime(QDate(2026, 12, 18), QTime(18, 0)); });
    EXPECT_EQ(Date(), EncodeDate(2026, 12, 18));
    // 18:00 is 18/24 of a day, hence 0.75.
    EXPECT_DOUBLE_EQ(Now(), EncodeDate(2026, 12, 18) + 0.75);
    SetDateTimeClock({});
    // Read before Date(), so if midnight passes between the two calls, d is one day later; the
    // second comparison allows for that.
    const QDate today = QDate::currentDate();
    const TDateTime d = Date();
    EXPECT_TRUE(d == EncodeDate(today.year(), today.month(), today.day()) ||
                d == EncodeDate(today.year(), today.month(), today.day()) + 1);
}

// Locale-dependent formatting, run once per locale.
struct LocaleCase {
    const char* locale;
    const char* longDate;    // " dddd, d  \"de\" mmmm \"de\" yyyy" on 1 March 2003
    const char* shortDate;   // DateToStr of 1 March 2003
    const char* dayInitials; // first letters of the short day names, Sunday first
    const char* december;
};

// Makes loc the default locale and reads its names and formats again.
void useLocale(const QLocale& loc) {
    // The default must be set first, because GetFormatSettings reads from it; in the other order
    // the previous locale's names would stay in use.
    QLocale::setDefault(loc);
    GetFormatSettings();
}

class LocaleTest : public testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override { useLocale(QLocale(QString::fromLatin1(GetParam().locale))); }
    void TearDown() override { useLocale(QLocale::system()); }
};

TEST_P(LocaleTest, LongDatePattern) {
    // The quotes keep the d of "de" from being read as a day, and the word is copied unchanged in
    // English too.
    EXPECT_EQ(FormatDateTime(QStringLiteral(" dddd, d  \"de\" mmmm \"de\" yyyy"),
                             EncodeDate(2003, 3, 1) + 0.4),
              QString::fromUtf8(GetParam().longDate));
}

TEST_P(LocaleTest, ShortDate) {
    // At 0.9 of the day, rounding instead of truncating would give 2 March.
    EXPECT_EQ(DateToStr(EncodeDate(2003, 3, 1) + 0.9), QString::fromUtf8(GetParam().shortDate));
}

TEST_P(LocaleTest, NameTablesStartOnSundayAndJanuary) {
    QString initials;
    // The initials show the order of the table: in English, one starting on Monday would give
    // MTWTFSS.
    for (const QString& name : ShortDayNames()) initials += name.left(1);
    EXPECT_EQ(initials, QString::fromUtf8(GetParam().dayInitials));
    EXPECT_EQ(LongMonthNames()[11], QString::fromUtf8(GetParam().december));
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest,
                         testing::Values(LocaleCase{"en_US", " Saturday, 1  de March de 2003",
                                                    "03/01/2003", "SMTWTFS", "December"},
                                         LocaleCase{"pt_BR", " sábado, 1  de março de 2003",
                                                    "01/03/2003", "dstqqss", "dezembro"}),
                         [](const auto& info) { return std::string(info.param.locale); });

// Pattern elements other than the long date, in the English names.
class FormatPatternTest : public testing::TestWithParam<std::tuple<const char*, Ymd, const char*>> {
protected:
    // Fixed, so that the expected English names do not depend on the machine's locale.
    void SetUp() override { useLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { useLocale(QLocale::system()); }
};

TEST_P(FormatPatternTest, Formats) {
    const auto [pattern, v, expected] = GetParam();
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(pattern), EncodeDate(v.y, v.m, v.d)),
              QString::fromUtf8(expected));
}

// Letter case does not matter in a pattern, either kind of quote protects text, and an unclosed
// quote runs to the end. A single y gives two digits, and yyyy pads year 99 to 0099.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatPatternTest,
    testing::Values(std::tuple("dd/mm/yy", Ymd{2003, 8, 9}, "09/08/03"),
                    std::tuple("d/m/yyyy", Ymd{2003, 8, 9}, "9/8/2003"),
                    std::tuple("ddd mmm", Ymd{2003, 8, 9}, "Sat Aug"),
                    std::tuple("DDDD MMMM YYYY", Ymd{2003, 8, 9}, "Saturday August 2003"),
                    std::tuple("yyyy", Ymd{99, 1, 1}, "0099"),
                    std::tuple("'d' \"m\"-y", Ymd{2003, 8, 9}, "d m-03"),
                    std::tuple("\"open quote d", Ymd{2003, 8, 9}, "open quote d"),
                    std::tuple("", Ymd{2003, 8, 9}, ""),
                    std::tuple("at: d.", Ymd{2003, 12, 25}, "at: 25.")),
    [](const auto& info) { return testsupport::caseName(std::get<0>(info.param)); });

} // namespace

namespace {

// The C library's date formats, as locales write them, in the program's pattern letters; a
// pattern the program cannot write gives an empty result so that the caller falls back.
class StrftimePatternTest : public testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(StrftimePatternTest, Translates) {
    const auto [strftime, expected] = GetParam();
    EXPECT_EQ(DatePatternFromStrftime(strftime), QString::fromUtf8(expected));
}

// Literal words are put in double quotes with their spaces, as in " de ", while plain separators
// stay bare. An apostrophe is quoted because it would itself open a quotation. Both %e and %-d
// become the unpadded d, and the E modifier is dropped.
INSTANTIATE_TEST_SUITE_P(
    Patterns, StrftimePatternTest,
    testing::Values(std::tuple("%m/%d/%Y", "mm/dd/yyyy"), std::tuple("%d/%m/%Y", "dd/mm/yyyy"),
                    std::tuple("%m/%d/%y", "mm/dd/yy"), std::tuple("%e.%m.%Y", "d.mm.yyyy"),
                    std::tuple("%-d/%-m/%Y", "d/m/yyyy"),
                    std::tuple("%Y年%m月%d日", "yyyy\"年\"mm\"月\"dd\"日\""),
                    std::tuple("%d de %B de %Y", "dd\" de \"mmmm\" de \"yyyy"),
                    std::tuple("%a %b %e", "ddd mmm d"), std::tuple("%D", "mm/dd/yy"),
                    std::tuple("%F", "yyyy-mm-dd"), std::tuple("%Ey'%d", "yy\"'\"dd"),
                    std::tuple("100%%", "100%"), std::tuple("%H:%M", ""), std::tuple("%d%", ""),
                    std::tuple("", "")));

// What `date +%x` writes under each locale, for the day the status bars show.
class SystemShortDateTest : public testing::TestWithParam<std::tuple<const char*, const char*>> {
protected:
    void TearDown() override { useLocale(QLocale::system()); }
};

TEST_P(SystemShortDateTest, KeepsTheCentury) {
    const auto [locale, expected] = GetParam();
    useLocale(QLocale(QString::fromLatin1(locale)));
    // Day 19 cannot be taken for a month, so a swapped order shows, and a two-digit year would end
    // in 26 alone.
    EXPECT_EQ(DateToStr(EncodeDate(2026, 12, 19)), QString::fromLatin1(expected));
}

INSTANTIATE_TEST_SUITE_P(Locales, SystemShortDateTest,
                         testing::Values(std::tuple("en_US", "12/19/2026"),
                                         std::tuple("pt_BR", "19/12/2026")),
                         [](const auto& info) { return std::string(std::get<0>(info.param)); });

} // namespace
