#include "platform/report/QRPrint.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPainter>
#include <QPrinter>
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

}  // namespace

QWidget* ownerWindowOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (w->isWindow() && w->isVisible()) return w;
  }
  return QApplication::activeModalWidget();
}

bool printDocument(const Document& doc, const TQRPrinterSettings& settings, QWidget* parent) {
  QPrinter printer(TPrinter::printerAt(settings.PrinterIndex), QPrinter::HighResolution);
  printer.setCopyCount(settings.Copies);
  printer.setDuplex(settings.Duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
  printer.setDocName(doc.title);
  printer.setPaperSource(QPrinter::Auto);
  int first = 0, last = int(doc.pages.size()) - 1;
  if (settings.FirstPage > 0) first = settings.FirstPage - 1;
  if (settings.LastPage > 0) last = std::min(last, settings.LastPage - 1);
  if (first > last) return true;
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(QPageSize(doc.paper), doc.orientation, QMarginsF()));

  // Held by a guarded pointer: its owner may go while events are dispatched.
  QPointer<ProgressWindow> progress = new ProgressWindow(parent);
  const auto closeProgress = qScopeGuard([&] { delete progress.data(); });
  progress->showPage(1, last - first + 1);
  progress->show();
  QApplication::processEvents();

  QPainter painter;
  if (!painter.begin(&printer)) {
    throw std::runtime_error(
        QStringLiteral("Printing on %1 failed").arg(printer.printerName()).toStdString());
  }
  const double pxPerMM = printer.logicalDpiX() / 25.4;
  for (int i = first; i <= last; ++i) {
    if (progress) progress->showPage(i - first + 1, last - first + 1);
    QApplication::processEvents();
    if (!progress || progress->cancelled) {
      printer.abort();
      return false;
    }
    if (i > first) printer.newPage();
    paintPage(painter, doc.pages.at(i), pxPerMM);
  }
  painter.end();
  return true;
}

}  // namespace qr
