/*
 * Finds a window by class and title in two passes: first over the window manager's client list,
 * then, when nothing there matches, down the window tree from the root's children. Both passes put
 * their candidates to the same test, and the first match ends the search. Everything runs on one
 * connection opened for the call. The X error handler is shared by the whole process, so it is
 * replaced only for the length of the search.
 */
#include "platform/desktop/WindowSearch.h"

#include <QString>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// After Qt's headers: Xlib's macros (None, Bool) clash with them.
#include "platform/desktop/XProperty.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Owns one display connection for one search.
struct DisplayConnection {
    Display* display = XOpenDisplay(nullptr);
    ~DisplayConnection() {
        if (display) XCloseDisplay(display);
    }
};

// Errors for windows that vanish mid-search must not end the process.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Copies the property into bytes so that Xlib's buffer can be freed here. The outputs are written
// only once data has arrived; on an early false they keep their old values.
bool windowProperty(Display* d, Window w, Atom property, Atom type,
                    std::vector<unsigned char>* bytes, int* format, unsigned long* items) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1 << 16, False, type, &actualType, &actualFormat,
                           &count, &after, &data) != Success ||
        !data) {
        return false;
    }
    // Xlib stores format 32 items as longs, so three of them take 24 bytes where a long has 8, not
    // 12.
    const size_t unit = actualFormat == 32 ? sizeof(long) : size_t(actualFormat / 8);
    bytes->assign(data, data + count * unit);
    XFree(data);
    *format = actualFormat;
    *items = count;
    return actualType != None;
}

// Xlib allocates both strings of the hint, so both are freed although only the class is used.
std::optional<std::string> classOf(Display* d, Window w) {
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint)) return std::nullopt;
    std::string cls = hint.res_class ? hint.res_class : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return cls;
}

// The UTF-8 title comes first; WM_NAME is read only when that one is absent or not made of 8-bit
// items.
std::optional<QString> titleOf(Display* d, Window w) {
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    std::vector<unsigned char> bytes;
    int format = 0;
    unsigned long items = 0;
    if (windowProperty(d, w, netName, utf8, &bytes, &format, &items) && format == 8)
        return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    XTextProperty text{};
    if (XGetWMName(d, w, &text) && text.value) {
        QString title;
        if (text.encoding == XA_STRING)
            title =
                QString::fromLatin1(reinterpret_cast<const char*>(text.value), int(text.nitems));
        else
            title =
                QString::fromLocal8Bit(reinterpret_cast<const char*>(text.value), int(text.nitems));
        XFree(text.value);
        return title;
    }
    return std::nullopt;
}

// A null criterion is not tested, so two nulls match the first window offered. A window without a
// class or title fails when that one is asked for.
bool matches(Display* d, Window w, const char* cls, const QString* title) {
    if (cls) {
        // Class names, like titles, match without regard to case, as the original platform's do.
        const auto c = classOf(d, w);
        if (!c || QString::fromUtf8(*c).compare(QString::fromUtf8(cls), Qt::CaseInsensitive) != 0)
            return false;
    }
    if (title) {
        const auto t = titleOf(d, w);
        if (!t || t->compare(*title, Qt::CaseInsensitive) != 0) return false;
    }
    return true;
}

// Window managers list their clients here; without one, the clients are the root's children.
std::vector<Window> clientList(Display* d) {
    // True asks only for an existing atom: None means that no client has ever used the name, so
    // there is no list to read.
    const Atom list = XInternAtom(d, "_NET_CLIENT_LIST", True);
    if (list == None) return {};
    return longProperty(d, DefaultRootWindow(d), list, XA_WINDOW, 1 << 16);
}

std::vector<Window> children(Display* d, Window w) {
    Window root = 0, parent = 0;
    Window* kids = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (XQueryTree(d, w, &root, &parent, &kids, &count) && kids) {
        result.assign(kids, kids + count);
        XFree(kids);
    }
    return result;
}

// A top-level window is a child of the root, or inside a window manager's frame the first
// window below it that carries WM_STATE.
std::optional<Window> searchTree(Display* d, Window w, int depth, const char* cls,
                                 const QString* title, Atom wmState) {
    std::vector<unsigned char> bytes;
    int format = 0;
    unsigned long items = 0;
    // WM_STATE marks a client window. A client that does not match ends its branch, so that a
    // program's inner windows are not taken for top-level ones.
    const bool client = windowProperty(d, w, wmState, AnyPropertyType, &bytes, &format, &items);
    // A direct child of the root is tested even without WM_STATE, which is missing when no window
    // manager runs.
    if (client || depth == 1) {
        if (matches(d, w, cls, title)) return w;
        if (client) return std::nullopt;
    }
    // The root's children have depth 1, so at most two levels below them are looked at, enough for
    // a client nested in frame windows.
    if (depth >= 3) return std::nullopt;
    for (Window child : children(d, w)) {
        if (auto found = searchTree(d, child, depth + 1, cls, title, wmState)) return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<unsigned long> FindWindowA(const char* cls, const char* title) {
    DisplayConnection conn;
    if (!conn.display) return std::nullopt;
    Display* d = conn.display;
    auto previous = XSetErrorHandler(ignoreErrors);
    // Converted once for all candidates; titlePtr points at this string, which must live until the
    // search ends.
    const QString wanted = title ? QString::fromUtf8(title) : QString();
    const QString* titlePtr = title ? &wanted : nullptr;

    std::optional<unsigned long> found;
    for (Window w : clientList(d)) {
        if (matches(d, w, cls, titlePtr)) {
            found = w;
            break;
        }
    }
    if (!found) {
        const Atom wmState = XInternAtom(d, "WM_STATE", False);
        for (Window top : children(d, DefaultRootWindow(d))) {
            if (auto w = searchTree(d, top, 1, cls, titlePtr, wmState)) {
                found = *w;
                break;
            }
        }
    }
    // Waits until the server has answered everything, so that late errors still reach ignoreErrors
    // and not the handler restored next.
    XSync(d, False);
    XSetErrorHandler(previous);
    return found;
}
