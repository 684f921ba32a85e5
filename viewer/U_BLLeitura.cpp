/*
 * Fills the reading window's fixed texts and logo and opens its tools. The constructor wires the
 * buttons and binds the data fields; FormShow then runs on showing and copies the company's
 * details and version out of two helper forms. Those forms, like the dialogs opened from here,
 * exist only inside a WithForm callback, so whatever is wanted from them is taken there.
 */
#include "viewer/U_BLLeitura.h"

#include "calendar/U_Calendario.h"

#include "platform/format/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "printing/U_PortaImpressora.h"
#include "viewer/U_About.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Endereco.h"

#include <QLineEdit>

TF_BLLeitura* F_BLLeitura = nullptr;

TF_BLLeitura::TF_BLLeitura(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    // Fixed single border; the title bar holds the close box and the context-help button. No
    // cancel key: Esc does nothing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowContextHelpButtonHint);
    setupForm(this, foCentred | foIgnoreEscape, [this] { FormShow(this); });
    usePageControlMetrics(PageControl1);

    // A plain child widget lets its parent's background show through; without auto-fill the
    // palette colour set below would not be painted.
    Panel2->setAutoFillBackground(true);
    QPalette logoBack = Panel2->palette();
    logoBack.setColor(QPalette::Window, clHighlightText());
    Panel2->setPalette(logoBack);

    BalloonHint1 = new TBalloonHint(this);
    BalloonHint1->setColor(clInfoBk());
    BalloonHint1->setFont(uiFont("MS Sans Serif", 11, true));
    BalloonHint1->setLineSeparator("&");

    connectHandler(SB_Impressao, &QAbstractButton::clicked, this, &TF_BLLeitura::SB_ImpressaoClick);
    connectHandler(SB_Calendario, &QAbstractButton::clicked, this,
                   &TF_BLLeitura::SB_CalendarioClick);
    connectHandler(SB_Calculadora, &QAbstractButton::clicked, this,
                   &TF_BLLeitura::SB_CalculadoraClick);
    connectHandler(BB_Fechar, &QAbstractButton::clicked, this, &TF_BLLeitura::BB_FecharClick);
    connectHandler(StatusBar1, &TStatusBar::Click, this, &TF_BLLeitura::StatusBar1Click);

    // Binding needs the controls that setupUi made and the fields of the open table. It can raise,
    // which ends the construction.
    bindDataControls(this);
}

// Reads the company form and the About box anew at each showing. The date is set here too, so a
// window left open past midnight keeps the old one.
void TF_BLLeitura::FormShow(QObject*) {
    WithForm(F_Endereco, this, [this](TF_Endereco& company) {
        Image1->setPicture(*company.ImageEmpresa->Picture());
        Label1->setCaption(company.EditFanta->text());
    });
    Panel1->setFocus();
    StatusBar1->setPanelText(0, "Korvane");
    StatusBar1->setPanelText(1, DateToStr(Date()));
    WithForm(AboutBox, this, [this](TAboutBox& box) {
        StatusBar1->setPanelText(2, QString::fromUtf8("Versão ") + box.Label11->Caption());
    });
    StatusBar1->setPanelText(3, "About");
}

// The label is filled before ShowModal, since that call comes back only after the dialog is
// closed. By then the inner WithForm has ended and the company form is no longer needed.
void TF_BLLeitura::SB_ImpressaoClick(QObject*) {
    WithForm(F_PortaImpressora, this, [this](TF_PortaImpressora& form) {
        // The trade name comes from a fresh company form, not from this window's label.
        WithForm(F_Endereco, this, [&form](TF_Endereco& company) {
            form.Label2->setCaption(company.EditFanta->text());
        });
        ShowModal(&form);
    });
}

void TF_BLLeitura::SB_CalendarioClick(QObject*) {
    WithForm(F_Calendario, this, [](TF_Calendario& form) { ShowModal(&form); });
}

void TF_BLLeitura::SB_CalculadoraClick(QObject*) {
    RunCalculator();
}

// Sender does not tell which panel was hit, so the About box opens whichever one it was.
void TF_BLLeitura::StatusBar1Click(QObject*) {
    WithForm(AboutBox, this, [](TAboutBox& box) { ShowModal(&box); });
}

// Closes this window alone; the table stays open for the manifest window, whose handler of the
// same name ends the program.
void TF_BLLeitura::BB_FecharClick(QObject*) {
    close();
}
