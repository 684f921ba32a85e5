#pragma once
// The standard message boxes: type, button set, modal results, and MessageDlg.

#include "platform/ui/Forms.h"

#include <QString>

#include <initializer_list>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};

// A set of buttons: MessageDlg(text, mtConfirmation, {mbOK, mbCancel}, 0).
class TMsgDlgButtons {
public:
    TMsgDlgButtons() = default;
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons) bits_ |= 1u << b;
    }
    bool contains(TMsgDlgBtn b) const { return bits_ & (1u << b); }
    bool empty() const { return bits_ == 0; }

private:
    unsigned bits_ = 0;
};

// The modal result a button of the set gives.
TModalResult ModalResultOf(TMsgDlgBtn button);

// The standard message box: caption by type ("Warning", "Error", "Information", "Confirm"; the
// application title for mtCustom), the system icon of the type, one button per member in the
// platform's order. OK (else Yes) is the default button; Cancel (else No, else OK) the cancel
// button that Esc and the close box press. A carriage return in text starts a new line.
// Centred on the screen, modal; returns the pressed button's modal result.
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
