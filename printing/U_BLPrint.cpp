#include "printing/U_BLPrint.h"

#include "platform/ui/Forms.h"

TF_BLPrint* F_BLPrint = nullptr;

TF_BLPrint::TF_BLPrint(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    // Fixed frame without title-bar icons; the form is never shown anyway.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setupForm(this, foNone);
}
