#pragma once

#include "ui_U_Calendario.h"

#include <QDialog>

class QCloseEvent;
class QResizeEvent;

// The calendar window: the current year in the year calendar, buttons to the previous, current
// and next year, and today's date written out in full. Exit is the only way out.
class TF_Calendario : public QDialog, public Ui::TF_Calendario {
    Q_OBJECT
public:
    explicit TF_Calendario(QWidget* owner);

    void BB_FecharClick(QObject* Sender);
    void FormResize(QObject* Sender);
    void SB_AnteriorClick(QObject* Sender);
    void SB_ProximoClick(QObject* Sender);
    void SB_AtualClick(QObject* Sender);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The window has no close box and no cancel key: only Exit closes it.
    void closeEvent(QCloseEvent* event) override;
};

// The window while WithForm holds it, within one handler; nullptr at any other time.
extern TF_Calendario* F_Calendario;
