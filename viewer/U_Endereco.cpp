#include "viewer/U_Endereco.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Forms.h"

TF_Endereco* F_Endereco = nullptr;

TF_Endereco::TF_Endereco(QWidget* owner) : QDialog(owner) {
    Q_INIT_RESOURCE(company);
    setupUi(this);
    // Single border, no title-bar icons; never shown, but built as designed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setupForm(this, foNone);
    // Its fonts would otherwise be mapped only when it is first shown, which it never is.
    applyUiFonts(this);
}
