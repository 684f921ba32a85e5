#include "platform/ui/PrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "platform/ui/Printer.h"

bool ExecutePrintDialog(int& printerIndex, int& copies, QWidget* parent) {
    QPrinter printer(TPrinter::printerAt(printerIndex), QPrinter::HighResolution);
    printer.setCopyCount(copies);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    printerIndex = int(QPrinterInfo::availablePrinterNames().indexOf(printer.printerName()));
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
