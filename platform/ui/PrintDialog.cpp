#include "platform/ui/PrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "platform/ui/Printer.h"

bool TPrintDialog::Execute() {
  TPrinter& global = Printer();
  QPrinter printer(TPrinter::printerAt(global.PrinterIndex()), QPrinter::HighResolution);
  printer.setCopyCount(global.Copies());
  QWidget* parent = QApplication::activeModalWidget();
  if (!parent) parent = QApplication::activeWindow();
  if (!parent) parent = qobject_cast<QWidget*>(this->parent());
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (dialog.exec() != QDialog::Accepted) return false;
  global.setPrinterIndex(int(global.Printers().indexOf(printer.printerName())));
  global.setCopies(printer.copyCount());
  return true;
}
