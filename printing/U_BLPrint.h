#pragma once
// The B/L report form: the A4 layout of one bill of lading, never shown as a window.

#include <QDialog>

#include "ui_U_BLPrint.h"

class TF_BLPrint : public QDialog, public Ui::TF_BLPrint {
    Q_OBJECT

public:
    explicit TF_BLPrint(QWidget* owner = nullptr);
};

// The report form while WithForm holds it; nullptr at any other time.
extern TF_BLPrint* F_BLPrint;
