#pragma once
// Modal forms: a window's modal result, set by bitmap buttons, ends its modal show.

class QDialog;
class QWidget;

// Modal results of dialogs and buttons.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10
};

void SetModalResult(QWidget* form, int result);
int ModalResult(const QWidget* form);
// Ends the modal show of dialog when its modal result is set (non-zero), with that result.
void CloseIfModalResult(QDialog* dialog);
// Shows dialog modally; returns its modal result, mrCancel when it was closed otherwise.
int ShowModal(QDialog* dialog);

// Centres window on the screen its parent is on (the primary screen without a parent), not over
// the parent as Qt would place a dialog.
void centerOnScreen(QWidget* window);

// Gives the native window of widget's window the X class name cls (both parts of WM_CLASS), as
// the original platform names a form's window after its class. Creates the native window.
void SetWindowClassName(QWidget* widget, const char* cls);
