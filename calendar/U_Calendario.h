#pragma once

#include <QDialog>

class QCloseEvent;
class QKeyEvent;
class QResizeEvent;
class QScrollArea;
class TBitBtn;
class TDRYearCal;
class TLabel;
class TPanel;
class TSpeedButton;

// The calendar window: the current year in the year calendar, buttons to the previous, current
// and next year, and today's date written out in full. Exit is the only way out.
class TF_Calendario : public QDialog {
    Q_OBJECT
public:
    explicit TF_Calendario(QWidget* owner);
    ~TF_Calendario() override;

    TPanel* Panel1;
    TBitBtn* BB_Fechar;
    TSpeedButton* SB_Anterior;
    TSpeedButton* SB_Atual;
    TSpeedButton* SB_Proximo;
    TLabel* Label1;
    QScrollArea* ScrollBox1;
    TDRYearCal* DRYearCal2;

    void BB_FecharClick(QObject* Sender);
    void FormResize(QObject* Sender);
    void SB_AnteriorClick(QObject* Sender);
    void SB_ProximoClick(QObject* Sender);
    void SB_AtualClick(QObject* Sender);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The window has no close box and no cancel key: only Exit closes it.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Holds the window between its creation and its freeing within one handler; read at no other time.
extern TF_Calendario* F_Calendario;
