/*
 * Runs the print-options window: Print, Setup and Preview each create the report form through
 * WithForm, fill it from the current record and the window's two memos, then print or preview it.
 * FillReport writes through the global F_BLPrint, so it has to be called inside the WithForm
 * callback. Each button handler opens a HandlerScope first, and closing goes through done(), which
 * holds the result back until the last scope ends. The window therefore stays alive while a report
 * is still being worked on.
 */
#include "printing/U_PortaImpressora.h"

#include "platform/data/DataSource.h"
#include "platform/format/FormatFloat.h"
#include "platform/report/QRLabel.h"
#include "platform/report/QRMemo.h"
#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printer.h"
#include "platform/ui/SpeedButton.h"
#include "printing/U_BLPrint.h"

TF_PortaImpressora* F_PortaImpressora = nullptr;

// The glyphs of Setup and Preview live in this static library's resource.
static void initPrintingResource() {
    // Must run before setupUi, which loads the glyphs. Q_INIT_RESOURCE cannot be used inside a
    // namespace, hence a static function at global scope.
    Q_INIT_RESOURCE(printing);
}

// Counts a handler for as long as it is on the stack and carries out a postponed close when the
// count returns to zero. If Preview is pressed while Print runs, the count goes 1, 2, 1, 0, and
// only the last step closes the window. The destructor also runs when a handler ends by an
// exception.
class TF_PortaImpressora::HandlerScope {
public:
    explicit HandlerScope(TF_PortaImpressora* form) : form_(form) { ++form_->runningHandlers_; }
    ~HandlerScope() {
        if (--form_->runningHandlers_ == 0 && form_->pendingResult_ >= 0) {
            const int result = form_->pendingResult_;
            // Cleared before the close, so that the same result cannot be delivered a second time.
            form_->pendingResult_ = -1;
            form_->QDialog::done(result);
        }
    }

private:
    TF_PortaImpressora* form_;
};

TF_PortaImpressora::TF_PortaImpressora(QWidget* owner) : QDialog(owner) {
    initPrintingResource();
    setupUi(this);
    // Fixed single border without title-bar icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setupForm(this, foCentred, [this] { FormShow(this); });
    PrintDialog1 = new TPrintDialog(this);

    connectHandler(SB_Setup, &QAbstractButton::clicked, this, &TF_PortaImpressora::SB_SetupClick);
    connectHandler(BB_OK, &QAbstractButton::clicked, this, &TF_PortaImpressora::BB_OKClick);
    connectHandler(BB_Cancela, &QAbstractButton::clicked, this,
                   &TF_PortaImpressora::BB_CancelaClick);
    connectHandler(SB_Preview, &QAbstractButton::clicked, this,
                   &TF_PortaImpressora::SB_PreviewClick);

    bindDataControls(this);
}

void TF_PortaImpressora::done(int result) {
    // A handler's own Close() also lands here, since its scope is still open. A later request
    // replaces an earlier one, and -1 stands for no request, so results have to be zero or
    // greater.
    if (runningHandlers_ > 0) {
        pendingResult_ = result;
        return;
    }
    QDialog::done(result);
}

void TF_PortaImpressora::Close() {
    done(mrCancel);
}

void TF_PortaImpressora::FormShow(QObject*) {
    const int index = Printer().PrinterIndex();
    // value() gives an empty name when the index is outside the list, and BB_OKClick then leaves
    // the report's printer setting alone.
    shownPrinter_ = Printer().Printers().value(index);
    Label5->setCaption(shownPrinter_);
    BB_Cancela->setFocus();
}

void TF_PortaImpressora::BB_OKClick(QObject*) {
    HandlerScope running(this);
    WithForm(F_BLPrint, this, [this](TF_BLPrint& report) {
        FillReport();
        // The default printer as the window named it; one gone since is an error, not another
        // printer.
        if (!shownPrinter_.isEmpty())
            report.QuickRep1->PrinterSettings().PrinterIndex = TPrinter::IndexOf(shownPrinter_);
        report.QuickRep1->Print();
    });
    // Reached only when the report ran without an exception; otherwise this handler asks for no
    // close.
    Close();
}

void TF_PortaImpressora::SB_PreviewClick(QObject*) {
    HandlerScope running(this);
    WithForm(F_BLPrint, this, [this](TF_BLPrint& report) {
        FillReport();
        report.QuickRep1->Preview();
    });
    Close();
}

void TF_PortaImpressora::SB_SetupClick(QObject*) {
    HandlerScope running(this);
    // Cancelling the dialog leaves the options window open and prints nothing.
    if (!PrintDialog1->Execute()) return;
    WithForm(F_BLPrint, this, [this](TF_BLPrint& report) {
        report.QuickRep1->PrinterSettings().PrinterIndex = Printer().PrinterIndex();
        report.QuickRep1->PrinterSettings().Copies = Printer().Copies();
        FillReport();
        report.QuickRep1->Print();
    });
    // The settings were copied into the report before it printed, so the shared printer can now go
    // to index -1 and one copy; the dialog's choice does not carry over to the next print.
    Printer().setPrinterIndex(-1);
    Printer().setCopies(1);
    Close();
}

void TF_PortaImpressora::BB_CancelaClick(QObject*) {
    HandlerScope running(this);
    Close();
}

void TF_PortaImpressora::FillReport() {
    TDataSource* source = FindDataSource(QStringLiteral("DM_BL.DS_BL"));
    TTable* Tbl_BL = source ? source->DataSet() : nullptr;
    // Checked before anything is written, so a missing source or dataset leaves the report form
    // untouched.
    if (!Tbl_BL) throw EDatabaseError("DM_BL.DS_BL: no dataset");

    F_BLPrint->QRMemo1->setLines(DBMemo1->Lines());
    F_BLPrint->QRMemo2->setLines(DBMemo2->Lines());

    // Each field is looked up when it is used, in this order.
    static const struct {
        const char* label;
        const char* field;
    } texts[] = {
        {"QRLabel17", "Di_Shipper1"},       {"QRLabel18", "Di_Shipper2"},
        {"QRLabel19", "Di_Shipper3"},       {"QRLabel20", "Di_Shipper4"},
        {"QRLabel21", "Di_Shipper5"},       {"QRLabel22", "Di_Cnee1"},
        {"QRLabel23", "Di_Cnee2"},          {"QRLabel24", "Di_Cnee3"},
        {"QRLabel25", "Di_Cnee4"},          {"QRLabel26", "Di_Cnee5"},
        {"QRLabel27", "Di_Notify1"},        {"QRLabel28", "Di_Notify2"},
        {"QRLabel29", "Di_Notify3"},        {"QRLabel30", "Di_Notify4"},
        {"QRLabel31", "Di_Notify5"},        {"QRLabel32", "Di_BillofLading"},
        {"QRLabel33", "Di_ShipperRef"},     {"QRLabel34", "Di_AgentRef"},
        {"QRLabel35", "Di_LocalVessel"},    {"QRLabel36", "Di_LocalLoading"},
        {"QRLabel37", "Di_PortDischarg"},   {"QRLabel38", "Di_FinalDestination"},
        {"QRLabel39", "Di_FreightPayable"},
    };
    // Finds a report label by its object name. The tables' names must match labels on the report
    // form, because the result is dereferenced at once.
    const auto label = [](const char* name) {
        return F_BLPrint->findChild<TQRLabel*>(QLatin1String(name));
    };
    for (const auto& t : texts) {
        label(t.label)->setCaption(Tbl_BL->FieldByName(QLatin1String(t.field))->AsString());
    }

    // A quantity and its unit print only when the quantity is greater than zero.
    static const struct {
        const char* value;
        const char* unit;
        const char* valueField;
        const char* unitField;
    } quantities[] = {
        {"QRLabel40", "QRLabel41", "Di_Gross1", "Di_Gross2"},
        {"QRLabel42", "QRLabel43", "Di_Measu1", "Di_Measu2"},
        {"QRLabel44", "QRLabel45", "Di_Gross3", "Di_Gross4"},
    };
    for (const auto& q : quantities) {
        // Both labels are blanked first, so zero or a negative quantity leaves no design caption
        // behind. A value of 1234.5 prints as 1,234.500 where the comma groups thousands and the
        // point marks decimals; its unit is read only in that case.
        label(q.value)->setCaption(QString());
        label(q.unit)->setCaption(QString());
        if (Tbl_BL->FieldByName(QLatin1String(q.valueField))->AsFloat() > 0) {
            label(q.value)->setCaption(
                FormatFloat(QStringLiteral("###,###,##0.000"),
                            Tbl_BL->FieldByName(QLatin1String(q.valueField))->AsFloat()));
            label(q.unit)->setCaption(Tbl_BL->FieldByName(QLatin1String(q.unitField))->AsString());
        }
    }
}
