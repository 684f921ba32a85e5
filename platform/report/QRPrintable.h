#pragma once
// The common part of the report's printable components (labels, memos): a box held in tenths of a
// millimetre, alignment, sizing and ground. Components are widgets only so that a form
// description can hold them; they are never shown.

#include <QColor>
#include <QRectF>
#include <QWidget>

#include "platform/report/QRDocument.h"

class TQuickRep;

class TQRPrintable : public QWidget {
    Q_OBJECT
    // The box as the form description stores it: "height left top width", tenths of a millimetre.
    Q_PROPERTY(QString SizeValues READ SizeValues WRITE setSizeValues)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool AutoStretch READ AutoStretch WRITE setAutoStretch)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    explicit TQRPrintable(QWidget* parent = nullptr);

    QString SizeValues() const;
    void setSizeValues(const QString& values);

    // Position and size in the report's units, relative to the band.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);

    // The box in millimetres, relative to the band.
    QRectF boxMM() const {
        return {native_.left() / 10, native_.top() / 10, native_.width() / 10,
                native_.height() / 10};
    }

    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment a) { alignment_ = a; }
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }
    bool AutoStretch() const { return autoStretch_; }
    void setAutoStretch(bool on) { autoStretch_ = on; }
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { wordWrap_ = on; }
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on) { transparent_ = on; }
    QColor Color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; }

    // The report this component prints in (the first TQuickRep among its ancestors).
    TQuickRep* report() const;

    // The texts this component prints, in millimetres relative to its band, and the height it
    // needs from its top (its box height unless it stretches).
    virtual qr::Page items() const = 0;
    virtual double neededHeightMM() const { return boxMM().height(); }

protected:
    qr::Item makeItem(const QRectF& boxMM, const QString& text) const;
    Qt::Alignment qtAlignment() const;
    // Called when the text or font changed, so auto-size can measure again; a stored size is
    // taken as it is.
    virtual void remeasure() {}
    void changeEvent(QEvent* event) override;

    QRectF native_; // tenths of a millimetre
    double toNative(double v) const;
    double fromNative(double v) const;

private:
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool autoStretch_ = false;
    bool wordWrap_ = true;
    bool transparent_ = false;
    QColor color_ = Qt::white;
};
