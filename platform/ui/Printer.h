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
    // Reading resolves "none chosen" to the default printer's position at that moment, so a
    // default changed outside the program is seen at once; fails with EPrinter when there is no
    // default printer, or when the chosen printer has gone from the system since.
    int PrinterIndex();
    // -1 chooses the default printer; any other value must be a position in the list. The
    // printer is held by name, so another printer coming or going does not change the choice.
    void setPrinterIndex(int index);

    // The names of the system's printers, in the order the index counts them.
    QStringList Printers() const;

    int Copies() const { return copies_; }
    void setCopies(int copies) { copies_ = copies < 1 ? 1 : copies; }

    // The position of a printer in the list; fails with EPrinter naming it when it is not there.
    static int IndexOf(const QString& name);

    // The printer at a position of the list, -1 being the default; fails like PrinterIndex.
    static QPrinterInfo printerAt(int index);

private:
    QString chosen_; // empty: none chosen
    int copies_ = 1;
};

TPrinter& Printer();
