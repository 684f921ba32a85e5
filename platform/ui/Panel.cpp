/*
 * Paints the panel from the outside in: outer bevel, border gap, inner bevel, then the caption in
 * what is left. The setters store a value and request a repaint, so several changes in a row can
 * share one paint.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Frame3D.h"

#include <QPainter>

TPanel::TPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus); // reachable by setFocus() only, never by Tab
}

void TPanel::setBevelOuter(TPanelBevel b) {
    outer_ = b;
    update();
}
void TPanel::setBevelInner(TPanelBevel b) {
    inner_ = b;
    update();
}
void TPanel::setBevelWidth(int w) {
    // A bevel is at least 1 pixel wide; bvNone is the way to have none.
    bevelWidth_ = qMax(1, w);
    update();
}
void TPanel::setBorderWidth(int w) {
    borderWidth_ = qMax(0, w);
    update();
}
void TPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    auto bevel = [&](TPanelBevel b) {
        if (b == bvNone) return;
        if (b == bvSpace) {
            r.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
            return;
        }
        const bool raised = b == bvRaised;
        frame3D(p, r, raised ? clBtnHighlight() : clBtnShadow(),
                raised ? clBtnShadow() : clBtnHighlight(), bevelWidth_);
    };
    bevel(outer_);
    // The lambda works on r by reference, so the order of these steps sets the layout. With a 100
    // by 40 panel, outer bvSpace, bevel width 2, border 3 and no inner bevel, the caption gets 90
    // by 30.
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    bevel(inner_);
    if (!caption_.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}
