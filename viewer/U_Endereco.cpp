#include "viewer/U_Endereco.h"

#include "platform/ui/Fonts.h"
#include "ui_U_Endereco.h"

TF_Endereco* F_Endereco = nullptr;

TF_Endereco::TF_Endereco(QWidget* owner) : QDialog(owner) {
    Q_INIT_RESOURCE(company);
    Ui::TF_Endereco ui;
    ui.setupUi(this);
    // Single border, no title-bar icons; never shown, but built as designed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(374, 398);
    // Its fonts would otherwise be mapped only when it is first shown, which it never is.
    applyUiFonts(this);
    ScrollBox1 = ui.ScrollBox1;
    EditRazao = ui.EditRazao;
    EditFanta = ui.EditFanta;
    Label2 = ui.Label2;
    Label3 = ui.Label3;
    ImageEmpresa = ui.ImageEmpresa;
    LabelVersao = ui.LabelVersao;
    Label1 = ui.Label1;
    LabelEndereco = ui.LabelEndereco;
    LabelCidade = ui.LabelCidade;
    LabelTeleFax = ui.LabelTeleFax;
    LabelEmail = ui.LabelEmail;
    LabelInternet = ui.LabelInternet;
}

TF_Endereco::~TF_Endereco() = default;
