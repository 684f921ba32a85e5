#include "platform/desktop/Activate.h"

#include "platform/desktop/XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <memory>

namespace {

// EWMH source indication for a request made on the user's behalf (as pagers and taskbars send it),
// which window managers honour without focus-stealing checks.
constexpr long kSourceUser = 2;

// Errors of our own requests (a window that went away, an unmapped window) are expected; Xlib's
// default handler would end the process. Set only while a request of ours is in flight.
bool g_requestFailed = false;
int recordError(Display*, XErrorEvent*) {
    g_requestFailed = true;
    return 0;
}

class ErrorTrap {
public:
    ErrorTrap() : previous_(XSetErrorHandler(recordError)) { g_requestFailed = false; }
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

private:
    XErrorHandler previous_;
};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The one window that a 32-bit window property holds, or None.
Window windowProperty(Display* display, Window window, Atom property) {
    const auto windows = longProperty(display, window, property, XA_WINDOW, 1);
    return windows.size() == 1 ? windows.front() : None;
}

// Whether a live EWMH window manager runs on `root` and supports _NET_ACTIVE_WINDOW: its check
// window must exist and name itself, or the root's properties are left over from one that quit.
bool managerActivates(Display* display, Window root, Atom activeWindow) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window managerWindow = windowProperty(display, root, check);
    if (managerWindow == None || windowProperty(display, managerWindow, check) != managerWindow)
        return false;

    const Atom supportedAtom = XInternAtom(display, "_NET_SUPPORTED", False);
    const auto supported = longProperty(display, root, supportedAtom, XA_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), activeWindow) != supported.end();
}

} // namespace

bool SetForegroundWindow(unsigned long window) {
    if (window == None) return false;
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) return false;
    Display* dpy = display.get();
    ErrorTrap trap;

    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, window, &attributes) || g_requestFailed) return false;
    const Window root = attributes.root;
    const Atom activeWindow = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);

    const bool managed = managerActivates(dpy, root, activeWindow);
    g_requestFailed = false; // a stale check window is no failure of ours
    if (managed) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = activeWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = kSourceUser;
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = None;
        XSendEvent(dpy, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XRaiseWindow(dpy, window);
        // Focus can go only to a viewable window; an unmapped (minimised) one stays as it is.
        if (attributes.map_state == IsViewable)
            XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
    }
    XSync(dpy, False);
    return !g_requestFailed;
}
