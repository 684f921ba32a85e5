/*
 * Wraps the memo's lines to the box width and stacks them from its top. items() and
 * neededHeightMM() share wrappedLines() and the line height, so a stretched memo reports the
 * height it prints.
 */
#include "platform/report/QRMemo.h"

#include <algorithm>

#include "platform/report/QRText.h"

TQRMemo::TQRMemo(QWidget* parent) : TQRPrintable(parent) {
    setAutoSize(false);
    setAutoStretch(true);
}

QStringList TQRMemo::wrappedLines() const {
    const QFont f = qr::reportFont(font());
    const double width = boxMM().width();
    QStringList out;
    for (const QString& line : lines_) {
        // An empty line is kept as it is and still takes up a row.
        if (!WordWrap() || line.isEmpty()) {
            out << line;
        } else {
            out << qr::wrapLine(f, line, width);
        }
    }
    return out;
}

qr::Page TQRMemo::items() const {
    // One item per printed line, so a page break can fall between any two of them.
    qr::Page page;
    const QRectF box = boxMM();
    const double lh = qr::lineHeightMM(qr::reportFont(font()));
    const QStringList lines = wrappedLines();
    for (int i = 0; i < lines.size(); ++i) {
        const double top = box.top() + i * lh;
        // Without stretching, lines that do not fit whole are dropped: a 12 mm box takes two 5 mm
        // lines. The tolerance absorbs rounding at the edge.
        if (!AutoStretch() && top + lh > box.bottom() + 1e-9) break;
        page << makeItem(QRectF(box.left(), top, box.width(), lh), lines[i]);
    }
    return page;
}

double TQRMemo::neededHeightMM() const {
    const double box = boxMM().height();
    if (!AutoStretch()) return box;
    const double lh = qr::lineHeightMM(qr::reportFont(font()));
    return std::max(box, wrappedLines().size() * lh);
}
