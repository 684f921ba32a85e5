/*
 * Runs a private cupsd for tests, in a temporary folder with its own configuration, socket and
 * helpers, and reads back what was printed to it. start() builds the folder, launches the
 * scheduler and waits until it answers; printers are then added through lpadmin with a capture
 * backend as their device. That backend's files in the jobs folder are what jobs() parses and
 * waitForJobs() polls for. The folder and the process are the shared state: the printer calls need
 * a successful start(), and stop() ends the process before it removes the folder.
 */
#include "tests/support/CupsServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>

#include <signal.h>
#include <sys/prctl.h>

namespace testsupport {

namespace {

bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// Runs a command to its end, for at most 30 seconds, and counts a timeout, a crash or a non-zero
// exit code as failure. Both error and output may be null; output is filled only on success.
bool run(const QString& program, const QStringList& args, const QString& socket, QString* error,
         QString* output = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"CUPS_SERVER"_qs, socket);
    // Keeps messages untranslated, since schedulerRunning() looks for an English phrase.
    env.insert(u"LC_ALL"_qs, u"C"_qs);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error) {
            *error = program + u" "_qs + args.join(u' ') + u": "_qs +
                     QString::fromLocal8Bit(p.readAllStandardError());
        }
        return false;
    }
    if (output) *output = QString::fromLocal8Bit(p.readAllStandardOutput());
    return true;
}

// lpstat -r answers "scheduler is running" once cupsd accepts requests.
bool schedulerRunning(const QString& socket) {
    QString out;
    return run(u"lpstat"_qs, {u"-r"_qs}, socket, nullptr, &out) &&
           out.contains(u"scheduler is running"_qs);
}

} // namespace

CupsServer::CupsServer() = default;

CupsServer::~CupsServer() {
    stop();
}

// Empty before start() and after stop(), when there is no folder to hold a socket.
QString CupsServer::socketPath() const {
    return dir_ ? dir_->filePath(u"cups.sock"_qs) : QString();
}

// Returns false at the first step that fails. What was set up by then stays until stop() or the
// destructor clears it.
bool CupsServer::start(QString* error) {
    const QString backend =
        qEnvironmentVariable("BLV_SOURCE_DIR") + u"/tests/support/CupsCaptureBackend.sh"_qs;
    if (!QFileInfo::exists(backend)) {
        if (error) *error = u"capture backend not found (BLV_SOURCE_DIR unset?)"_qs;
        return false;
    }
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid()) {
        if (error) *error = u"no temporary folder"_qs;
        return false;
    }
    const QString root = dir_->path();
    QDir d(root);
    // "lib" is left out on purpose of the copy below: if it existed, cp would place the tree in
    // lib/cups, and ServerBin would point one level too high.
    for (const char* sub : {"etc", "spool", "spool/tmp", "cache", "state", "log", "jobs"}) {
        d.mkpath(QString::fromLatin1(sub));
    }
    // cupsd runs its helpers as lp: the folders they reach must let it in.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    // cupsd refuses helpers that are not root-owned or are writable by others: copy them, and
    // add the capture backend (root-only, so it runs as root and may write the jobs folder).
    const QString serverBin = d.filePath(u"lib"_qs);
    // The order matters: the first copy creates the backend folder that the second one writes
    // into.
    if (!run(u"cp"_qs, {u"-a"_qs, u"/usr/lib/cups"_qs, serverBin}, QString(), error) ||
        !run(u"cp"_qs, {backend, serverBin + u"/backend/capture"_qs}, QString(), error) ||
        !run(u"chmod"_qs, {u"-R"_qs, u"go-w"_qs, serverBin}, QString(), error) ||
        !run(u"chmod"_qs, {u"0700"_qs, serverBin + u"/backend/capture"_qs}, QString(), error)) {
        return false;
    }
    // arg() replaces every %1, so the server's folders and logs all land under the temporary root.
    const QString files =
        QStringLiteral("User lp\nGroup lp\nSystemGroup root\n"
                       "ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                       "StateDir %1/state\nTempDir %1/spool/tmp\nServerBin %1/lib\n"
                       "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                       "PageLog %1/log/page_log\n")
            .arg(root);
    const QString conf =
        QStringLiteral("Listen %1/cups.sock\nBrowsing Off\nWebInterface No\nLogLevel warn\n"
                       "<Location />\n  Order allow,deny\n  Allow localhost\n</Location>\n")
            .arg(root);
    if (!writeFile(d.filePath(u"cups-files.conf"_qs), files) ||
        !writeFile(d.filePath(u"cupsd.conf"_qs), conf)) {
        if (error) *error = u"cannot write the cupsd configuration"_qs;
        return false;
    }
    cupsd_ = std::make_unique<QProcess>();
    // Joins stderr to stdout so that readAll() can put whatever cupsd printed into the error text
    // below.
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    // A test that crashes or is killed must not leave its server running.
    cupsd_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With -f cupsd stays in the foreground, so the process held here is the server itself and
    // state() and terminate() act on it.
    cupsd_->start(u"/usr/sbin/cupsd"_qs, {u"-f"_qs, u"-c"_qs, d.filePath(u"cupsd.conf"_qs),
                                          u"-s"_qs, d.filePath(u"cups-files.conf"_qs)});
    if (!cupsd_->waitForStarted(10000)) {
        if (error) *error = u"cupsd did not start: "_qs + cupsd_->errorString();
        return false;
    }
    // run() passes the socket to its own children; this setting is for CUPS calls made within the
    // test process.
    qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
    // Ready once the scheduler answers on its socket.
    const QDeadlineTimer deadline(20000);
    while (!schedulerRunning(socketPath())) {
        // Gives up after 20 seconds, or sooner once cupsd is seen to have ended.
        if (deadline.hasExpired() || cupsd_->state() != QProcess::Running) {
            if (error) {
                *error = u"cupsd is not answering: "_qs + QString::fromLocal8Bit(cupsd_->readAll());
            }
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

// Asks cupsd to end and kills it if it has not done so within 10 seconds. Calling it again, or
// without a start(), does nothing.
void CupsServer::stop() {
    if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(10000)) {
            cupsd_->kill();
            cupsd_->waitForFinished(5000);
        }
    }
    cupsd_.reset();
    dir_.reset();
}

bool CupsServer::admin(const QStringList& args, QString* error) {
    return run(u"/usr/sbin/lpadmin"_qs, args, socketPath(), error);
}

bool CupsServer::addPrinter(const QString& name, QString* error) {
    // The scheme "capture" selects the backend of that name, and the rest of the URI is the jobs
    // folder. Given after -p, -E enables the printer and lets it accept jobs.
    return admin({u"-p"_qs, name, u"-E"_qs, u"-v"_qs, u"capture:"_qs + dir_->filePath(u"jobs"_qs)},
                 error);
}

bool CupsServer::removePrinter(const QString& name, QString* error) {
    return admin({u"-x"_qs, name}, error);
}

bool CupsServer::setDefault(const QString& name, QString* error) {
    return admin({u"-d"_qs, name}, error);
}

// Builds one entry from each readable .job file of key=value lines; 12.job gives id 12 and the
// document path 12.data. Keys not listed here are ignored.
QList<CapturedJob> CupsServer::jobs() const {
    QList<CapturedJob> out;
    if (!dir_) return out;
    const QDir jobs(dir_->filePath(u"jobs"_qs));
    for (const QFileInfo& info : jobs.entryInfoList({u"*.job"_qs}, QDir::Files)) {
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        CapturedJob job;
        job.id = info.baseName().toInt();
        job.document = jobs.filePath(info.baseName() + u".data"_qs);
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            // Splits at the first '=' only, so "options=media=A4" keeps "media=A4" as its value.
            const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
            if (key == u"printer")
                job.printer = value;
            else if (key == u"copies")
                job.copies = value.toInt();
            else if (key == u"title")
                job.title = value;
            else if (key == u"options")
                job.options = value;
        }
        out << job;
    }
    // The folder lists by name, which puts 10.job before 9.job; sorting by number restores the
    // order of the ids.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return out;
}

// The count is the total since the last clearJobs(), not the number of new jobs. The folder is
// looked at before the deadline, so a timeout of 0 still checks once.
bool CupsServer::waitForJobs(int count, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    while (jobs().size() < count) {
        if (deadline.hasExpired()) return false;
        // Keeps the test's own event loop turning, so work queued there can go on during the wait.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

void CupsServer::clearJobs() {
    if (!dir_) return;
    QDir jobs(dir_->filePath(u"jobs"_qs));
    // Takes the documents along with the .job files, so paths from an earlier jobs() call no
    // longer lead to a file.
    for (const QString& f : jobs.entryList(QDir::Files)) jobs.remove(f);
}

} // namespace testsupport
