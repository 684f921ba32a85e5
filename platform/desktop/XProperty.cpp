/*
 * Reads a 32-bit window property in one request and copies its items, so that callers never have
 * to free Xlib's buffer.
 */
#include "platform/desktop/XProperty.h"

std::vector<unsigned long> longProperty(Display* display, Window window, Atom property, Atom type,
                                        long maxItems) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, maxItems, False, type, &actualType,
                           &format, &count, &remaining, &data) == Success &&
        actualType == type && format == 32) {
        // Xlib hands format 32 items over as longs, even where a long has 64 bits.
        const auto* longs = reinterpret_cast<unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return items;
}
