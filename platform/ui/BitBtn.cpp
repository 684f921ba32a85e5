#include "platform/ui/BitBtn.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Glyphs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QKeyEvent>

TBitBtn::TBitBtn(QWidget* parent) : TGlyphButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Connected first, so it runs before any handler the form wires.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (modalResult_ != mrNone) SetModalResult(window(), modalResult_);
    });
}

void TBitBtn::setKind(TBitBtnKind kind) {
    kind_ = kind;
    switch (kind) {
    case bkOK:
        if (GlyphName().isEmpty()) setGlyphName(QStringLiteral("ok"));
        modalResult_ = mrOk;
        setDefault(true);
        break;
    case bkCancel:
        if (GlyphName().isEmpty()) setGlyphName(QStringLiteral("cancel"));
        modalResult_ = mrCancel;
        setCancel(true);
        break;
    default:
        break;
    }
}

void TBitBtn::setCancel(bool on) {
    cancel_ = on;
}

// Esc that no control took reaches the window: the cancel button presses.
bool TBitBtn::eventFilter(QObject* watched, QEvent* e) {
    if (watched == escapeWindow_ && e->type() == QEvent::KeyPress && cancel_ && isVisible() &&
        isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            click();
            return true;
        }
    }
    return TGlyphButton::eventFilter(watched, e);
}

bool TBitBtn::event(QEvent* e) {
    if (e->type() == QEvent::Polish) {
        // By the first show the form has wired its handlers: closing goes after them.
        if (!wiredAfterHandlers_) {
            wiredAfterHandlers_ = true;
            connect(this, &QAbstractButton::clicked, this, [this] {
                if (modalResult_ == mrNone) return;
                if (auto* dialog = qobject_cast<QDialog*>(window())) CloseIfModalResult(dialog);
            });
        }
        if (!escapeWindow_) {
            escapeWindow_ = window();
            if (escapeWindow_ != this) escapeWindow_->installEventFilter(this);
        }
    }
    return TGlyphButton::event(e);
}

// A focused bitmap button takes Enter itself, whether or not it is the default button; Qt would
// pass it on to the window's default button. autoDefault stays off, as Qt would then make the
// first button of a window without a default button its default.
void TBitBtn::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    TGlyphButton::keyPressEvent(e);
}

// While another bitmap button of the window has the focus, that one takes Enter and the default
// button gives up its frame.
static bool anotherButtonFocused(const TBitBtn* button) {
    const QWidget* focused = QApplication::focusWidget();
    return focused && focused != button && focused->window() == button->window() &&
           qobject_cast<const TBitBtn*>(focused);
}

void TBitBtn::focusInEvent(QFocusEvent* e) {
    TGlyphButton::focusInEvent(e);
    updateDefaultButtons();
}

void TBitBtn::focusOutEvent(QFocusEvent* e) {
    TGlyphButton::focusOutEvent(e);
    updateDefaultButtons();
}

void TBitBtn::updateDefaultButtons() {
    for (TBitBtn* b : window()->findChildren<TBitBtn*>()) {
        if (b->isDefault()) b->update();
    }
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));
    const bool down = isDown();
    const bool framed = hasFocus() || (isDefault() && !anotherButtonFocused(this));
    if (framed) {
        p.setPen(clWindowFrame());
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (down && framed) {
        p.setPen(clBtnShadow());
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        drawButtonFrame(p, r, down);
    }
    const QRect content = down ? rect().translated(1, 1) : rect();
    paintContent(p, content);
    if (hasFocus()) {
        QPen pen(clWindowFrame(), 1, Qt::DotLine);
        p.setPen(pen);
        p.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}
