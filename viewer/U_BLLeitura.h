#pragma once

#include <QDialog>

class TGroupBox;
class QKeyEvent;
class QShowEvent;
class QTabWidget;
class TBalloonHint;
class TBitBtn;
class TDBEdit;
class TDBMemo;
class TImage;
class TLabel;
class TPanel;
class TSpeedButton;
class TStatusBar;

// The B/L reading window: the current B/L of DM_BL.DS_BL on two pages of data-bound fields that
// cannot be changed, with the trade name and logo, a tool panel and the status bar. Created,
// shown modally and freed by the manifest window for each opening.
class TF_BLLeitura : public QDialog {
    Q_OBJECT
public:
    // Builds the form and binds its data-aware controls; a field missing from the open table
    // raises "<control>: Field '<name>' not found" and the window is not built.
    explicit TF_BLLeitura(QWidget* owner);
    ~TF_BLLeitura() override;

    TPanel* Panel1;
    TSpeedButton* SB_Impressao;
    TSpeedButton* SB_Calendario;
    TSpeedButton* SB_Calculadora;
    TBitBtn* BB_Fechar;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    TGroupBox* GroupBox1;
    TDBEdit* DBEdit14;
    TDBEdit* DBEdit15;
    TDBEdit* DBEdit16;
    TDBEdit* DBEdit17;
    TDBEdit* DBEdit18;
    TGroupBox* GroupBox2;
    TDBEdit* DBEdit19;
    TDBEdit* DBEdit20;
    TDBEdit* DBEdit21;
    TDBEdit* DBEdit22;
    TDBEdit* DBEdit23;
    TGroupBox* GroupBox3;
    TDBEdit* DBEdit24;
    TDBEdit* DBEdit25;
    TDBEdit* DBEdit26;
    TDBEdit* DBEdit27;
    TDBEdit* DBEdit28;
    TGroupBox* GroupBox4;
    TLabel* Label1;
    TPanel* Panel2;
    TImage* Image1;
    TLabel* Label3;
    TDBEdit* DBEdit2;
    TLabel* Label4;
    TDBEdit* DBEdit3;
    TLabel* Label5;
    TDBEdit* DBEdit4;
    TLabel* Label2;
    TDBEdit* DBEdit1;
    TLabel* Label7;
    TDBEdit* DBEdit5;
    TLabel* Label9;
    TDBEdit* DBEdit8;
    TLabel* Label10;
    TDBEdit* DBEdit10;
    TLabel* Label11;
    TDBEdit* DBEdit9;
    QWidget* TabSheet2;
    TGroupBox* GroupBox5;
    TDBMemo* DBMemo1;
    TGroupBox* GroupBox6;
    TDBMemo* DBMemo2;
    TGroupBox* GroupBox7;
    TLabel* Label6;
    TLabel* Label8;
    TDBEdit* DBEdit6;
    TDBEdit* DBEdit7;
    TGroupBox* GroupBox8;
    TLabel* Label17;
    TLabel* Label16;
    TDBEdit* DBEdit11;
    TDBEdit* DBEdit12;
    TGroupBox* GroupBox9;
    TLabel* Label15;
    TLabel* Label12;
    TDBEdit* DBEdit13;
    TDBEdit* DBEdit29;
    TGroupBox* GroupBox10;
    TLabel* Label13;
    TDBEdit* DBEdit30;
    TStatusBar* StatusBar1;
    TBalloonHint* BalloonHint1;

    void FormShow(QObject* Sender);
    void SB_ImpressaoClick(QObject* Sender);
    void SB_CalendarioClick(QObject* Sender);
    void SB_CalculadoraClick(QObject* Sender);
    void StatusBar1Click(QObject* Sender);
    void BB_FecharClick(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    // A Qt dialog closes on Esc; this window has no cancel button.
    void keyPressEvent(QKeyEvent* event) override;
};

// Holds the window between its creation and its freeing within one handler; read at no other time.
extern TF_BLLeitura* F_BLLeitura;
