#pragma once
// What tests read from outside the test itself: the source folder and the shared sample tables
// beside the checkout. A test whose input (or private server) is missing is skipped, so the run
// reports it as skipped instead of passed; under CI (CI set in the environment) it fails,
// because there a missing input means a broken setup.

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdlib>
#include <cstring>

namespace testsupport {

// True under continuous integration: CI set to anything but "", "0" or "false".
inline bool underCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci && std::strcmp(ci, "0") != 0 && std::strcmp(ci, "false") != 0;
}

// The checkout the tests read from: BLV_SOURCE_DIR when set, else the one they were built from
// (so a test binary run by hand, or listed for test discovery, finds its inputs too).
inline QString sourceDir() {
    if (const char* dir = std::getenv("BLV_SOURCE_DIR"); dir && *dir)
        return QString::fromLocal8Bit(dir);
    return QStringLiteral(BLV_BUILT_FROM);
}

// The real tables written by the original engine, with their expected values: the folder
// shared/paradox-samples beside the checkout. Empty when it is not there.
inline QString samplesDir() {
    const QString dir = sourceDir() + QStringLiteral("/../shared/paradox-samples");
    return QFileInfo(dir).isDir() ? QDir(dir).absolutePath() : QString();
}

} // namespace testsupport

// GoogleTest: skips the test when cond fails (fails it under CI); `what` may be streamed.
#define REQUIRE_INPUT(cond, what)                                                                  \
    if (cond) {                                                                                    \
    } else if (testsupport::underCi())                                                             \
        FAIL() << "missing under CI: " << what;                                                    \
    else                                                                                           \
        GTEST_SKIP() << "missing: " << what

// Qt Test, in initTestCase: skips the whole program when cond fails (fails it under CI).
#define QREQUIRE_INPUT(cond, what)                                                                 \
    do {                                                                                           \
        if (cond) break;                                                                           \
        const QByteArray missing_ = QString(what).toLocal8Bit();                                   \
        if (testsupport::underCi()) QFAIL(("missing under CI: " + missing_).constData());          \
        QSKIP(("missing: " + missing_).constData());                                               \
    } while (false)
