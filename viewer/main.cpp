// The main block: one copy at a time; the data module, then the manifest window, then the loop.

#include "platform/desktop/WindowSearch.h"
#include "platform/format/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/SessionEnd.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Manifesto.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char* argv[]) {
    // Window classes and titles are X properties: the program runs on the xcb platform.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);

    // A running copy's main window: searched before this copy has any window of its own.
    if (FindWindowA("TF_Manifesto", "Bill of Lading")) {
        QApplication app(argc, argv);
        Application().Initialize();
        MessageDlg(QStringLiteral("Session in progress.\r\rKORVANE do Brasil Ltda.\r"), mtWarning,
                   {mbOK}, 0);
        return 0;
    }

    QApplication app(argc, argv);
    Application().Initialize();
    Application().setTitle(QStringLiteral("KORVANE"));
    GetFormatSettings(); // the regional settings' date format and names, read once
    DM_BL = new TDM_BL(&Application());
    WithForm(F_Manifesto, nullptr, [&app](TF_Manifesto& form) {
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        CloseOnSessionEnd(&form);
        form.show();
        app.exec();
    });
    delete DM_BL;
    return 0;
}
