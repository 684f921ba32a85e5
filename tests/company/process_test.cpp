/*
 * Checks how programs are started by pointing PATH at a temporary directory of scripts and reading
 * back the log they write. A table-driven test covers which installed calculator is chosen; the
 * others cover literal arguments and failed starts. Each StandInPath must exist before the start
 * under test, because it swaps PATH until it is destroyed.
 */
#include "platform/desktop/Process.h"

#include "StandInPath.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

struct CalculatorCase {
    const char* name;
    std::vector<const char*> installed;
    bool starts;
    const char* started;
};

class StartCalculatorTest : public testing::TestWithParam<CalculatorCase> {};

TEST_P(StartCalculatorTest, StartsTheFirstCalculatorFoundOnPath) {
    const CalculatorCase& c = GetParam();
    StandInPath path;
    for (const char* program : c.installed) ASSERT_TRUE(path.add(QString::fromLatin1(program)));

    EXPECT_EQ(StartCalculator(), c.starts);
    // With no start expected, the log is polled for at least 300 ms and joins to an empty string,
    // matching the empty expected text.
    EXPECT_EQ(path.started(c.starts ? 1 : 0).join(u'\n'), QString::fromLatin1(c.started));
}

INSTANTIATE_TEST_SUITE_P(
    Calculators, StartCalculatorTest,
    testing::Values(
        CalculatorCase{"none", {}, false, ""},
        CalculatorCase{"onlyTheLast", {"xcalc"}, true, "xcalc"},
        CalculatorCase{"desktopBeforeSmall", {"xcalc", "kcalc", "galculator"}, true, "kcalc"},
        CalculatorCase{"gnomeFirst", {"mate-calc", "gnome-calculator"}, true, "gnome-calculator"},
        CalculatorCase{
            "unknownNamesIgnored", {"calc", "calc.exe", "qalculate-gtk"}, true, "qalculate-gtk"}),
    [](const testing::TestParamInfo<CalculatorCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, and each name must be
        // unique.
        return std::string(info.param.name);
    });

TEST(StartProgramTest, PassesArgumentsWithoutAShell) {
    StandInPath path;
    ASSERT_TRUE(path.add("tool"));
    EXPECT_TRUE(StartProgram("tool", {"a b", "$HOME;x"}));
    EXPECT_EQ(path.started(1), QStringList{"tool a b $HOME;x"});
}

TEST(StartProgramTest, FailsForWhatCannotBeStarted) {
    StandInPath path;
    ASSERT_TRUE(path.add("tool"));
    QFile(path.path("tool")).setPermissions(QFile::ReadOwner);
    EXPECT_FALSE(StartProgram("missing-program"));
    // The whole string is one program name; nothing splits it at the semicolon.
    EXPECT_FALSE(StartProgram("tool; missing-program"));
    EXPECT_FALSE(StartProgram("tool")); // not executable
}

} // namespace
