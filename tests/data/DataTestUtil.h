#pragma once
// Helpers for the dataset tests: the shared sample tables, copied to a private folder so a
// test may lock or change them.

#include "platform/data/Table.h"
#include "tests/support/Inputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

// Lets test failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace datatest {

using testsupport::samplesDir;

// What a test names when it skips for want of the samples.
inline constexpr const char* kSamples =
    "sample tables (shared/paradox-samples beside the checkout)";

// Copies the sample sub/name (e.g. "db/CUSTOMER.DB") with its companion files (same stem)
// into dir and returns the copy's path; empty when the sample is absent.
inline QString copySample(const QTemporaryDir& dir, const QString& sample) {
    const QString root = samplesDir();
    if (root.isEmpty()) return {};
    const QFileInfo info(root + u'/' + sample);
    if (!info.exists()) return {};
    const QDir from = info.absoluteDir();
    const QStringList files =
        from.entryList({info.completeBaseName() + QStringLiteral(".*")}, QDir::Files);
    for (const QString& f : files) {
        const QString target = dir.filePath(f);
        QFile::copy(from.filePath(f), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return dir.filePath(info.fileName());
}

// The message of the dataset error f raises, or "(no error)".
inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return "(no error)";
}

inline QLocale enUS() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
inline QLocale ptBR() {
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

} // namespace datatest
