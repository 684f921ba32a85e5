/*
 * Sets up forms and runs them modally. The modal result lives in a dynamic property of the form,
 * so any QWidget can carry one; ShowModal() clears it, lets the dialog run and reads it back.
 * Options that act at show or key time are carried out by an event filter that the form owns as
 * its child.
 */
#include "platform/ui/Forms.h"

#include "platform/ui/Application.h"

#include <QDialog>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
// Xlib's event-type macro would hide QEvent::KeyPress.
#undef KeyPress

#include <string>

static const char* const kModalResult = "ModalResult";

void centerOnScreen(QWidget* window) {
    QWidget* parent = window->parentWidget();
    // On a 1920 by 1080 screen at the origin, a 400 by 300 window moves to 959 - 199 = 760 and 539
    // - 149 = 390.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        window->move(screen->geometry().center() - window->rect().center());
}

namespace {

// Carries out a form's options at its show and key events.
class FormBehaviour : public QObject {
public:
    FormBehaviour(QWidget* form, unsigned options, std::function<void()> formShow)
        : QObject(form), form_(form), options_(options), formShow_(std::move(formShow)) {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != form_) return false;
        // Spontaneous shows come from the window system, such as a restore from minimised, and
        // must not move the form or run formShow again.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            if (options_ & foCentredOnShow) centerOnScreen(form_);
            if (formShow_) guard(formShow_);
        } else if (event->type() == QEvent::KeyPress && (options_ & foIgnoreEscape) &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Returning true stops the key before QDialog's own handler, which would reject the
            // dialog.
            event->accept();
            return true;
        }
        return false;
    }

private:
    QWidget* form_;
    unsigned options_;
    std::function<void()> formShow_;
};

} // namespace

void setupForm(QWidget* form, unsigned options, std::function<void()> formShow) {
    form->setFixedSize(form->size());
    if (options & foCentred) centerOnScreen(form);
    if ((options & (foCentredOnShow | foIgnoreEscape)) || formShow)
        new FormBehaviour(form, options, std::move(formShow));
}

void SetModalResult(QWidget* form, int result) {
    if (form) form->setProperty(kModalResult, result);
}

int ModalResult(const QWidget* form) {
    return form ? form->property(kModalResult).toInt() : 0;
}

void CloseIfModalResult(QDialog* dialog) {
    const int result = ModalResult(dialog);
    if (result != mrNone && dialog->isVisible()) dialog->done(result);
}

int ShowModal(QDialog* dialog) {
    // Without this reset, a dialog shown a second time would still carry the result of its
    // previous show.
    SetModalResult(dialog, mrNone);
    const int result = dialog->exec();
    const int set = ModalResult(dialog);
    if (set != mrNone) return set;
    // Rejecting a dialog gives 0, which becomes mrCancel; accepting gives 1, which equals mrOk.
    return result > 0 ? result : mrCancel;
}

void SetWindowClassName(QWidget* widget, const char* cls) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !widget || !cls) return;
    const WId id = widget->window()->winId();
    // XClassHint takes non-const pointers, so the name is copied into a writable string.
    std::string name = cls;
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(x11->display(), Window(id), &hint);
    XFlush(x11->display());
}
