#include "platform/ui/DBEdit.h"

#include "platform/ui/TypedText.h"

#include <QKeyEvent>
#include <QPainter>

TDBEdit::TDBEdit(QWidget* parent)
    : QLineEdit(parent), link_(new TFieldDataLink(this, [this] { refresh(); })) {
    setReadOnly(true);
}

void TDBEdit::setCharCase(TEditCharCase charCase) {
    charCase_ = charCase;
    refresh();
}

void TDBEdit::setCtl3D(bool on) {
    ctl3D_ = on;
    setFrame(on);
    setTextMargins(on ? QMargins() : QMargins(1, 1, 1, 1));
    update();
}

void TDBEdit::refresh() {
    QString text;
    try {
        if (const TField* f = link_->field()) text = f->DisplayText();
    } catch (const std::exception& e) {
        ReportDataError(e);
    }
    if (charCase_ == ecUpperCase)
        text = text.toUpper();
    else if (charCase_ == ecLowerCase)
        text = text.toLower();
    // One line: a line break in the value shows as nothing, as a single-line edit does.
    text.remove(u'\r');
    text.replace(u'\n', QString());
    setText(text);
    setCursorPosition(0);
}

bool TDBEdit::event(QEvent* e) {
    // Typed letters belong to the edit even though they change nothing, so they do not
    // trigger the window's single-letter shortcuts.
    return claimTypedShortcut(e) || QLineEdit::event(e);
}

void TDBEdit::keyPressEvent(QKeyEvent* e) {
    QLineEdit::keyPressEvent(e);
    if (isTypedText(e)) e->accept();
}

void TDBEdit::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    if (ctl3D_) return;
    QPainter p(this);
    // The window-frame colour, whatever text colour the edit inherits from its parent.
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
