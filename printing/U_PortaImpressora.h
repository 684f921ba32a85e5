#pragma once
// The print-options window: the trade name the B/L is issued for, the current printer, and
// Print, Cancel, Setup and Preview for the current B/L of DM_BL.DS_BL. Its two hidden memos lay
// out the marks and the goods description as the reading window does, for the report.

#include "ui_U_PortaImpressora.h"

#include <QDialog>

class TPrintDialog;

class TF_PortaImpressora : public QDialog, public Ui::TF_PortaImpressora {
    Q_OBJECT

public:
    // Builds the form and binds its memos; a field missing from the open table raises
    // "<control>: Field '<name>' not found".
    explicit TF_PortaImpressora(QWidget* owner);

    TPrintDialog* PrintDialog1 = nullptr;

    void SB_SetupClick(QObject* Sender);
    void BB_OKClick(QObject* Sender);
    void BB_CancelaClick(QObject* Sender);
    void FormShow(QObject* Sender);
    void SB_PreviewClick(QObject* Sender);

    // A close asked for while a handler runs (the report prints or is previewed with events
    // dispatched, so handlers may nest) takes effect once the outermost handler has ended.
    void done(int result) override;

private:
    // Copies the current B/L into the report form F_BLPrint names.
    void FillReport();
    void Close();

    // Counts the handlers running, for done().
    class HandlerScope;
    int runningHandlers_ = 0;
    int pendingResult_ = -1;
    // The printer Label5 names: Print prints there, not on a default changed since.
    QString shownPrinter_;
};

// The window while WithForm holds it; nullptr at any other time.
extern TF_PortaImpressora* F_PortaImpressora;
