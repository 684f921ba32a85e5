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

// Holds the form between its creation and its freeing within one handler; read at no other time.
extern TF_Endereco* F_Endereco;
