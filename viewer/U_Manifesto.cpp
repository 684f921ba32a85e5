/*
 * Runs the main window: it opens a Paradox file into the shared table of DM_BL, shows it in the
 * grid and leads to the reading window and the tools. SB_OpenClick decides whether the file holds
 * bills of lading, and with that whether the grid is connected and SB_BL can be used. The close
 * button and the close box both close the table first and then terminate the application. DM_BL
 * must exist before any of these handlers runs.
 */
#include "viewer/U_Manifesto.h"

#include "calendar/U_Calendario.h"

#include "platform/format/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/MsgDlg.h"
#include "platform/ui/OpenDialog.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "viewer/U_About.h"
#include "viewer/U_BLLeitura.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Endereco.h"

#include <QCloseEvent>

TF_Manifesto* F_Manifesto = nullptr;

const char* const TF_Manifesto::kNotice = "KORVANE do Brasil Ltda.";

TF_Manifesto::TF_Manifesto(QWidget* owner) : QWidget(owner) {
    setupUi(this);
    // Fixed size, close and minimise boxes only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // FormShow is run by the form setup on showing, not called from this constructor.
    setupForm(this, foCentredOnShow, [this] { FormShow(this); });
    applyUiFonts(this);

    connectHandler(SB_Calendario, &QAbstractButton::clicked, this,
                   &TF_Manifesto::SB_CalendarioClick);
    connectHandler(BB_Fechar, &QAbstractButton::clicked, this, &TF_Manifesto::BB_FecharClick);
    connectHandler(SB_Calculadora, &QAbstractButton::clicked, this,
                   &TF_Manifesto::SB_CalculadoraClick);
    connectHandler(StatusBar1, &TStatusBar::Click, this, &TF_Manifesto::StatusBar1Click);
    connectHandler(SB_Open, &QAbstractButton::clicked, this, &TF_Manifesto::SB_OpenClick);
    connectHandler(SB_BL, &QAbstractButton::clicked, this, &TF_Manifesto::SB_BLClick);
    connectHandler(SB_AboutBox, &QAbstractButton::clicked, this, &TF_Manifesto::SB_AboutBoxClick);

    // A running copy is recognised by this class name and the caption.
    SetWindowClassName(this, "TF_Manifesto");
}

// Lets the window close only if the query ran to its end and left CanClose true. The second flag
// is needed because guard can come back after FormCloseQuery has thrown, with CanClose still at
// its initial true; the event is then ignored and the window stays.
void TF_Manifesto::closeEvent(QCloseEvent* event) {
    bool CanClose = true;
    bool completed = false;
    guard([&] {
        FormCloseQuery(this, CanClose);
        completed = true;
    });
    if (completed && CanClose)
        event->accept();
    else
        event->ignore();
}

void TF_Manifesto::SB_CalendarioClick(QObject* Sender) {
    Q_UNUSED(Sender);
    WithForm(F_Calendario, this, [](TF_Calendario& form) { ShowModal(&form); });
}

// Takes the same two steps as FormCloseQuery, but directly, without calling close(). A step added
// to one way out is needed in the other as well.
void TF_Manifesto::BB_FecharClick(QObject* Sender) {
    Q_UNUSED(Sender);
    DM_BL->Tbl_BL->setActive(false);
    Application().Terminate();
}

void TF_Manifesto::SB_CalculadoraClick(QObject* Sender) {
    Q_UNUSED(Sender);
    RunCalculator();
}

void TF_Manifesto::FormShow(QObject* Sender) {
    Q_UNUSED(Sender);
    Panel1->setFocus();
    StatusBar1->setPanelText(0, QString::fromUtf8(kNotice));
    StatusBar1->setPanelText(1, DateToStr(Date()));
}

// CanClose is left as the caller set it, so this query never refuses; it serves to close the table
// and end the program along with the window.
void TF_Manifesto::FormCloseQuery(QObject* Sender, bool& CanClose) {
    Q_UNUSED(Sender);
    Q_UNUSED(CanClose);
    DM_BL->Tbl_BL->setActive(false);
    Application().Terminate();
}

void TF_Manifesto::StatusBar1Click(QObject* Sender) {
    SB_AboutBoxClick(Sender);
}

void TF_Manifesto::SB_OpenClick(QObject* Sender) {
    Q_UNUSED(Sender);
    OpenDialog1->setTitle(QStringLiteral("OPEN - Bill of Lading"));
    OpenDialog1->setFilter(QStringLiteral("Files |*.DB"));
    // Cancelling ends the handler here, before the table is touched, so a file opened earlier
    // stays open and on show.
    if (!OpenDialog1->Execute()) Abort();
    TTable* table = DM_BL->Tbl_BL;
    // The table is closed before its folder, name, type and exclusive mode change, and
    // setActive(true) then opens it with the new values. For /data/june.db the folder goes to the
    // database name and june.db to the table name.
    table->setActive(false);
    table->setDatabaseName(ExtractFilePath(OpenDialog1->FileName()));
    table->setTableName(ExtractFileName(OpenDialog1->FileName()));
    table->setTableType(ttParadox);
    table->setActive(false);
    table->setExclusive(true);
    table->setActive(true);
    // This one field marks a bill of lading file. FindField gives null when the field is absent,
    // so another kind of table leads to the else branch and not to an error.
    if (table->FindField(QStringLiteral("Di_BillofLading"))) {
        // At least one digit before the decimal point and three after it, with thousands grouped:
        // 1234.5 shows as 1,234.500 and 0 as 0.000.
        const QString quantity = QStringLiteral("###,###,##0.000");
        table->FieldByName(QStringLiteral("Di_Gross1"))->setDisplayFormat(quantity);
        table->FieldByName(QStringLiteral("Di_Measu1"))->setDisplayFormat(quantity);
        table->FieldByName(QStringLiteral("Di_Gross3"))->setDisplayFormat(quantity);
        DBGrid1->setDataSource(DM_BL->DS_BL);
        SB_BL->setEnabled(true);
    } else {
        // The grid is detached before the message appears, so the foreign table's columns are not
        // on show behind it. SB_BL is disabled because the reading window binds to fields this
        // table may lack, and that raises an error.
        DBGrid1->setDataSource(nullptr);
        SB_BL->setEnabled(false);
        MsgDlg1->MessageDlg(QString::fromUtf8("Arquivo não contém B/L."), mtInformation, {mbOK}, 0);
        table->setActive(false);
    }
}

// Reached only through SB_BL, which SB_OpenClick enables once a suitable table is open; the new
// form binds to that table as it is built.
void TF_Manifesto::SB_BLClick(QObject* Sender) {
    Q_UNUSED(Sender);
    WithForm(F_BLLeitura, this, [](TF_BLLeitura& form) { ShowModal(&form); });
}

// Also serves clicks on the status bar. The version text is copied into the box before ShowModal,
// which holds the handler until the box is closed.
void TF_Manifesto::SB_AboutBoxClick(QObject* Sender) {
    Q_UNUSED(Sender);
    WithForm(AboutBox, this, [this](TAboutBox& box) {
        // The company form is never shown: only its version text is wanted.
        WithForm(F_Endereco, this, [&box](TF_Endereco& company) {
            box.Label11->setCaption(company.LabelVersao->Caption());
        });
        ShowModal(&box);
    });
}
