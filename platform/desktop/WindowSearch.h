#pragma once
// Finding top-level windows of the X display by class and title, as the original platform's
// FindWindowA does among the desktop's top-level windows.

#include <optional>

// The first top-level window whose WM_CLASS class part equals cls (any class when cls is null)
// and whose title (_NET_WM_NAME, else WM_NAME) equals title as a whole (any title when title is
// null), both without regard to case. Opens its own display connection, so it works before the
// application object exists; no display: none found.
std::optional<unsigned long> FindWindowA(const char* cls, const char* title);
