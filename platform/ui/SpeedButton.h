#pragma once
// A speed button: never takes the focus, raised unless Flat, glyph and caption laid out
// together; pressed by a click or by its "&" accelerator.

#include "platform/ui/GlyphButton.h"

class TSpeedButton : public TGlyphButton {
    Q_OBJECT
    Q_PROPERTY(bool Flat READ Flat WRITE setFlat)
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    bool Flat() const { return flat_; }
    void setFlat(bool flat);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool flat_ = false;
    bool hovered_ = false;
};
