#pragma once
// A private CUPS server for printing tests: its configuration, spool and logs in a temporary
// folder, listening only on a socket there, with raw queues whose backend captures each job
// (printer, copies, title, options and the document) into a folder. Needs root, like cupsd.

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QProcess;

namespace testsupport {

struct CapturedJob {
    int id = 0;
    QString printer;
    int copies = 0;
    QString title;
    QString options;
    QString document; // path of the captured data
};

class CupsServer {
public:
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Starts cupsd and points this process (CUPS_SERVER) at it. False with error set on failure.
    bool start(QString* error);
    void stop();

    bool addPrinter(const QString& name, QString* error = nullptr);
    bool removePrinter(const QString& name, QString* error = nullptr);
    bool setDefault(const QString& name, QString* error = nullptr);

    // The jobs captured so far, in job order.
    QList<CapturedJob> jobs() const;
    // Waits (dispatching events) until at least count jobs are captured; false on timeout.
    bool waitForJobs(int count, int timeoutMs = 20000) const;
    void clearJobs();

    QString socketPath() const;

private:
    bool admin(const QStringList& args, QString* error);
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> cupsd_;
};

} // namespace testsupport
