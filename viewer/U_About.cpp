#include "viewer/U_About.h"

#include "platform/ui/Forms.h"
#include "ui_U_About.h"

#include <QKeyEvent>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    Q_INIT_RESOURCE(company);
    Ui::TAboutBox ui;
    ui.setupUi(this);
    // Dialog border with the close box as its only title-bar button; fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(289, 313);
    centerOnScreen(this);
    Panel1 = ui.Panel1;
    Image1 = ui.Image1;
    Label1 = ui.Label1;
    Label2 = ui.Label2;
    Comments = ui.Comments;
    Label3 = ui.Label3;
    Label4 = ui.Label4;
    Label5 = ui.Label5;
    Label10 = ui.Label10;
    Label11 = ui.Label11;
    Label7 = ui.Label7;
    Label6 = ui.Label6;
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
