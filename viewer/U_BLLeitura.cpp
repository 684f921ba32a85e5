#include "viewer/U_BLLeitura.h"

#include "ui_U_BLLeitura.h"

#include "calendar/U_Calendario.h"

#include "platform/ui/DataLink.h"
#include "platform/format/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "printing/U_PortaImpressora.h"
#include "viewer/U_About.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Endereco.h"

#include <QKeyEvent>
#include <QLineEdit>

TF_BLLeitura* F_BLLeitura = nullptr;

TF_BLLeitura::TF_BLLeitura(QWidget* owner) : QDialog(owner) {
    Ui::TF_BLLeitura ui;
    ui.setupUi(this);
    // Fixed single border; the title bar holds the close box and the context-help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowContextHelpButtonHint);
    setFixedSize(739, 451);
    centerOnScreen(this);

    Panel1 = ui.Panel1;
    SB_Impressao = ui.SB_Impressao;
    SB_Calendario = ui.SB_Calendario;
    SB_Calculadora = ui.SB_Calculadora;
    BB_Fechar = ui.BB_Fechar;
    PageControl1 = ui.PageControl1;
    usePageControlMetrics(PageControl1);
    TabSheet1 = ui.TabSheet1;
    GroupBox1 = ui.GroupBox1;
    DBEdit14 = ui.DBEdit14;
    DBEdit15 = ui.DBEdit15;
    DBEdit16 = ui.DBEdit16;
    DBEdit17 = ui.DBEdit17;
    DBEdit18 = ui.DBEdit18;
    GroupBox2 = ui.GroupBox2;
    DBEdit19 = ui.DBEdit19;
    DBEdit20 = ui.DBEdit20;
    DBEdit21 = ui.DBEdit21;
    DBEdit22 = ui.DBEdit22;
    DBEdit23 = ui.DBEdit23;
    GroupBox3 = ui.GroupBox3;
    DBEdit24 = ui.DBEdit24;
    DBEdit25 = ui.DBEdit25;
    DBEdit26 = ui.DBEdit26;
    DBEdit27 = ui.DBEdit27;
    DBEdit28 = ui.DBEdit28;
    GroupBox4 = ui.GroupBox4;
    Label1 = ui.Label1;
    Panel2 = ui.Panel2;
    Image1 = ui.Image1;
    Label3 = ui.Label3;
    DBEdit2 = ui.DBEdit2;
    Label4 = ui.Label4;
    DBEdit3 = ui.DBEdit3;
    Label5 = ui.Label5;
    DBEdit4 = ui.DBEdit4;
    Label2 = ui.Label2;
    DBEdit1 = ui.DBEdit1;
    Label7 = ui.Label7;
    DBEdit5 = ui.DBEdit5;
    Label9 = ui.Label9;
    DBEdit8 = ui.DBEdit8;
    Label10 = ui.Label10;
    DBEdit10 = ui.DBEdit10;
    Label11 = ui.Label11;
    DBEdit9 = ui.DBEdit9;
    TabSheet2 = ui.TabSheet2;
    GroupBox5 = ui.GroupBox5;
    DBMemo1 = ui.DBMemo1;
    GroupBox6 = ui.GroupBox6;
    DBMemo2 = ui.DBMemo2;
    GroupBox7 = ui.GroupBox7;
    Label6 = ui.Label6;
    Label8 = ui.Label8;
    DBEdit6 = ui.DBEdit6;
    DBEdit7 = ui.DBEdit7;
    GroupBox8 = ui.GroupBox8;
    Label17 = ui.Label17;
    Label16 = ui.Label16;
    DBEdit11 = ui.DBEdit11;
    DBEdit12 = ui.DBEdit12;
    GroupBox9 = ui.GroupBox9;
    Label15 = ui.Label15;
    Label12 = ui.Label12;
    DBEdit13 = ui.DBEdit13;
    DBEdit29 = ui.DBEdit29;
    GroupBox10 = ui.GroupBox10;
    Label13 = ui.Label13;
    DBEdit30 = ui.DBEdit30;
    StatusBar1 = ui.StatusBar1;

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

    bindDataControls(this);
}

TF_BLLeitura::~TF_BLLeitura() = default;

void TF_BLLeitura::showEvent(QShowEvent* event) {
    // Runs before the window is mapped, like the form's OnShow.
    if (!event->spontaneous()) guard([this] { FormShow(this); });
    QDialog::showEvent(event);
}

void TF_BLLeitura::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_BLLeitura::FormShow(QObject*) {
    F_Endereco = new TF_Endereco(this);
    Image1->setPicture(*F_Endereco->ImageEmpresa->Picture());
    Label1->setCaption(F_Endereco->EditFanta->text());
    delete F_Endereco;
    Panel1->setFocus();
    StatusBar1->setPanelText(0, "Korvane");
    StatusBar1->setPanelText(1, DateToStr(Date()));
    AboutBox = new TAboutBox(this);
    StatusBar1->setPanelText(2, QString::fromUtf8("Versão ") + AboutBox->Label11->Caption());
    delete AboutBox;
    StatusBar1->setPanelText(3, "About");
}

void TF_BLLeitura::SB_ImpressaoClick(QObject*) {
    F_PortaImpressora = new TF_PortaImpressora(this);
    // The trade name comes from a fresh company form, not from this window's label.
    F_Endereco = new TF_Endereco(this);
    F_PortaImpressora->Label2->setCaption(F_Endereco->EditFanta->text());
    delete F_Endereco;
    ShowModal(F_PortaImpressora);
    delete F_PortaImpressora;
}

void TF_BLLeitura::SB_CalendarioClick(QObject*) {
    F_Calendario = new TF_Calendario(this);
    ShowModal(F_Calendario);
    delete F_Calendario;
}

void TF_BLLeitura::SB_CalculadoraClick(QObject*) {
    RunCalculator();
}

void TF_BLLeitura::StatusBar1Click(QObject*) {
    AboutBox = new TAboutBox(this);
    ShowModal(AboutBox);
    delete AboutBox;
}

void TF_BLLeitura::BB_FecharClick(QObject*) {
    close();
}
