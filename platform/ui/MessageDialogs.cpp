/*
 * Builds a modal QMessageBox from a message type and a button set and returns the modal result of
 * the button pressed. Buttons are recorded twice as they are made: by pointer, to translate the
 * click back, and by enum value, to choose the default and escape buttons.
 */
#include "platform/ui/MessageDialogs.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <map>

TModalResult ModalResultOf(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    // Help has no result of its own and gives mrNone, as does a value outside the enum.
    case mbHelp:
        return mrNone;
    }
    return mrNone;
}

namespace {

struct ButtonText {
    TMsgDlgBtn button;
    const char* text;
    QMessageBox::ButtonRole role;
};

const ButtonText kButtons[] = {
    {mbYes, "&Yes", QMessageBox::YesRole},
    {mbNo, "&No", QMessageBox::NoRole},
    {mbOK, "OK", QMessageBox::AcceptRole},
    {mbCancel, "Cancel", QMessageBox::RejectRole},
    {mbAbort, "&Abort", QMessageBox::RejectRole},
    {mbRetry, "&Retry", QMessageBox::AcceptRole},
    {mbIgnore, "&Ignore", QMessageBox::AcceptRole},
    {mbAll, "&All", QMessageBox::YesRole},
    {mbNoToAll, "N&o to All", QMessageBox::NoRole},
    {mbYesToAll, "Yes to &All", QMessageBox::YesRole},
    {mbHelp, "&Help", QMessageBox::HelpRole},
};

} // namespace

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
    Q_UNUSED(helpContext); // no help system here
    // Both arrays are indexed by TMsgDlgType and must follow its order. kCaptions has no entry for
    // mtCustom, which takes the application title instead of reading the array.
    static const char* const kCaptions[] = {"Warning", "Error", "Information", "Confirm"};
    static const QMessageBox::Icon kIcons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                               QMessageBox::Information, QMessageBox::Question,
                                               QMessageBox::NoIcon};
    QString message = text;
    // The pair goes first, or "\r\n" would become two line breaks. "a\r\nb\rc" ends as "a\nb\nc".
    message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box;
    box.setIcon(kIcons[type]);
    box.setWindowTitle(type == mtCustom ? Application().Title()
                                        : QString::fromLatin1(kCaptions[type]));
    box.setText(message);
    box.setTextFormat(Qt::PlainText);

    std::map<QAbstractButton*, TMsgDlgBtn> made;
    // Indexed by TMsgDlgBtn, whose last value is mbHelp; buttons that were not asked for stay
    // null.
    QPushButton* byButton[mbHelp + 1] = {};
    for (const ButtonText& b : kButtons) {
        if (!buttons.contains(b.button)) continue;
        QPushButton* push = box.addButton(QString::fromLatin1(b.text), b.role);
        made[push] = b.button;
        byButton[b.button] = push;
    }
    // An empty set still gets an OK button, so the box can be answered.
    if (made.empty()) {
        byButton[mbOK] = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        made[byButton[mbOK]] = mbOK;
    }
    // For {mbAbort, mbRetry, mbIgnore} both def and esc stay null, and QMessageBox applies its own
    // rules for the default and escape buttons.
    QPushButton* def = byButton[mbOK] ? byButton[mbOK] : byButton[mbYes];
    if (def) box.setDefaultButton(def);
    QPushButton* esc = byButton[mbCancel] ? byButton[mbCancel]
                       : byButton[mbNo]   ? byButton[mbNo]
                                          : byButton[mbOK];
    if (esc) box.setEscapeButton(esc);

    box.exec();
    const auto it = made.find(box.clickedButton());
    // When no recorded button was clicked, the result is that of the escape button, or mrCancel if
    // there is none.
    if (it == made.end()) return esc ? ModalResultOf(made[esc]) : mrCancel;
    return ModalResultOf(it->second);
}
