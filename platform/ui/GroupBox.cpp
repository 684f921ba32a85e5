#include "platform/ui/GroupBox.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"

#include <QPainter>

namespace {
constexpr int kCaptionLeft = 8;
} // namespace

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics metrics(font());
    const int textHeight = metrics.height();
    const int top = textHeight / 2 - 1;
    const int captionWidth =
        title().isEmpty() ? 0
                          : metrics.horizontalAdvance(title()) + (hasBoldOverhang(font()) ? 1 : 0);
    const QRect caption(kCaptionLeft, 0, captionWidth, textHeight);
    // The frame stops at the caption; what lies behind the box shows through there.
    p.setClipRegion(QRegion(rect()).subtracted(caption));
    // Etched: a highlight frame one pixel down and right of the shadow frame.
    p.setPen(clBtnHighlight());
    p.drawRect(1, top + 1, width() - 2, height() - top - 2);
    p.setPen(clBtnShadow());
    p.drawRect(0, top, width() - 2, height() - top - 2);
    if (title().isEmpty()) return;
    p.setClipping(false);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    drawUiText(p, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}
