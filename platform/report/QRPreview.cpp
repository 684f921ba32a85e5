#include "platform/report/QRPreview.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "platform/report/QRPrint.h"
#include "platform/ui/Application.h"
#include "platform/ui/PrintDialog.h"

namespace qr {

namespace {
// Screen pixels per millimetre at zoom 1.0 (the page at its own size on a 96 dpi screen).
constexpr double kScreenPxPerMM = 96 / 25.4;
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
constexpr int kMarginPx = 10; // grey border around the page
const QString kFileFilter = QStringLiteral("Report files (*.qrp);;All files (*)");
} // namespace

// The current page drawn at the current zoom.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    void setPage(const Page* page, QSizeF pageMM, double pxPerMM) {
        page_ = page;
        pageMM_ = pageMM;
        pxPerMM_ = pxPerMM;
        setFixedSize(QSize(int(pageMM.width() * pxPerMM) + 2 * kMarginPx,
                           int(pageMM.height() * pxPerMM) + 2 * kMarginPx));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::gray);
        const QRectF paper(kMarginPx, kMarginPx, pageMM_.width() * pxPerMM_,
                           pageMM_.height() * pxPerMM_);
        p.fillRect(paper, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(paper);
        if (!page_) return;
        p.translate(kMarginPx, kMarginPx);
        p.setRenderHint(QPainter::TextAntialiasing);
        paintPage(p, *page_, pxPerMM_);
    }

private:
    const Page* page_ = nullptr;
    QSizeF pageMM_;
    double pxPerMM_ = kScreenPxPerMM;
};

PreviewWindow::PreviewWindow(Document doc, const TQRPrinterSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), doc_(std::move(doc)), settings_(settings) {
    setWindowTitle(QStringLiteral("Print Preview"));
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

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);
    scroll_->viewport()->installEventFilter(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(status_);

    resize(800, 900);
    showPage(0);
}

QToolButton* PreviewWindow::addButton(const QString& text, const QString& name,
                                      void (PreviewWindow::*slot)()) {
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setObjectName(name);
    connect(b, &QToolButton::clicked, this, [this, slot] { guard([&] { (this->*slot)(); }); });
    return b;
}

void PreviewWindow::showPage(int page) {
    page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
    status_->setText(
        QStringLiteral("Page %1 of %2").arg(pageCount() ? page_ + 1 : 0).arg(pageCount()));
    applyZoom();
}

void PreviewWindow::applyZoom() {
    const QSize room = scroll_->viewport()->size() - QSize(2 * kMarginPx, 2 * kMarginPx);
    const QSizeF pagePx = doc_.pageMM * kScreenPxPerMM;
    if (mode_ == ZoomMode::WholePage && pagePx.width() > 0 && pagePx.height() > 0) {
        zoom_ = std::min(room.width() / pagePx.width(), room.height() / pagePx.height());
    } else if (mode_ == ZoomMode::PageWidth && pagePx.width() > 0) {
        zoom_ = (room.width() - scroll_->verticalScrollBar()->sizeHint().width()) / pagePx.width();
    }
    zoom_ = std::clamp(zoom_, kMinZoom, kMaxZoom);
    view_->setPage(pageCount() ? &doc_.pages.at(page_) : nullptr, doc_.pageMM,
                   zoom_ * kScreenPxPerMM);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize &&
        mode_ != ZoomMode::Fixed) {
        applyZoom();
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewWindow::zoomToFit() {
    mode_ = ZoomMode::WholePage;
    applyZoom();
}
void PreviewWindow::zoomToWidth() {
    mode_ = ZoomMode::PageWidth;
    applyZoom();
}
void PreviewWindow::zoomTo100() {
    mode_ = ZoomMode::Fixed;
    zoom_ = 1.0;
    applyZoom();
}
void PreviewWindow::zoomIn() {
    mode_ = ZoomMode::Fixed;
    zoom_ *= kZoomStep;
    applyZoom();
}
void PreviewWindow::zoomOut() {
    mode_ = ZoomMode::Fixed;
    zoom_ /= kZoomStep;
    applyZoom();
}
void PreviewWindow::firstPage() {
    showPage(0);
}
void PreviewWindow::previousPage() {
    showPage(page_ - 1);
}
void PreviewWindow::nextPage() {
    showPage(page_ + 1);
}
void PreviewWindow::lastPage() {
    showPage(pageCount() - 1);
}

void PreviewWindow::printerSetup() {
    // The preview's own choice of printer and copies, for its Print button.
    ExecutePrintDialog(settings_.PrinterIndex, settings_.Copies, this);
}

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
    doc_ = loadDocument(f, path);
    showPage(0);
}

void PreviewWindow::save() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save report"), QString(), kFileFilter);
    if (!path.isEmpty()) saveTo(path);
}

void PreviewWindow::load() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open report"), QString(), kFileFilter);
    if (!path.isEmpty()) loadFrom(path);
}

void previewDocument(const Document& doc, const TQRPrinterSettings& settings, QWidget* parent) {
    QPointer<PreviewWindow> window = new PreviewWindow(doc, settings, parent);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    delete window.data();
}

} // namespace qr
