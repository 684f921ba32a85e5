#pragma once
// The application title as the program's name on the desktop: Linux taskbars have no separate
// application button, so every top-level window carries the title as its icon name
// (WM_ICON_NAME and _NET_WM_ICON_NAME), which taskbars and icon boxes show.

#include <QString>

// Gives every top-level window, now and as each is shown, the icon name text.
void SetApplicationIconName(const QString& text);
