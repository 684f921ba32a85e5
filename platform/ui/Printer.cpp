/*
 * Translates between positions in the system's printer list and the printer name that is actually
 * stored. Each call reads the list afresh, so a position holds only for the list at that moment.
 * With A, B and C listed and C chosen, PrinterIndex gives 2, and 1 once A is gone.
 */
#include "platform/ui/Printer.h"

namespace {
const char* const kNoDefault = "There is no default printer currently selected";
const char* const kNotValid = "Printer selected is not valid";

int defaultIndex(const QStringList& names) {
    const QString def = QPrinterInfo::defaultPrinterName();
    const int index = def.isEmpty() ? -1 : int(names.indexOf(def));
    // Reached both when no default is set and when its name is not in the list.
    if (index < 0) throw EPrinter(kNoDefault);
    return index;
}
} // namespace

int TPrinter::PrinterIndex() {
    return chosen_.isEmpty() ? defaultIndex(Printers()) : IndexOf(chosen_);
}

int TPrinter::IndexOf(const QString& name) {
    const int index = int(QPrinterInfo::availablePrinterNames().indexOf(name));
    if (index < 0) {
        throw EPrinter(
            QStringLiteral("The printer %1 is no longer available").arg(name).toStdString());
    }
    return index;
}

void TPrinter::setPrinterIndex(int index) {
    if (index == -1) {
        chosen_.clear();
        return;
    }
    const QStringList names = Printers();
    // The check comes before the assignment, so a bad position keeps the earlier choice.
    if (index < 0 || index >= names.size()) throw EPrinter(kNotValid);
    chosen_ = names.at(index);
}

QStringList TPrinter::Printers() const {
    return QPrinterInfo::availablePrinterNames();
}

QPrinterInfo TPrinter::printerAt(int index) {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    // The default is looked up in the same list that is indexed below, so the two cannot disagree.
    if (index == -1) index = defaultIndex(names);
    if (index < 0 || index >= names.size()) throw EPrinter(kNotValid);
    return QPrinterInfo::printerInfo(names.at(index));
}

TPrinter& Printer() {
    static TPrinter printer;
    return printer;
}
