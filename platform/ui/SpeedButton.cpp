#include "platform/ui/SpeedButton.h"

#include "platform/ui/Colors.h"

#include <QPainter>

TSpeedButton::TSpeedButton(QWidget* parent) : TGlyphButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void TSpeedButton::setFlat(bool flat) {
    flat_ = flat;
    update();
}

void TSpeedButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    TGlyphButton::enterEvent(event);
}

void TSpeedButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    TGlyphButton::leaveEvent(event);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));
    const bool down = isDown() || isChecked();
    if (!flat_) {
        drawButtonFrame(p, r, down);
    } else if (isEnabled() && (hovered_ || down)) {
        p.setPen(down ? clBtnShadow() : clBtnHighlight());
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(down ? clBtnHighlight() : clBtnShadow());
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    const QRect content = down ? r.translated(1, 1) : r;
    paintContent(p, content);
}
