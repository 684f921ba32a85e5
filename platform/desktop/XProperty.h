#pragma once
// Window properties as window search and activation read them.

#include <X11/Xlib.h>

#include <vector>

// The items of a 32-bit window property of `type`, at most `maxItems` of them; none when the
// window lacks it or it has another type or format.
std::vector<unsigned long> longProperty(Display* display, Window window, Atom property, Atom type,
                                        long maxItems);
