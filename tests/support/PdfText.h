#pragma once
// Reads the words of a PDF back with their boxes (poppler's pdftotext -bbox), in millimetres
// from the top-left corner of their page.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace testsupport {

struct PdfWord {
    int page = 0; // 0-based
    QString text;
    QRectF box; // millimetres
};

// A run of text as poppler's XML output groups it, with its weight.
struct PdfRun {
    int page = 0;
    QString text;
    bool bold = false;
};

struct PdfText {
    QList<QSizeF> pages; // page sizes in millimetres
    QList<PdfWord> words;
    QList<PdfRun> runs;

    // Runs pdftotext on a file; an empty result with error set when it fails.
    static PdfText read(const QString& pdfPath, QString* error = nullptr);

    // The box around the first run of consecutive words that spells the phrase (words split at
    // blanks), on one page and one line; nullopt when absent.
    std::optional<QRectF> find(const QString& phrase, int page = -1) const;
    // Whether the first run holding the phrase is bold; nullopt when no run holds it.
    std::optional<bool> isBold(const QString& phrase) const;
    // Every word of one page whose box starts at this top (within tolerance), left to right.
    QList<PdfWord> wordsAtTop(int page, double topMM, double tolerance = 0.3) const;
};

} // namespace testsupport
