#pragma once
// A laid-out report: its pages as lists of texts in boxes, in millimetres from the paper's corner.
// Painted onto any device at any scale; saved to and loaded from a report file.

#include <QColor>
#include <QFont>
#include <QIODevice>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace qr {

// One text of a page; an empty text still paints its ground when opaque.
struct Item {
    QRectF box; // millimetres
    QString text;
    QFont font;                          // the report font (see reportFont)
    Qt::Alignment align = Qt::AlignLeft; // left, right or horizontally centred
    bool opaque = true;
    QColor ground = Qt::white;
    QColor color = Qt::black;
};

using Page = QList<Item>;

struct Document {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF pageMM{210, 297};
    QString title;
    QList<Page> pages;
};

// Paints one page with the paper's corner at the painter's origin, pxPerMM device pixels to the mm.
void paintPage(QPainter& painter, const Page& page, double pxPerMM);

// Paints pages [first, last] (0-based, -1: the last page) onto a paged device, one device page
// each; the device's page layout is set to the document's paper without margins. beforePage,
// when given, is called with each page's index before it is painted and stops the rendering by
// returning false (a printer's job is then
// withdrawn); the result is false then.
bool renderDocument(const Document& doc, QPagedPaintDevice& device, int first = 0, int last = -1,
                    const std::function<bool(int)>& beforePage = {});

// The report file: a small versioned binary stream. load() throws std::runtime_error naming the
// file when it is not a report file or is damaged.
void saveDocument(const Document& doc, QIODevice& out);
Document loadDocument(QIODevice& in, const QString& fileName);

} // namespace qr
