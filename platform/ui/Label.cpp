/*
 * Keeps a label as large as its text and paints the text itself when the font has the bold
 * overhang, leaving other cases to QLabel. New text, font changes, polishing and setAutoSize all
 * lead to adjust(), which resizes to what autoSizeFor() measures.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"

#include <QEvent>
#include <QPainter>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

void TLabel::setAutoSize(bool on) {
    autoSize_ = on;
    adjust();
}

QColor TLabel::FontColor() const {
    return fontColorOf(this, QPalette::WindowText);
}

void TLabel::setFontColor(const QColor& color) {
    setFontColorOf(this, QPalette::WindowText, color);
}

// Empty text splits into one empty line, so the size is 0 by one line height; a trailing newline
// adds a further line.
QSize TLabel::autoSizeFor() const {
    const QFontMetrics fm(font());
    const QStringList lines = text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) width = qMax(width, fm.horizontalAdvance(line));
    if (hasBoldOverhang(font()) && width > 0) width += 1;
    return QSize(width, fm.height() * int(lines.size()));
}

void TLabel::setText(const QString& text) {
    QLabel::setText(text);
    adjust();
}

void TLabel::adjust() {
    // Wrapped labels keep their size, because autoSizeFor() breaks lines only at newlines.
    if (autoSize_ && !wordWrap()) resize(autoSizeFor());
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) adjust();
}

bool TLabel::event(QEvent* event) {
    const bool result = QLabel::event(event);
    // Measured after the base class has handled polishing, which can change the font.
    if (event->type() == QEvent::Polish) adjust();
    return result;
}

void TLabel::paintEvent(QPaintEvent* event) {
    if (!hasBoldOverhang(font()) || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    int flags = int(alignment());
    if (wordWrap()) flags |= Qt::TextWordWrap;
    drawUiText(p, contentsRect(), flags, text());
}
