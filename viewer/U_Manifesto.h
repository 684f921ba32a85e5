#pragma once
// The manifest window, the program's main window: opens a B/L file and lists its B/Ls.

#include <QWidget>

#include <memory>

class TBitBtn;
class TDBGrid;
class TMsgDlg;
class TOpenDialog;
class TPanel;
class TSpeedButton;
class TStatusBar;

namespace Ui {
class TF_Manifesto;
}

class TF_Manifesto : public QWidget {
    Q_OBJECT
public:
    explicit TF_Manifesto(QWidget* owner = nullptr);
    ~TF_Manifesto() override;

    TPanel* Panel1;
    TSpeedButton* SB_Calendario;
    TSpeedButton* SB_BL;
    TBitBtn* BB_Fechar;
    TStatusBar* StatusBar1;
    TMsgDlg* MsgDlg1;
    TSpeedButton* SB_Calculadora;
    TSpeedButton* SB_Open;
    TOpenDialog* OpenDialog1;
    TSpeedButton* SB_AboutBox;
    TDBGrid* DBGrid1;

    void SB_CalendarioClick(QObject* Sender);
    void BB_FecharClick(QObject* Sender);
    void SB_CalculadoraClick(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void StatusBar1Click(QObject* Sender);
    void SB_OpenClick(QObject* Sender);
    void SB_BLClick(QObject* Sender);
    void SB_AboutBoxClick(QObject* Sender);

    // The one line of status panel 0.
    static const char* const kNotice;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::TF_Manifesto> ui_;
};

extern TF_Manifesto* F_Manifesto;
