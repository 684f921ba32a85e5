#pragma once
// The print dialog: the system's printer choice, opened on the printer object's current printer
// and copies, offering no other choice (printing honours no other); confirming it stores the chosen
// printer and copies in the printer object.

#include <QObject>

class QWidget;

// The system's print dialog on a printer (its position in the printer list, -1 the default) and
// a number of copies, offering nothing else; when the user confirms,
// both are replaced by the choice and true is returned.
bool ExecutePrintDialog(int& printerIndex, int& copies, QWidget* parent);

class TPrintDialog : public QObject {
    Q_OBJECT

public:
    explicit TPrintDialog(QObject* owner = nullptr) : QObject(owner) {}

    // Shows the dialog modally; true when confirmed.
    bool Execute();
};
