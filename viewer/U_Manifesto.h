#pragma once
// The manifest window, the program's main window: opens a B/L file and lists its B/Ls.

#include "ui_U_Manifesto.h"

#include <QWidget>

class TF_Manifesto : public QWidget, public Ui::TF_Manifesto {
    Q_OBJECT
public:
    explicit TF_Manifesto(QWidget* owner = nullptr);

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
    void closeEvent(QCloseEvent* event) override;
};

// The window while WithForm holds it; nullptr at any other time.
extern TF_Manifesto* F_Manifesto;
