/*
 * Tells an optional observer of each beep, then rings the bell over a display connection opened
 * for that one call and closed before it returns.
 */
#include "platform/desktop/Beep.h"

#include <X11/Xlib.h>

#include <utility>

static std::function<void(unsigned)>& observer() {
    static std::function<void(unsigned)> o;
    return o;
}

void SetBeepObserver(std::function<void(unsigned)> o) {
    observer() = std::move(o);
}

bool MessageBeep(unsigned type) {
    if (observer()) observer()(type);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XBell(display, 0);
    XFlush(display);
    XCloseDisplay(display);
    return true;
}
