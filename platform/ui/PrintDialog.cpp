#include "platform/ui/PrintDialog.h"

#include <QApplication>
#include <QEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QWidget>

#include "platform/ui/Printer.h"

namespace {

// Qt's dialog on Unix shows the page range, page set and reverse order whatever its options say
// (the print system could honour them), and colour, duplex and the printer's properties beside
// them; printing here takes only the printer and the copies. The widgets go by their names in
// Qt's dialog and are kept hidden, however often the dialog shows them again.
const char* const kUnhonoured[] = {"gbPrintRange", "reverse", "collate",  "properties",
                                   "preview",      "lOutput", "filename", "fileBrowser"};

class KeepHidden : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::ShowToParent) {
            static_cast<QWidget*>(watched)->hide();
        }
        return QObject::eventFilter(watched, event);
    }
};

void hideUnhonoured(QPrintDialog& dialog) {
    auto* keep = new KeepHidden(&dialog);
    for (const char* name : kUnhonoured) {
        for (QWidget* w : dialog.findChildren<QWidget*>(QLatin1String(name))) {
            w->installEventFilter(keep);
            w->hide();
        }
    }
    // The tab of colour and duplex holds nothing that is honoured.
    if (auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("tabs"))) {
        if (QWidget* options = tabs->findChild<QWidget*>(QStringLiteral("optionsTab"))) {
            tabs->setTabVisible(tabs->indexOf(options), false);
        }
    }
}

// The dialog with only the choices printing honours.
class HonouredPrintDialog : public QPrintDialog {
public:
    HonouredPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
        setOptions(QAbstractPrintDialog::PrintDialogOptions());
    }

    void setVisible(bool visible) override {
        // Qt brings its widgets up to date here, showing the page range again.
        QPrintDialog::setVisible(visible);
        if (visible) hideUnhonoured(*this);
    }
};

} // namespace

bool ExecutePrintDialog(int& printerIndex, int& copies, QWidget* parent) {
    QPrinter printer(TPrinter::printerAt(printerIndex), QPrinter::HighResolution);
    printer.setCopyCount(copies);
    HonouredPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    printerIndex = TPrinter::IndexOf(printer.printerName());
    copies = printer.copyCount();
    return true;
}

bool TPrintDialog::Execute() {
    TPrinter& global = Printer();
    int index = global.PrinterIndex();
    int copies = global.Copies();
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    if (!parent) parent = qobject_cast<QWidget*>(this->parent());
    if (!ExecutePrintDialog(index, copies, parent)) return false;
    global.setPrinterIndex(index);
    global.setCopies(copies);
    return true;
}
