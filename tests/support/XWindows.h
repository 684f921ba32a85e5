#pragma once
// X windows for tests: a window as another program would make it, and the close box of any
// top-level window (WM_DELETE_WINDOW, as a window manager sends it).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

// A bare top-level window with a class and a title; gone with the object.
class ForeignWindow {
public:
    ForeignWindow(const char* cls, const char* title, bool map = true) {
        display_ = XOpenDisplay(nullptr);
        if (!display_) return;
        window_ =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 10, 10, 100, 50, 0, 0, 0);
        std::string c = cls;
        XClassHint hint{c.data(), c.data()};
        XSetClassHint(display_, window_, &hint);
        XStoreName(display_, window_, title);
        if (map) XMapWindow(display_, window_);
        XSync(display_, False);
    }
    ~ForeignWindow() {
        if (!display_) return;
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;
    unsigned long id() const { return window_; }

private:
    Display* display_ = nullptr;
    Window window_ = 0;
};

// Asks window to close, as its close box does.
inline void pressCloseBox(unsigned long window) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
}

// True once window is mapped and all its ancestors are: input sent to it then reaches it.
inline bool isViewable(unsigned long window) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XWindowAttributes a{};
    const bool viewable = XGetWindowAttributes(d, window, &a) && a.map_state == IsViewable;
    XCloseDisplay(d);
    return viewable;
}
