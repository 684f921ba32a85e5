#include "platform/ui/GroupBox.h"

#include "platform/ui/Colors.h"

#include <QPainter>

namespace {
constexpr int kCaptionLeft = 8;
} // namespace

TGroupBox::TGroupBox(QWidget* parent)
    : QGroupBox(parent)
{
}

void TGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFontMetrics metrics(font());
    const int textHeight = metrics.height();
    const int top = textHeight / 2 - 1;
    const QRect caption(kCaptionLeft, 0, title().isEmpty() ? 0 : metrics.horizontalAdvance(title()),
                        textHeight);
    // The frame stops at the caption; what lies behind the box shows through there.
    p.setClipRegion(QRegion(rect()).subtracted(caption));
    // Etched: a highlight frame one pixel down and right of the shadow frame.
    p.setPen(clBtnHighlight());
    p.drawRect(1, top + 1, width() - 2, height() - top - 2);
    p.setPen(clBtnShadow());
    p.drawRect(0, top, width() - 2, height() - top - 2);
    if (title().isEmpty())
        return;
    p.setClipping(false);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}
