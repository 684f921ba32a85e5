#include "platform/report/QRPrint.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/report/QuickRep.h"
#include "platform/ui/Printer.h"

namespace qr {

namespace {

// The progress window: not modal, so the rest of the application stays usable.
class ProgressWindow : public QWidget {
public:
    explicit ProgressWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
        setWindowTitle(QStringLiteral("Printing progress"));
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(this);
        label_ = new QLabel(this);
        label_->setMinimumWidth(200);
        layout->addWidget(label_);
        cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
        layout->addWidget(cancel_, 0, Qt::AlignHCenter);
        connect(cancel_, &QPushButton::clicked, this, [this] { cancelled = true; });
    }

    void showPage(int page, int count) {
        label_->setText(QStringLiteral("Printing page %1 of %2").arg(page).arg(count));
    }

    bool cancelled = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        cancelled = true;
        QWidget::closeEvent(event);
    }

private:
    QLabel* label_;
    QPushButton* cancel_;
};

} // namespace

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

    // The pages go to a file first and are queued only when all are done, so Cancel can still
    // withdraw the job (the print system cannot take back a job it was handed).
    QTemporaryDir spool;
    if (!spool.isValid()) throw std::runtime_error("Cannot create a temporary folder for printing");
    const QString file = spool.filePath(QStringLiteral("report.pdf"));
    // Held by a guarded pointer: its owner may go while events are dispatched.
    QPointer<ProgressWindow> progress = new ProgressWindow(parent);
    const auto closeProgress = qScopeGuard([&] { delete progress.data(); });
    progress->showPage(1, last - first + 1);
    progress->show();
    {
        QPdfWriter writer(file);
        writer.setResolution(1200);
        writer.setTitle(doc.title);
        const bool done = renderDocument(doc, writer, first, last, [&](int page) {
            if (progress) progress->showPage(page - first + 1, last - first + 1);
            QApplication::processEvents();
            return progress && !progress->cancelled;
        });
        if (!done) return false;
    }
    QApplication::processEvents();
    if (!progress || progress->cancelled) return false;

    QStringList args = {QStringLiteral("-d"),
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
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit ||
        lp.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        throw std::runtime_error(QStringLiteral("Printing on %1 failed%2")
                                     .arg(printer, why.isEmpty() ? QString() : u": "_qs + why)
                                     .toStdString());
    }
    return true;
}

} // namespace qr
