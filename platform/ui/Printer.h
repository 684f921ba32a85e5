#pragma once
// The application's one printer object: the printer chosen by its position in the system's
// printer list (-1: none chosen, the system default printer) and the number of copies.

#include <QPrinterInfo>
#include <QString>
#include <QStringList>
#include <stdexcept>

class EPrinter : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TPrinter {
public:
    // Reading resolves "none chosen" to the default printer's position (and keeps it); fails
    // with EPrinter when there is no default printer.
    int PrinterIndex();
    // -1 chooses the default printer; any other value must be a position in the list.
    void setPrinterIndex(int index);

    // The names of the system's printers, in the order the index counts them.
    QStringList Printers() const;

    int Copies() const { return copies_; }
    void setCopies(int copies) { copies_ = copies < 1 ? 1 : copies; }

    // The printer at a position of the list, -1 being the default; fails like PrinterIndex.
    static QPrinterInfo printerAt(int index);

private:
    int index_ = -1;
    int copies_ = 1;
};

TPrinter& Printer();
