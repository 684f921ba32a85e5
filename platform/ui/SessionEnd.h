#pragma once
// The end of the desktop session reaching the main window: the session manager's query at
// log-off or shut-down, and SIGTERM (what init systems and `kill` send at the end), both run the
// window's close query, as the original platform sends its end-of-session query to the main form.

class QWidget;

// From now on the session's end closes window (its close query decides); a later call names
// another window. Call after the application object exists; SIGTERM is caught from then on.
void CloseOnSessionEnd(QWidget* window);
