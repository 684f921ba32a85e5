/*
 * Shows a laid-out document in a window and lets the user page, zoom, print, save it or replace it
 * with one from a file. The page view holds no report data: whenever it is refreshed it asks for a
 * paint, and the document is rendered anew onto the view's printer. A changed document therefore
 * needs updatePreview() before any page is selected. Page numbers are 0-based here and 1-based in
 * the view. previewDocument() wraps the window in a local event loop and returns once it is gone.
 */
#include "platform/report/QRPreview.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "platform/report/QRPrint.h"
#include "platform/ui/Application.h"
#include "platform/ui/PrintDialog.h"

namespace qr {

namespace {
// Zooming in and then out returns to the same scale unless a limit cut in: 7.0 zoomed in would be
// 8.75 and becomes 8.0.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
const QString kFileFilter = QStringLiteral("Report files (*.qrp);;All files (*)");
} // namespace

PreviewWindow::PreviewWindow(Document doc, const TQRPrinterSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), doc_(std::move(doc)), settings_(settings),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setWindowTitle(QStringLiteral("Print Preview"));
    // Closing destroys the window, which is what ends the loop in previewDocument(). It must
    // therefore be created with new, never on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(bar);
    const auto add = [&](const QString& text, const char* name, void (PreviewWindow::*slot)()) {
        barLayout->addWidget(addButton(text, QString::fromLatin1(name), slot));
    };
    add(QStringLiteral("Whole page"), "zoomFit", &PreviewWindow::zoomToFit);
    add(QStringLiteral("Page width"), "zoomWidth", &PreviewWindow::zoomToWidth);
    add(QStringLiteral("100 %"), "zoom100", &PreviewWindow::zoomTo100);
    add(QStringLiteral("Zoom in"), "zoomIn", &PreviewWindow::zoomIn);
    add(QStringLiteral("Zoom out"), "zoomOut", &PreviewWindow::zoomOut);
    add(QStringLiteral("First"), "firstPage", &PreviewWindow::firstPage);
    add(QStringLiteral("Previous"), "previousPage", &PreviewWindow::previousPage);
    add(QStringLiteral("Next"), "nextPage", &PreviewWindow::nextPage);
    add(QStringLiteral("Last"), "lastPage", &PreviewWindow::lastPage);
    add(QStringLiteral("Printer setup"), "printerSetup", &PreviewWindow::printerSetup);
    add(QStringLiteral("Print"), "print", &PreviewWindow::print);
    add(QStringLiteral("Save"), "save", &PreviewWindow::save);
    add(QStringLiteral("Open"), "load", &PreviewWindow::load);
    barLayout->addStretch();
    auto* close = new QToolButton(bar);
    close->setText(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    barLayout->addWidget(close);

    // The pages are painted by the document itself; the preview never prints, so its device
    // is a PDF one and no print system is asked.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    view_->setObjectName(QStringLiteral("pages"));
    view_->setViewMode(QPrintPreviewWidget::SinglePageView);
    view_->fitInView();
    // Emitted on each refresh of the view; all pages are rendered from doc_ as it is at that
    // moment.
    connect(view_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { guard([&] { renderDocument(doc_, *printer); }); });
    // showStatus() writes to status_, so the label has to exist before the view first reports a
    // change; updatePreview() is called only after it is created.
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::showStatus);
    layout->addWidget(view_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(status_);

    resize(800, 900);
    // This order matters: the refresh produces the pages, and only then is there a page for
    // showPage() to select.
    view_->updatePreview();
    showPage(0);
}

PreviewWindow::~PreviewWindow() = default;

// Exceptions must not leave a slot into Qt's event loop, and saving, loading and printing can
// throw, so the slot is run inside guard().
QToolButton* PreviewWindow::addButton(const QString& text, const QString& name,
                                      void (PreviewWindow::*slot)()) {
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setObjectName(name);
    connect(b, &QToolButton::clicked, this, [this, slot] { guard([&] { (this->*slot)(); }); });
    return b;
}

// The view counts from 1. An empty document gives 0, the same as the first page, so callers that
// must tell them apart check pageCount().
int PreviewWindow::currentPage() const {
    return pageCount() ? view_->currentPage() - 1 : 0;
}

double PreviewWindow::zoomFactor() const {
    return view_->zoomFactor();
}

// Takes any index and clamps it, so the navigation slots need no checks of their own: in a 5-page
// document, -1 shows page 0 and 5 shows page 4. With no pages the view is left alone, as the
// clamp's range would be invalid.
void PreviewWindow::showPage(int page) {
    if (pageCount()) view_->setCurrentPage(std::clamp(page, 0, pageCount() - 1) + 1);
    showStatus();
}

// An empty document reads "Page 0 of 0".
void PreviewWindow::showStatus() {
    status_->setText(
        QStringLiteral("Page %1 of %2").arg(pageCount() ? currentPage() + 1 : 0).arg(pageCount()));
}

void PreviewWindow::setZoom(double factor) {
    view_->setZoomFactor(std::clamp(factor, kMinZoom, kMaxZoom));
}

void PreviewWindow::zoomToFit() {
    view_->fitInView();
}
void PreviewWindow::zoomToWidth() {
    view_->fitToWidth();
}
void PreviewWindow::zoomTo100() {
    setZoom(1.0);
}
void PreviewWindow::zoomIn() {
    setZoom(view_->zoomFactor() * kZoomStep);
}
void PreviewWindow::zoomOut() {
    setZoom(view_->zoomFactor() / kZoomStep);
}
void PreviewWindow::firstPage() {
    showPage(0);
}
void PreviewWindow::previousPage() {
    showPage(currentPage() - 1);
}
void PreviewWindow::nextPage() {
    showPage(currentPage() + 1);
}
void PreviewWindow::lastPage() {
    showPage(pageCount() - 1);
}

void PreviewWindow::printerSetup() {
    // The preview's own choice of printer and copies, for its Print button.
    ExecutePrintDialog(settings_.PrinterIndex, settings_.Copies, this);
}

// A cancelled print returns false and needs no message, so the result is dropped; real failures
// arrive as exceptions.
void PreviewWindow::print() {
    printDocument(doc_, settings_, this);
}

void PreviewWindow::saveTo(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()).toStdString());
    }
    saveDocument(doc_, f);
    // Writes are buffered, so a full disk may show up only at the flush; saveDocument() returns
    // nothing, which leaves the file's own error state to be checked here.
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()).toStdString());
    }
}

void PreviewWindow::loadFrom(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(
            QStringLiteral("Cannot open %1: %2").arg(path, f.errorString()).toStdString());
    }
    // If loading throws, the assignment is never reached and the window goes on showing the
    // previous document.
    doc_ = loadDocument(f, path);
    view_->updatePreview();
    showPage(0);
}

void PreviewWindow::save() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save report"), QString(), kFileFilter);
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) saveTo(path);
}

void PreviewWindow::load() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open report"), QString(), kFileFilter);
    if (!path.isEmpty()) loadFrom(path);
}

void previewDocument(const Document& doc, const TQRPrinterSettings& settings, QWidget* parent) {
    // The window can be destroyed by closing it or along with its parent, and the guarded pointer
    // turns null in either case.
    QPointer<PreviewWindow> window = new PreviewWindow(doc, settings, parent);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    // Does nothing after a normal close, since the pointer is null by then. When the application
    // is quitting, the window still exists and is deleted here.
    delete window.data();
}

} // namespace qr
