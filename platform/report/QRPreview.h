#pragma once
// The preview window ("Print Preview"): the report's pages with zoom, page navigation, printer
// set-up, print, saving to and loading from a report file, and close. Not modal.

#include <QWidget>
#include <memory>

#include "platform/report/QRDocument.h"
#include "platform/report/QuickRep.h"

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;

namespace qr {

class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    PreviewWindow(Document doc, const TQRPrinterSettings& settings, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    int pageCount() const { return int(doc_.pages.size()); }
    // 0-based, as shown.
    int currentPage() const;
    // The page view's scale: 1.0 shows the page at its own size.
    double zoomFactor() const;
    const Document& document() const { return doc_; }

    void zoomToFit();
    void zoomToWidth();
    void zoomTo100();
    void zoomIn();
    void zoomOut();
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void printerSetup();
    void print();
    void saveTo(const QString& path);
    void loadFrom(const QString& path);

private:
    QToolButton* addButton(const QString& text, const QString& name, void (PreviewWindow::*slot)());
    void save();
    void load();
    void showPage(int page);
    void showStatus();
    void setZoom(double factor);

    Document doc_;
    TQRPrinterSettings settings_;
    std::unique_ptr<QPrinter> printer_; // the page view's device; it paints the document
    QPrintPreviewWidget* view_;
    QLabel* status_;
};

// Opens the preview window and dispatches events until it is closed or the application ends.
void previewDocument(const Document& doc, const TQRPrinterSettings& settings, QWidget* parent);

} // namespace qr
