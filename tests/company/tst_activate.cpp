// Bringing a window to the front: through an EWMH window manager when one runs, else by raising
// the window and focusing it; never harmful for windows that are unmapped or gone.
#include "platform/desktop/Activate.h"

#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The test's own connection, with a few top-level windows of its own.
class X {
public:
    X() : display(XOpenDisplay(nullptr)), root(display ? DefaultRootWindow(display) : None) {}
    ~X() {
        if (display) XCloseDisplay(display);
    }

    Window window(bool mapped) {
        const Window w = XCreateSimpleWindow(display, root, 10, 10, 60, 40, 0, 0, 0);
        XSelectInput(display, w, StructureNotifyMask | FocusChangeMask);
        if (mapped) {
            XMapWindow(display, w);
            for (XEvent e;;) {
                XWindowEvent(display, w, StructureNotifyMask, &e);
                if (e.type == MapNotify) break;
            }
        }
        XSync(display, False);
        return w;
    }

    Atom atom(const char* name) { return XInternAtom(display, name, False); }

    void setWindowProperty(Window on, const char* name, Window value) {
        XChangeProperty(display, on, atom(name), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&value), 1);
    }

    // Makes the root look like one managed by an EWMH window manager whose check window is
    // `check` (which may be gone, as when a window manager has quit).
    void pretendManager(Window check, bool checkNamesItself) {
        setWindowProperty(root, "_NET_SUPPORTING_WM_CHECK", check);
        if (checkNamesItself) setWindowProperty(check, "_NET_SUPPORTING_WM_CHECK", check);
        Atom supported[] = {atom("_NET_WM_NAME"), atom("_NET_ACTIVE_WINDOW")};
        XChangeProperty(display, root, atom("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(supported), 2);
        XSync(display, False);
    }

    void forgetManager() {
        XDeleteProperty(display, root, atom("_NET_SUPPORTING_WM_CHECK"));
        XDeleteProperty(display, root, atom("_NET_SUPPORTED"));
        XSync(display, False);
    }

    Window focus() {
        Window w = None;
        int revert = 0;
        XGetInputFocus(display, &w, &revert);
        return w;
    }

    int mapState(Window w) {
        XWindowAttributes a;
        XGetWindowAttributes(display, w, &a);
        return a.map_state;
    }

    Display* display;
    Window root;
};

} // namespace

class TestActivate : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY2(x.display, "no X display");
        x.forgetManager();
    }

    void withoutManagerTheWindowGetsTheFocus() {
        const Window a = x.window(true);
        const Window b = x.window(true);
        QVERIFY(SetForegroundWindow(a));
        QCOMPARE(x.focus(), a);
        QVERIFY(SetForegroundWindow(b));
        QCOMPARE(x.focus(), b);
    }

    void leftoverManagerPropertiesAreIgnored_data() {
        QTest::addColumn<bool>("checkWindowGone");
        QTest::newRow("check window destroyed") << true;
        QTest::newRow("check window not naming itself") << false;
    }

    void leftoverManagerPropertiesAreIgnored() {
        QFETCH(bool, checkWindowGone);
        const Window check = x.window(false);
        x.pretendManager(check, false);
        if (checkWindowGone) {
            XDestroyWindow(x.display, check);
            XSync(x.display, False);
        }
        const Window target = x.window(true);
        QVERIFY(SetForegroundWindow(target));
        QCOMPARE(x.focus(), target);
    }

    void unmappedWindowIsNeitherMappedNorFocused() {
        const Window focused = x.window(true);
        QVERIFY(SetForegroundWindow(focused));
        const Window hidden = x.window(false);
        SetForegroundWindow(hidden);
        QCOMPARE(x.mapState(hidden), IsUnmapped);
        QCOMPARE(x.focus(), focused);
    }

    void missingWindowFailsQuietly() {
        const Window gone = x.window(true);
        XDestroyWindow(x.display, gone);
        XSync(x.display, False);
        QVERIFY(!SetForegroundWindow(gone));
        QVERIFY(!SetForegroundWindow(0));
    }

    // With a window manager the request goes to it as a client message on the root, and nothing
    // is done to the window behind its back.
    void managerIsAskedToActivate() {
        const Window check = x.window(false);
        x.pretendManager(check, true);
        const Window target = x.window(true);
        const Window focusBefore = x.focus();
        // Stand in as the window manager, which receives what is sent with redirection.
        XSelectInput(x.display, x.root, SubstructureRedirectMask);
        XSync(x.display, False);

        QVERIFY(SetForegroundWindow(target));
        XEvent event;
        bool received = false;
        for (int i = 0; i < 100 && !received; ++i) {
            while (XCheckTypedEvent(x.display, ClientMessage, &event)) {
                received = event.xclient.message_type == x.atom("_NET_ACTIVE_WINDOW");
                if (received) break;
            }
            if (!received) QTest::qSleep(10);
        }
        XSelectInput(x.display, x.root, NoEventMask);
        XSync(x.display, False);

        QVERIFY(received);
        QCOMPARE(event.xclient.window, target);
        QCOMPARE(event.xclient.format, 32);
        QCOMPARE(event.xclient.data.l[0], 2L); // on the user's behalf
        QCOMPARE(x.focus(), focusBefore);
    }

private:
    X x;
};

QTEST_APPLESS_MAIN(TestActivate)
#include "tst_activate.moc"
