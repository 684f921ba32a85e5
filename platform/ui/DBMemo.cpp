#include "platform/ui/DBMemo.h"

#include "platform/ui/TypedText.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <climits>

namespace {

// Memo text from the file ends lines with CR LF (or a lone CR); the editor wants LF.
QString normalizedBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

TDBMemo::TDBMemo(QWidget* parent)
    : QPlainTextEdit(parent), link_(new TFieldDataLink(this, [this] { refresh(); })) {
    setReadOnly(true);
    // Read-only, but still navigable with the keyboard, and Tab moves on to the next control.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setScrollBars(ssNone);
    setWordWrap(true);
}

void TDBMemo::setScrollBars(TScrollStyle style) {
    scrollBars_ = style;
    const bool h = style == ssHorizontal || style == ssBoth;
    const bool v = style == ssVertical || style == ssBoth;
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TDBMemo::setWordWrap(bool on) {
    wordWrap_ = on;
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TDBMemo::setCtl3D(bool on) {
    ctl3D_ = on;
    setFrameStyle(on ? (QFrame::StyledPanel | QFrame::Sunken) : (QFrame::Box | QFrame::Plain));
    if (!on) setLineWidth(1);
}

void TDBMemo::refresh() {
    QString text;
    try {
        if (const TField* f = link_->field()) text = f->IsBlob() ? f->AsString() : f->DisplayText();
    } catch (const std::exception& e) {
        ReportDataError(e);
    }
    setPlainText(normalizedBreaks(text));
}

qreal TDBMemo::wrapWidth() const {
    // The plain-text layout wraps at the viewport's width less the document margins; the
    // viewport is the contents rectangle less a vertical scroll bar when one is shown.
    QRect area = contentsRect();
    if (scrollBars_ == ssVertical || scrollBars_ == ssBoth)
        area.setWidth(area.width() - verticalScrollBar()->sizeHint().width());
    // Like the layout, a memo with no width at all does not wrap.
    const qreal width = area.width() > 0 ? area.width() : qreal(INT_MAX);
    return width - 2 * document()->documentMargin();
}

QStringList TDBMemo::Lines() const {
    QString text = toPlainText();
    QStringList lines;
    if (text.isEmpty()) return lines;
    if (text.endsWith(u'\n')) text.chop(1);
    const QStringList paragraphs = text.split(u'\n');
    if (!wordWrap_) return paragraphs;

    const qreal width = wrapWidth();
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, document()->defaultFont());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

bool TDBMemo::event(QEvent* e) {
    return claimTypedShortcut(e) || QPlainTextEdit::event(e);
}

void TDBMemo::keyPressEvent(QKeyEvent* e) {
    QPlainTextEdit::keyPressEvent(e);
    if (isTypedText(e)) e->accept();
}
