#pragma once
// The report: a page (paper, orientation, margins, columns) holding bands, laid out in millimetres
// and printed or previewed. Lengths are held in tenths of a millimetre; the page and size
// properties read and write them in the report's Units.

#include <QWidget>

#include "platform/report/QRDocument.h"

class TQRBand;

// Printer choice and job options of one report.
struct TQRPrinterSettings {
    enum TQRBin { Auto };
    int PrinterIndex = -1; // position in the printer list; -1 is the system default printer
    int Copies = 1;
    bool Duplex = false;
    int FirstPage = 0; // 0 and 0: all pages
    int LastPage = 0;
    TQRBin OutputBin = Auto;
};

class TQuickRep : public QWidget {
    Q_OBJECT
    // "bottom length top width left right columnspace", tenths of a millimetre.
    Q_PROPERTY(QString PageValues READ PageValues WRITE setPageValues)
    Q_PROPERTY(TQRPaperSize PaperSize READ PaperSize WRITE setPaperSize)
    Q_PROPERTY(TQROrientation Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(int Columns READ Columns WRITE setColumns)
    Q_PROPERTY(TQRUnit Units READ Units WRITE setUnits)
    Q_PROPERTY(int Zoom READ Zoom WRITE setZoom)
    Q_PROPERTY(bool PrintIfEmpty READ PrintIfEmpty WRITE setPrintIfEmpty)
    Q_PROPERTY(TQROptions Options READ Options WRITE setOptions)
    Q_PROPERTY(QString ReportTitle READ ReportTitle WRITE setReportTitle)

public:
    enum TQRPaperSize { A4 };
    Q_ENUM(TQRPaperSize)
    enum TQROrientation { poPortrait, poLandscape };
    Q_ENUM(TQROrientation)
    // MM: millimetres; Native: the stored tenths of a millimetre.
    enum TQRUnit { MM, Native };
    Q_ENUM(TQRUnit)
    enum TQROption { FirstPageHeader = 1, LastPageFooter = 2 };
    Q_DECLARE_FLAGS(TQROptions, TQROption)
    Q_FLAG(TQROptions)

    explicit TQuickRep(QWidget* parent = nullptr);

    QString PageValues() const;
    void setPageValues(const QString& values);
    TQRPaperSize PaperSize() const { return paperSize_; }
    void setPaperSize(TQRPaperSize p) { paperSize_ = p; }
    TQROrientation Orientation() const { return orientation_; }
    void setOrientation(TQROrientation o) { orientation_ = o; }
    int Columns() const { return columns_; }
    void setColumns(int n) { columns_ = n < 1 ? 1 : n; }
    TQRUnit Units() const { return units_; }
    void setUnits(TQRUnit u) { units_ = u; }
    int Zoom() const { return zoom_; }
    void setZoom(int z) { zoom_ = z; }
    bool PrintIfEmpty() const { return printIfEmpty_; }
    void setPrintIfEmpty(bool on) { printIfEmpty_ = on; }
    TQROptions Options() const { return options_; }
    void setOptions(TQROptions o) { options_ = o; }
    QString ReportTitle() const { return reportTitle_; }
    void setReportTitle(const QString& t) { reportTitle_ = t; }

    // Page values in Units.
    double TopMargin() const { return fromNative(page_.top); }
    double BottomMargin() const { return fromNative(page_.bottom); }
    double LeftMargin() const { return fromNative(page_.left); }
    double RightMargin() const { return fromNative(page_.right); }
    double PageWidth() const { return fromNative(page_.width); }
    double PageLength() const { return fromNative(page_.length); }
    double ColumnSpace() const { return fromNative(page_.columnSpace); }
    void setTopMargin(double v) { page_.top = toNative(v); }
    void setBottomMargin(double v) { page_.bottom = toNative(v); }
    void setLeftMargin(double v) { page_.left = toNative(v); }
    void setRightMargin(double v) { page_.right = toNative(v); }

    TQRPrinterSettings& PrinterSettings() { return printerSettings_; }
    const TQRPrinterSettings& PrinterSettings() const { return printerSettings_; }

    // Conversions between Units and the stored tenths of a millimetre.
    double toNative(double v) const { return units_ == MM ? v * 10 : v; }
    double fromNative(double v) const { return units_ == MM ? v / 10 : v; }

    // Lays the bands out on pages: the title band first, then the detail band once (the report
    // has no data set, so it prints only when PrintIfEmpty is on).
    qr::Document Prepare() const;

    // Prints on the printer and copies of PrinterSettings with the progress window; returns when
    // printing has finished or was cancelled there (no error then).
    void Print();
    // Opens the preview window and returns when it has been closed (or the application ends).
    void Preview();

private:
    struct PageNative {
        double bottom = 100, length = 2970, top = 100, width = 2100, left = 100, right = 100,
               columnSpace = 0;
    };
    PageNative page_;
    TQRPaperSize paperSize_ = A4;
    TQROrientation orientation_ = poPortrait;
    int columns_ = 1;
    TQRUnit units_ = MM;
    int zoom_ = 100;
    bool printIfEmpty_ = true;
    TQROptions options_ = {FirstPageHeader, LastPageFooter};
    QString reportTitle_;
    TQRPrinterSettings printerSettings_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TQuickRep::TQROptions)
