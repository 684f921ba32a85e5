// Replays the inputs on which the fuzz target once failed, and damaged tables that once
// mattered (tests/paradox/fuzz-regressions): each must end in engine errors or success, never a
// crash. They are seeds of the fuzz run too.

#include "fuzz/ParadoxHarness.h"
#include "tests/support/Inputs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {

std::vector<std::string> regressionInputs() {
    std::vector<std::string> out;
    const QDir d(testsupport::sourceDir() + "/tests/paradox/fuzz-regressions");
    for (const QString& f : d.entryList(QDir::Files, QDir::Name))
        out.push_back(d.filePath(f).toStdString());
    return out;
}

// A replay of nothing would pass without testing anything.
TEST(FuzzRegressions, TheFolderHoldsInputs) {
    EXPECT_FALSE(regressionInputs().empty()) << "no inputs in tests/paradox/fuzz-regressions under "
                                             << testsupport::sourceDir().toStdString();
}

class FuzzRegression : public testing::TestWithParam<std::string> {};

TEST_P(FuzzRegression, RunsWithoutFault) {
    QFile f(QString::fromStdString(GetParam()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    fuzzharness::run(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FuzzRegression, testing::ValuesIn(regressionInputs()),
    [](const testing::TestParamInfo<std::string>& i) {
        std::string n = QFileInfo(QString::fromStdString(i.param)).baseName().toStdString();
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

} // namespace
