#pragma once
// Printing a laid-out report on the printer and copies of its settings, with the progress window
// ("Printing progress", Cancel). Events keep being dispatched while it prints and while the print
// system takes the job, so Cancel works until the job is queued.

#include <chrono>

#include "platform/report/QRDocument.h"

struct TQRPrinterSettings;
class QWidget;

namespace qr {

// Returns false when the user cancelled in the progress window (no error then); a job queued
// already is withdrawn then. Printer errors, the print system's refusal with its own message and
// its silence past the time limit are thrown.
bool printDocument(const Document& doc, const TQRPrinterSettings& settings,
                   QWidget* parent = nullptr);

// How long the print system may take to accept a job (30 s unless set).
void setPrintSystemTimeLimit(std::chrono::milliseconds limit);

// The window a report's own windows belong to: the nearest visible window among the ancestors
// of widget (the report form itself is never shown), else the active modal window.
QWidget* ownerWindowOf(QWidget* widget);

} // namespace qr
