/*
 * Draws a row of framed text panels and turns a left press and release inside the bar into one
 * Click. The panels live in one vector, which the width and text setters resize. PanelRect works
 * out a panel's place from the stored widths when asked, and both painting and single-panel
 * repaints use it, so the two agree.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame3D.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const int kPanelGap = 2;   // between two panels
const int kTopBorder = 2;  // above the panels
const int kTextIndent = 2; // inside a panel's frame
} // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

QString TStatusBar::PanelWidths() const {
    QStringList parts;
    for (const Panel& panel : panels_) parts << QString::number(panel.width);
    return parts.join(QLatin1Char(','));
}

void TStatusBar::setPanelWidths(const QString& widths) {
    const QStringList parts = widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Panels that remain keep their text, while a shorter list drops the last panels together with
    // theirs. An entry that is not a number gives width 0.
    panels_.resize(parts.size());
    for (int i = 0; i < parts.size(); ++i) panels_[i].width = parts[i].trimmed().toInt();
    update();
}

QStringList TStatusBar::PanelTexts() const {
    QStringList texts;
    for (const Panel& panel : panels_) texts << panel.text;
    return texts;
}

void TStatusBar::setPanelTexts(const QStringList& texts) {
    // Only grows the bar: panels beyond the list keep their text, and added ones start 50 wide.
    if (panels_.size() < texts.size()) panels_.resize(texts.size());
    for (int i = 0; i < texts.size(); ++i) panels_[i].text = texts[i];
    update();
}

QColor TStatusBar::FontColor() const {
    return fontColorOf(this, QPalette::WindowText);
}

void TStatusBar::setFontColor(const QColor& color) {
    setFontColorOf(this, QPalette::WindowText, color);
}

QString TStatusBar::PanelText(int index) const {
    return index >= 0 && index < panels_.size() ? panels_[index].text : QString();
}

void TStatusBar::setPanelText(int index, const QString& text) {
    if (index < 0 || index >= panels_.size()) return;
    panels_[index].text = text;
    update(PanelRect(index));
}

QRect TStatusBar::PanelRect(int index) const {
    if (index < 0 || index >= panels_.size()) return {};
    int left = 0;
    for (int i = 0; i < index; ++i) left += panels_[i].width;
    int right = left + panels_[index].width - kPanelGap;
    // The last panel's own width is not used. With "645,50" in a bar 800 wide and 20 high, panel 1
    // runs from 645 to 799, or to 779 with the size grip.
    if (index == panels_.size() - 1) right = width() - 1 - (sizeGrip_ ? height() : 0);
    right = qMin(right, width() - 1);
    return QRect(QPoint(left, kTopBorder), QPoint(right, height() - 1));
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    for (int i = 0; i < panels_.size(); ++i) {
        const QRect r = PanelRect(i);
        // A narrow bar can end before a panel starts: at width 600, the panel at 645 has its right
        // edge at 599 and is skipped.
        if (r.width() <= 0) continue;
        QRect edge = r;
        frame3D(p, edge, clBtnShadow(), clBtnHighlight());
        p.setPen(palette().color(QPalette::WindowText));
        const QRect inner = r.adjusted(1 + kTextIndent, 1, -1, -1);
        p.setClipRect(inner);
        // Emulated bold is overstruck as on labels; a face with a real bold draws once.
        drawUiText(p, inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   panels_[i].text);
        p.setClipping(false);
    }
}

void TStatusBar::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is held clears the mark, so the left release that
    // follows is no click.
    pressed_ = event->button() == Qt::LeftButton;
}

void TStatusBar::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
    pressed_ = false;
    if (click) emit Click();
}
