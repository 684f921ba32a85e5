/*
 * Checks that FormatFloat turns a double and a digit pattern into the expected text under US
 * English and Brazilian Portuguese separators. One parameterized test body formats each row twice,
 * once per locale. The first set of rows holds the pattern fixed and varies the value; the second
 * varies the pattern too. Rows also supply their own test names, which GoogleTest requires to be
 * unique within a set.
 */
#include "platform/format/FormatFloat.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Case {
    // Written with ',' for grouping and '.' for the decimal point whatever the locale; only the
    // output swaps them.
    const char* pattern;
    double value;
    const char* enUS;
    const char* ptBR;
};

const char* const kQuantity = "###,###,##0.000";

class FormatFloatTest : public ::testing::TestWithParam<Case> {};

TEST_P(FormatFloatTest, FormatsWithLocaleSeparators) {
    const Case& c = GetParam();
    // The locale is passed explicitly, and EXPECT rather than ASSERT lets the second locale run
    // even if this one fails.
    EXPECT_EQ(FormatFloat(c.pattern, c.value, QLocale(QLocale::English, QLocale::UnitedStates)),
              QString::fromUtf8(c.enUS));
    EXPECT_EQ(FormatFloat(c.pattern, c.value, QLocale(QLocale::Portuguese, QLocale::Brazil)),
              QString::fromUtf8(c.ptBR));
}

// Halves round away from zero, and a carry can open a new group: 999.9995 becomes 1,000.000. Names
// come from the value alone, so no value may repeat here.
INSTANTIATE_TEST_SUITE_P(
    Quantity, FormatFloatTest,
    ::testing::Values(
        Case{kQuantity, 0, "0.000", "0,000"}, Case{kQuantity, 0.5, "0.500", "0,500"},
        Case{kQuantity, 0.0004, "0.000", "0,000"}, Case{kQuantity, 0.0005, "0.001", "0,001"},
        Case{kQuantity, 0.0006, "0.001", "0,001"},
        // 1.0005 is stored just below the half; its 15-digit expansion is not.
        Case{kQuantity, 1.0005, "1.001", "1,001"}, Case{kQuantity, 2.675, "2.675", "2,675"},
        Case{kQuantity, 999.9995, "1,000.000", "1.000,000"},
        Case{kQuantity, 1000, "1,000.000", "1.000,000"},
        Case{kQuantity, 123456, "123,456.000", "123.456,000"},
        Case{kQuantity, 1234567.5, "1,234,567.500", "1.234.567,500"},
        // Every integer digit is written, past the pattern's nine.
        Case{kQuantity, 12345678901.25, "12,345,678,901.250", "12.345.678.901,250"},
        Case{kQuantity, 1e15, "1,000,000,000,000,000.000", "1.000.000.000.000.000,000"},
        Case{kQuantity, -0.5, "-0.500", "-0,500"},
        Case{kQuantity, -1234.5675, "-1,234.568", "-1.234,568"},
        // A negative value that rounds to zero carries no sign.
        Case{kQuantity, -0.0004, "0.000", "0,000"},
        Case{kQuantity, std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},
        Case{kQuantity, -std::numeric_limits<double>::infinity(), "-INF", "-INF"}),
    [](const auto& info) { return testsupport::caseName(info.param.value); });

// '0' forces a digit and '#' allows one: "000" pads 7 to 007, while "#.00" writes 0.25 as .25.
// Without a comma there is no grouping, hence 1234.57.
INSTANTIATE_TEST_SUITE_P(
    OtherPatterns, FormatFloatTest,
    ::testing::Values(Case{"0.00", 1234.567, "1234.57", "1234,57"},
                      Case{"#,##0", 1234567.49, "1,234,567", "1.234.567"},
                      Case{"#,##0", 0.4, "0", "0"}, Case{"0.0##", 1.5, "1.5", "1,5"},
                      Case{"0.0##", 1.2346, "1.235", "1,235"}, Case{"#.00", 0.25, ".25", ",25"},
                      Case{"000", 7, "007", "007"},
                      Case{"0.000 kg", 12.5, "12.500 kg", "12,500 kg"},
                      Case{"", 1234.5, "1234.5", "1234,5"}, Case{"", 0.1, "0.1", "0,1"}),
    [](const auto& info) {
        // Patterns such as "#,##0" occur twice, so the pattern alone would give duplicate names.
        return testsupport::caseName(info.param.pattern) + '_' +
               testsupport::caseName(info.param.value);
    });

} // namespace
