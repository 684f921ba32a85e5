#include "platform/ui/Forms.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

static const char* const kModalResult = "ModalResult";

void centerOnScreen(QWidget* window) {
    QWidget* parent = window->parentWidget();
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        window->move(screen->geometry().center() - window->rect().center());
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
    SetModalResult(dialog, mrNone);
    const int result = dialog->exec();
    const int set = ModalResult(dialog);
    if (set != mrNone) return set;
    return result > 0 ? result : mrCancel;
}

void SetWindowClassName(QWidget* widget, const char* cls) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !widget || !cls) return;
    const WId id = widget->window()->winId();
    std::string name = cls;
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(x11->display(), Window(id), &hint);
    XFlush(x11->display());
}
