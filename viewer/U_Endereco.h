#pragma once

#include <QDialog>

class QLineEdit;
class QScrollArea;
class TImage;
class TLabel;

// The company information: trade name, version text and logo, entered at design time. It is a
// data holder, created hidden to read a value and freed at once; it is never shown.
class TF_Endereco : public QDialog {
    Q_OBJECT
public:
    explicit TF_Endereco(QWidget* owner);
    ~TF_Endereco() override;

    QScrollArea* ScrollBox1;
    QLineEdit* EditRazao;
    QLineEdit* EditFanta;
    TLabel* Label2;
    TLabel* Label3;
    TImage* ImageEmpresa;
    TLabel* LabelVersao;
    TLabel* Label1;
    TLabel* LabelEndereco;
    TLabel* LabelCidade;
    TLabel* LabelTeleFax;
    TLabel* LabelEmail;
    TLabel* LabelInternet;
};

// Holds the form between its creation and its freeing within one handler; read at no other time.
extern TF_Endereco* F_Endereco;
