/*
 * Paints a button whose frame and content position follow from its flat, hovered, enabled and down
 * or checked states. setFlat and the enter and leave events only record a state and ask for a
 * repaint; paintEvent turns the states into pixels.
 */
#include "platform/ui/SpeedButton.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Frame3D.h"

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
        // A flat button that is disabled gets no frame, even when checked. Swapping the two
        // colours turns the raised edge into a sunken one.
        QRect edge = r;
        frame3D(p, edge, down ? clBtnShadow() : clBtnHighlight(),
                down ? clBtnHighlight() : clBtnShadow());
    }
    const QRect content = down ? r.translated(1, 1) : r;
    paintContent(p, content);
}
