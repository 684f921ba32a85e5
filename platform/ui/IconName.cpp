/*
 * Puts one stored icon name on the program's top-level windows, through Qt and directly through
 * Xlib. SetApplicationIconName stores the text and updates the visible windows; the event filter
 * it installs applies the stored text to windows shown later.
 */
#include "platform/ui/IconName.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

QString& iconName() {
    static QString text;
    return text;
}

// Qt writes only _NET_WM_ICON_NAME; desktops that read the older WM_ICON_NAME get it here.
void setXIconName(QWidget* window, const QString& text) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The test for a created window comes before winId(), which would otherwise create the native
    // window as a side effect.
    if (!x11 || !window->testAttribute(Qt::WA_WState_Created)) return;
    QByteArray utf8 = text.toUtf8();
    char* list[] = {utf8.data()};
    XTextProperty prop{};
    // Negative results are errors. A positive one counts characters that could not be converted,
    // and the property is still usable.
    if (Xutf8TextListToTextProperty(x11->display(), list, 1, XStdICCTextStyle, &prop) < Success)
        return;
    XSetWMIconName(x11->display(), Window(window->winId()), &prop);
    XFree(prop.value);
    XFlush(x11->display());
}

void apply(QWidget* window) {
    if (window->windowIconText() != iconName()) window->setWindowIconText(iconName());
    setXIconName(window, iconName());
}

// Names each top-level window as it is shown, when its native window exists.
class IconNameFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) apply(w);
        }
        return false;
    }
};

} // namespace

void SetApplicationIconName(const QString& text) {
    iconName() = text;
    if (!qApp) return;
    // Reached only once qApp exists, so an earlier call stores the text and leaves the installing
    // to a later one.
    static IconNameFilter* filter = [] {
        auto* f = new IconNameFilter(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    Q_UNUSED(filter);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) apply(w);
}
