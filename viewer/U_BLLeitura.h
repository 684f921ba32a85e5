#pragma once

#include "ui_U_BLLeitura.h"

#include <QDialog>

class TBalloonHint;

// The B/L reading window: the current B/L of DM_BL.DS_BL on two pages of data-bound fields that
// cannot be changed, with the trade name and logo, a tool panel and the status bar. Created,
// shown modally and freed by the manifest window for each opening.
class TF_BLLeitura : public QDialog, public Ui::TF_BLLeitura {
    Q_OBJECT
public:
    // Builds the form and binds its data-aware controls; a field missing from the open table
    // raises "<control>: Field '<name>' not found" and the window is not built.
    explicit TF_BLLeitura(QWidget* owner);

    TBalloonHint* BalloonHint1 = nullptr;

    void FormShow(QObject* Sender);
    void SB_ImpressaoClick(QObject* Sender);
    void SB_CalendarioClick(QObject* Sender);
    void SB_CalculadoraClick(QObject* Sender);
    void StatusBar1Click(QObject* Sender);
    void BB_FecharClick(QObject* Sender);
};

// The window while WithForm holds it, within one handler; nullptr at any other time.
extern TF_BLLeitura* F_BLLeitura;
