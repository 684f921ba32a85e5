#pragma once
// Forms: what every form sets up alike, their modal results (set by bitmap buttons, ending a
// modal show), and creating, using and freeing a form in one step.

#include <functional>
#include <memory>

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

// What a form does beyond its .ui, for setupForm.
enum TFormOption : unsigned {
    foNone = 0,
    // Centred on the screen now, as built.
    foCentred = 1,
    // Centred on the screen each time the program shows it.
    foCentredOnShow = 2,
    // Esc does nothing: Qt dialogs close on it, but these forms have no cancel key.
    foIgnoreEscape = 4,
};

// Called by a form right after setupUi: fixes the size its .ui gives it, applies options, and
// runs formShow (through guard) each time the program shows the form, before it is mapped, as
// the form's OnShow.
void setupForm(QWidget* form, unsigned options, std::function<void()> formShow = {});

// Creates a form of type F for owner and keeps it in global while use(form) runs (showing it
// modally or only reading it); then frees it and sets global to nullptr, also when use raises.
template <typename F, typename Use>
decltype(auto) WithForm(F*& global, QWidget* owner, Use&& use) {
    struct Release {
        F*& global;
        std::unique_ptr<F> form;
        ~Release() {
            global = nullptr;
            form.reset();
        }
    } release{global, std::make_unique<F>(owner)};
    global = release.form.get();
    return std::forward<Use>(use)(*release.form);
}

// Centres window on the screen its parent is on (the primary screen without a parent), not over
// the parent as Qt would place a dialog.
void centerOnScreen(QWidget* window);

// Gives the native window of widget's window the X class name cls (both parts of WM_CLASS), as
// the original platform names a form's window after its class. Creates the native window.
void SetWindowClassName(QWidget* widget, const char* cls);
