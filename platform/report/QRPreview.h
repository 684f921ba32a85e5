#pragma once
// The preview window ("Print Preview"): the report's pages with zoom, page navigation, printer
// set-up, print, saving to and loading from a report file, and close. Not modal.

#include <QWidget>

#include "platform/report/QRDocument.h"
#include "platform/report/QuickRep.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace qr {

class PageView;

class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    PreviewWindow(Document doc, const TQRPrinterSettings& settings, QWidget* parent = nullptr);

    int pageCount() const { return int(doc_.pages.size()); }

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

protected:
    // Fitting zooms follow the size of the page area.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(const QString& text, const QString& name, void (PreviewWindow::*slot)());
    void save();
    void load();
    enum class ZoomMode { WholePage, PageWidth, Fixed };
    void showPage(int page);
    void applyZoom();

    Document doc_;
    TQRPrinterSettings settings_;
    int page_ = 0;
    double zoom_ = 1.0; // 1.0 is the page at its own size on a 96 dpi screen
    ZoomMode mode_ = ZoomMode::WholePage;
    QScrollArea* scroll_;
    PageView* view_;
    QLabel* status_;
};

// Opens the preview window and dispatches events until it is closed or the application ends.
void previewDocument(const Document& doc, const TQRPrinterSettings& settings, QWidget* parent);

} // namespace qr
