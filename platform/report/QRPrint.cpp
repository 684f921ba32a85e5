#include "platform/report/QRPrint.h"

#include <QApplication>
#include <QEventLoop>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <stdexcept>

#include "platform/report/QuickRep.h"
#include "platform/ui/Printer.h"

namespace qr {

namespace {

std::chrono::milliseconds printSystemTimeLimit{30000};

// The progress window: not modal, so the rest of the application stays usable.
QProgressDialog* newProgressWindow(QWidget* parent, int pages) {
    auto* progress = new QProgressDialog(parent, Qt::Dialog);
    progress->setWindowTitle(QStringLiteral("Printing progress"));
    progress->setCancelButtonText(QStringLiteral("Cancel"));
    progress->setWindowModality(Qt::NonModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    progress->setMinimumWidth(200);
    progress->setRange(0, pages);
    return progress;
}

void showPage(QProgressDialog* progress, int page, int count) {
    progress->setLabelText(QStringLiteral("Printing page %1 of %2").arg(page).arg(count));
    progress->setValue(page - 1);
}

// How a run of the print system's command ended: by itself, at the time limit, or stopped
// while it ran (the user cancelled, the progress window or the application went).
enum class Outcome { Finished, TimedOut, Stopped };

// Runs a command of the print system while events go on being dispatched, until it ends, the
// time limit passes or, when progress is given, the user cancels there.
Outcome runPrintCommand(QProcess& process, const QString& program, const QStringList& args,
                        const QPointer<QProgressDialog>& progress) {
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) loop.quit();
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    if (progress) {
        QObject::connect(progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        QObject::connect(progress, &QObject::destroyed, &loop, &QEventLoop::quit);
    }
    process.start(program, args);
    if (process.state() != QProcess::NotRunning) {
        limit.start(printSystemTimeLimit);
        loop.exec();
    }
    const bool running = process.state() != QProcess::NotRunning;
    if (running) {
        // Killed before it hands the job over, nothing is queued; a job it had queued already
        // is withdrawn by the caller.
        process.kill();
        process.waitForFinished(1000);
    }
    if (timedOut) return Outcome::TimedOut;
    return running ? Outcome::Stopped : Outcome::Finished;
}

// Withdraws a job that lp has queued already, as far as its answer names it.
void withdrawQueuedJob(QProcess& lp) {
    static const QRegularExpression requestId(u"request id is (\\S+)"_qs);
    const auto match = requestId.match(QString::fromLocal8Bit(lp.readAllStandardOutput()));
    if (!match.hasMatch()) return;
    QProcess cancel;
    runPrintCommand(cancel, QStringLiteral("cancel"), {match.captured(1)}, nullptr);
}

} // namespace

void setPrintSystemTimeLimit(std::chrono::milliseconds limit) {
    printSystemTimeLimit = limit;
}

QWidget* ownerWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isWindow() && w->isVisible()) return w;
    }
    return QApplication::activeModalWidget();
}

bool printDocument(const Document& doc, const TQRPrinterSettings& settings, QWidget* parent) {
    const QString printer = TPrinter::printerAt(settings.PrinterIndex).printerName();
    int first = 0, last = int(doc.pages.size()) - 1;
    if (settings.FirstPage > 0) first = settings.FirstPage - 1;
    if (settings.LastPage > 0) last = std::min(last, settings.LastPage - 1);
    if (first > last) return true;
    const int count = last - first + 1;

    // The pages go to a file first and are queued only when all are done, so Cancel can still
    // withdraw the job (the print system cannot take back a job it was handed).
    QTemporaryDir spool;
    if (!spool.isValid()) throw std::runtime_error("Cannot create a temporary folder for printing");
    const QString file = spool.filePath(QStringLiteral("report.pdf"));
    // Held by a guarded pointer: its owner may go while events are dispatched.
    QPointer<QProgressDialog> progress = newProgressWindow(parent, count);
    const auto closeProgress = qScopeGuard([&] { delete progress.data(); });
    showPage(progress, 1, count);
    progress->show();
    const auto goingOn = [&] { return progress && !progress->wasCanceled(); };
    {
        QPdfWriter writer(file);
        writer.setResolution(1200);
        writer.setTitle(doc.title);
        const bool done = renderDocument(doc, writer, first, last, [&](int page) {
            if (progress) showPage(progress, page - first + 1, count);
            QApplication::processEvents();
            return goingOn();
        });
        if (!done) return false;
    }
    if (progress) progress->setValue(count);
    QApplication::processEvents();
    if (!goingOn()) return false;

    const QStringList args = {QStringLiteral("-d"),
                              printer,
                              QStringLiteral("-n"),
                              QString::number(std::max(1, settings.Copies)),
                              QStringLiteral("-t"),
                              doc.title,
                              QStringLiteral("-o"),
                              QStringLiteral("media=") + QPageSize(doc.paper).key(),
                              QStringLiteral("-o"),
                              doc.orientation == QPageLayout::Landscape
                                  ? QStringLiteral("orientation-requested=4")
                                  : QStringLiteral("orientation-requested=3"),
                              QStringLiteral("-o"),
                              settings.Duplex ? QStringLiteral("sides=two-sided-long-edge")
                                              : QStringLiteral("sides=one-sided"),
                              QStringLiteral("--"),
                              file};
    QProcess lp;
    const Outcome outcome = runPrintCommand(lp, QStringLiteral("lp"), args, progress);
    const auto failed = [&](const QString& why) {
        return std::runtime_error(
            QStringLiteral("Printing on %1 failed: %2").arg(printer, why).toStdString());
    };
    if (outcome == Outcome::TimedOut) {
        withdrawQueuedJob(lp);
        throw failed(QStringLiteral("the print system did not answer within %1 s")
                         .arg(printSystemTimeLimit.count() / 1000.0));
    }
    // Cancel pressed as lp was ending still withdraws the job.
    if (outcome == Outcome::Stopped || (progress && progress->wasCanceled())) {
        withdrawQueuedJob(lp);
        return false;
    }
    if (lp.error() == QProcess::FailedToStart) throw failed(u"lp: "_qs + lp.errorString());
    // The print system's own message says why it refused the job.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        throw failed(why.isEmpty() ? QStringLiteral("lp ended with code %1").arg(lp.exitCode())
                                   : why);
    }
    return true;
}

} // namespace qr
