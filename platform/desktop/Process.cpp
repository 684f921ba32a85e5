#include "platform/desktop/Process.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// Desktop calculators in order of preference: the big desktops' own first, then the small ones.
constexpr const char* kCalculators[] = {
    "gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc",
};

} // namespace

bool StartProgram(const QString& program, const QStringList& arguments) {
    const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, arguments);
}

bool StartCalculator() {
    for (const char* name : kCalculators) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return StartProgram(path);
    }
    return false;
}
