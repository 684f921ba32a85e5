#pragma once

// Asks for the top-level X window `window` to be brought to the front and activated: through the
// window manager (EWMH _NET_ACTIVE_WINDOW) when one runs, else by raising it and giving it the input
// focus. A minimised window is only asked, never restored by this call. Returns whether the
// request could be made; the window manager may still refuse it.
bool SetForegroundWindow(unsigned long window);
