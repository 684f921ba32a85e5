#pragma once
// Printing a laid-out report on the printer and copies of its settings, with the progress window
// ("Printing progress", Cancel). Events keep being dispatched while it prints.

#include "platform/report/QRDocument.h"

struct TQRPrinterSettings;
class QWidget;

namespace qr {

// Returns false when the user cancelled in the progress window (no error then). Printer errors
// are thrown.
bool printDocument(const Document& doc, const TQRPrinterSettings& settings,
                   QWidget* parent = nullptr);

// The window a report's own windows belong to: the nearest visible window among the ancestors
// of widget (the report form itself is never shown), else the active modal window.
QWidget* ownerWindowOf(QWidget* widget);

} // namespace qr
