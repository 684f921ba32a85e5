#pragma once
// A PATH that holds only stand-in programs of the test's own. Each one, when started, logs a
// line with its name and arguments to a file that the test reads back.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

class StandInPath {
public:
    StandInPath() : savedPath_(qgetenv("PATH")) {
        log_ = dir_.filePath("started.log");
        qputenv("PATH", dir_.path().toLocal8Bit());
        qputenv("BLV_STARTED_LOG", log_.toLocal8Bit());
    }
    ~StandInPath() {
        qputenv("PATH", savedPath_);
        qunsetenv("BLV_STARTED_LOG");
    }
    StandInPath(const StandInPath&) = delete;
    StandInPath& operator=(const StandInPath&) = delete;

    // Where the stand-ins are.
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Installs an executable stand-in under name; false if it cannot be written.
    bool add(const QString& name) const {
        QFile script(path(name));
        if (!script.open(QIODevice::WriteOnly)) return false;
        script.write("#!/bin/sh\necho \"${0##*/} $*\" >>\"$BLV_STARTED_LOG\"\n");
        script.close();
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The starts logged, one line each, once `expected` of them have come in (detached programs
    // take a moment); when none are expected, what has come in after a short wait.
    QStringList started(int expected) const {
        QStringList lines;
        for (int i = 0; i < (expected ? 200 : 30); ++i) {
            QFile file(log_);
            lines = file.open(QIODevice::ReadOnly)
                        ? QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                        : QStringList();
            for (QString& line : lines)
                line = line.trimmed(); // a start without arguments ends in a blank
            if (expected && lines.size() >= expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines;
    }

private:
    QTemporaryDir dir_;
    QString log_;
    QByteArray savedPath_;
};
