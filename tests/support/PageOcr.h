#pragma once
// Reads printed text back from the picture of a page, as a reader would see it: text painted
// over by something else is gone here, though a PDF still holds it.

#include <QRectF>
#include <QString>

namespace testsupport {

// The text tesseract reads on a PDF page (0-based) where a line of text lies, given by its own box
// in millimetres from the page's corner (as PdfText finds it); the page is rasterised by pdftoppm.
// The region read has some room above, below and before the box but none after, as a caption may
// go on right after it. Empty with error set on failure.
QString readPdfLine(const QString& pdfPath, int page, const QRectF& textBoxMM,
                    QString* error = nullptr);

// The same for a picture file (a grab of the screen, say) holding one line, or a block of lines
// read top to bottom.
QString readPictureLine(const QString& picturePath, QString* error = nullptr, bool block = false);

// Upper-cased, accents dropped and blanks collapsed, so that a reading compares with the text.
QString plainText(const QString& text);

} // namespace testsupport
