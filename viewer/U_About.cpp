#include "viewer/U_About.h"

#include "platform/ui/Forms.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    Q_INIT_RESOURCE(company);
    setupUi(this);
    // Dialog border with the close box as its only title-bar button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setupForm(this, foCentred | foIgnoreEscape);
}
