#include "platform/desktop/Process.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// A PATH of stand-in programs that each log their own name to a file when started.
class StandInPath {
public:
    StandInPath() : savedPath_(qgetenv("PATH"))
    {
        log_ = dir_.filePath("started.log");
        qputenv("PATH", dir_.path().toLocal8Bit());
        qputenv("BLV_STARTED_LOG", log_.toLocal8Bit());
    }
    ~StandInPath()
    {
        qputenv("PATH", savedPath_);
        qunsetenv("BLV_STARTED_LOG");
    }

    void add(const QString& name)
    {
        QFile script(dir_.filePath(name));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"${0##*/} $*\" >>\"$BLV_STARTED_LOG\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // What was started, waiting a while for a detached program to get going.
    QString started(const QString& expected) const
    {
        QString text;
        for (int i = 0; i < 200; ++i) {
            QFile file(log_);
            if (file.open(QIODevice::ReadOnly))
                text = QString::fromLocal8Bit(file.readAll()).trimmed();
            if (text == expected)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return text;
    }

private:
    QTemporaryDir dir_;
    QString log_;
    QByteArray savedPath_;
};

struct CalculatorCase {
    const char* name;
    std::vector<const char*> installed;
    bool starts;
    const char* started;
};

class StartCalculatorTest : public testing::TestWithParam<CalculatorCase> {};

TEST_P(StartCalculatorTest, StartsTheFirstCalculatorFoundOnPath)
{
    const CalculatorCase& c = GetParam();
    StandInPath path;
    for (const char* program : c.installed)
        path.add(QString::fromLatin1(program));

    EXPECT_EQ(StartCalculator(), c.starts);
    EXPECT_EQ(path.started(QString::fromLatin1(c.started)), QString::fromLatin1(c.started));
}

INSTANTIATE_TEST_SUITE_P(
    Calculators, StartCalculatorTest,
    testing::Values(CalculatorCase{"none", {}, false, ""},
                    CalculatorCase{"onlyTheLast", {"xcalc"}, true, "xcalc"},
                    CalculatorCase{"desktopBeforeSmall", {"xcalc", "kcalc", "galculator"}, true, "kcalc"},
                    CalculatorCase{"gnomeFirst", {"mate-calc", "gnome-calculator"}, true,
                                   "gnome-calculator"},
                    CalculatorCase{"unknownNamesIgnored", {"calc", "calc.exe", "qalculate-gtk"}, true,
                                   "qalculate-gtk"}),
    [](const testing::TestParamInfo<CalculatorCase>& info) { return std::string(info.param.name); });

TEST(StartProgramTest, PassesArgumentsWithoutAShell)
{
    StandInPath path;
    path.add("tool");
    EXPECT_TRUE(StartProgram("tool", {"a b", "$HOME;x"}));
    EXPECT_EQ(path.started("tool a b $HOME;x"), "tool a b $HOME;x");
}

TEST(StartProgramTest, FailsForWhatCannotBeStarted)
{
    StandInPath path;
    path.add("tool");
    QFile(QDir(qEnvironmentVariable("PATH")).filePath("tool")).setPermissions(QFile::ReadOwner);
    EXPECT_FALSE(StartProgram("missing-program"));
    EXPECT_FALSE(StartProgram("tool; missing-program"));
    EXPECT_FALSE(StartProgram("tool"));  // not executable
}

} // namespace
