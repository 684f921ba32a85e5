#pragma once
// A report band: a strip of the page holding labels and memos, as wide as the printable area.
// It grows downwards when a stretching memo needs more height than the band has.

#include <QColor>
#include <QWidget>

#include "platform/report/QRDocument.h"

class TQuickRep;

class TQRBand : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TQRBandType BandType READ BandType WRITE setBandType)
    // The size as the form description stores it: "height width", tenths of a millimetre.
    Q_PROPERTY(QString SizeValues READ SizeValues WRITE setSizeValues)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    enum TQRBandType { rbTitle, rbDetail };
    Q_ENUM(TQRBandType)

    explicit TQRBand(QWidget* parent = nullptr);

    TQRBandType BandType() const { return bandType_; }
    void setBandType(TQRBandType t) { bandType_ = t; }
    QString SizeValues() const;
    void setSizeValues(const QString& values);
    QColor Color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; }

    // Height and width in the report's units.
    double Height() const;
    double Width() const;
    void setHeight(double v);

    double heightMM() const { return nativeHeight_ / 10; }
    double widthMM() const { return nativeWidth_ / 10; }

    // The band's texts relative to its top-left corner, in its components' stacking order (later
    // ones paint over earlier ones), and the height it prints with (grown for stretching memos).
    qr::Page items() const;
    double printHeightMM() const;

private:
    TQuickRep* report() const;
    TQRBandType bandType_ = rbDetail;
    double nativeHeight_ = 0;
    double nativeWidth_ = 0;
    QColor color_ = Qt::white;
};
