#pragma once

#include "ui_U_Endereco.h"

#include <QDialog>

// The company information: trade name, version text and logo, entered at design time. It is a
// data holder, created hidden to read a value and freed at once; it is never shown.
class TF_Endereco : public QDialog, public Ui::TF_Endereco {
    Q_OBJECT
public:
    explicit TF_Endereco(QWidget* owner);
};

// The form while WithForm holds it, within one handler; nullptr at any other time.
extern TF_Endereco* F_Endereco;
