/*
 * Paints report pages, prints documents to a paged device, and stores them as a binary stream.
 * Item boxes are in millimetres; renderDocument works out the device's pixels per millimetre and
 * paintPage scales everything by it. saveDocument and loadDocument must agree on field order,
 * types and stream version, because values are found by position alone.
 */
#include "platform/report/QRDocument.h"

#include <QDataStream>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <stdexcept>

#include "platform/report/QRText.h"

namespace qr {

namespace {

// "BLRP" and the stream version of the report file.
constexpr quint32 kFileMagic = 0x424C5250;
// loadDocument accepts exactly this number, so a change to the stored fields needs a new one, and
// files with the old number are then refused.
constexpr quint32 kFileVersion = 1;
// Bounds a loaded file must keep; a damaged count must not make us allocate without end.
constexpr quint32 kMaxPages = 10000;
constexpr quint32 kMaxItemsPerPage = 100000;

// The font at the size that gives its em height in device pixels on this painter's device.
QFont deviceFont(const QFont& font, const QPainter& painter, double pxPerMM) {
    QFont f(font);
    // An em of 5 mm at 10 pixels per millimetre is 50 pixels, which on a 96 dpi device becomes
    // 37.5 points.
    const double px = fontSizeMM(font) * pxPerMM;
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    f.setPointSizeF(px * 72.0 / dpi);
    return f;
}

} // namespace

void paintPage(QPainter& painter, const Page& page, double pxPerMM) {
    painter.save();
    for (const Item& item : page) {
        const QRectF box(item.box.left() * pxPerMM, item.box.top() * pxPerMM,
                         item.box.width() * pxPerMM, item.box.height() * pxPerMM);
        // The ground is filled before the test for empty text, so an opaque item without text
        // still covers what was painted under it.
        if (item.opaque) painter.fillRect(box, item.ground);
        if (item.text.isEmpty()) continue;
        painter.setFont(deviceFont(item.font, painter, pxPerMM));
        painter.setPen(item.color);
        // Measured with the scaled font on the painter's own device, so that text widths are in
        // the same pixels as the box.
        const QFontMetricsF fm(painter.font(), painter.device());
        const double baseline = box.top() + ascentMM(item.font) * pxPerMM;
        double x = box.left();
        if (item.align & Qt::AlignRight) {
            // Text is not clipped: when wider than its box, right-aligned text runs out on the
            // left and centred text on both sides.
            x = box.right() - fm.horizontalAdvance(item.text);
        } else if (item.align & Qt::AlignHCenter) {
            x = box.center().x() - fm.horizontalAdvance(item.text) / 2;
        }
        painter.drawText(QPointF(x, baseline), item.text);
    }
    painter.restore();
}

bool renderDocument(const Document& doc, QPagedPaintDevice& device, int first, int last,
                    const std::function<bool(int)>& beforePage) {
    // A negative or too large last means the last page. An empty document gives -1, so the loop
    // below paints nothing and the result is true.
    if (last < 0 || last >= doc.pages.size()) last = int(doc.pages.size()) - 1;
    if (first < 0) first = 0;
    // Full-page mode and zero margins put the origin at the paper's corner. The layout is set
    // before the painter begins, so that it already holds for the first page.
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);
    device.setPageLayout(QPageLayout(QPageSize(doc.paper), doc.orientation, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&device)) {
        const auto* printer = dynamic_cast<QPrinter*>(&device);
        throw std::runtime_error(
            (printer ? QStringLiteral("Printing on %1 failed").arg(printer->printerName())
                     : QStringLiteral("Cannot start printing"))
                .toStdString());
    }
    // 25.4 mm make an inch, so 254 dpi gives 10 pixels per millimetre; the horizontal resolution
    // serves both axes.
    const double pxPerMM = device.logicalDpiX() / 25.4;
    for (int i = first; i <= last; ++i) {
        // The callback gets the page's 0-based index in the document, not its place in the printed
        // range, and runs before that page is started.
        if (beforePage && !beforePage(i)) {
            // A stopped print job is withdrawn, not sent with the pages so far.
            if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();
            return false;
        }
        // Beginning the painter already opened the first page; a new page here for i == first
        // would put a blank sheet in front.
        if (i > first) device.newPage();
        paintPage(painter, doc.pages.at(i), pxPerMM);
    }
    painter.end();
    return true;
}

void saveDocument(const Document& doc, QIODevice& out) {
    QDataStream s(&out);
    // Pinning the stream version keeps the encoding of fonts, colours and strings the same
    // whichever later Qt release writes or reads the file.
    s.setVersion(QDataStream::Qt_6_4);
    s << kFileMagic << kFileVersion << qint32(doc.paper) << qint32(doc.orientation) << doc.pageMM
      << doc.title << quint32(doc.pages.size());
    for (const Page& page : doc.pages) {
        s << quint32(page.size());
        for (const Item& it : page) {
            s << it.box << it.text << it.font << qint32(it.align) << it.opaque << it.ground
              << it.color;
        }
    }
}

Document loadDocument(QIODevice& in, const QString& fileName) {
    const auto fail = [&] {
        return std::runtime_error(
            QStringLiteral("%1 is not a valid report file").arg(fileName).toStdString());
    };
    QDataStream s(&in);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, pageCount = 0;
    qint32 paper = 0, orientation = 0;
    Document doc;
    s >> magic >> version;
    if (s.status() != QDataStream::Ok || magic != kFileMagic || version != kFileVersion)
        throw fail();
    s >> paper >> orientation >> doc.pageMM >> doc.title >> pageCount;
    // The numbers are checked before being cast to their enums below, and the page count before it
    // drives the loop.
    if (s.status() != QDataStream::Ok || pageCount > kMaxPages || paper < 0 ||
        paper > QPageSize::LastPageSize ||
        (orientation != QPageLayout::Portrait && orientation != QPageLayout::Landscape)) {
        throw fail();
    }
    doc.paper = QPageSize::PageSizeId(paper);
    doc.orientation = QPageLayout::Orientation(orientation);
    for (quint32 p = 0; p < pageCount; ++p) {
        quint32 itemCount = 0;
        s >> itemCount;
        if (s.status() != QDataStream::Ok || itemCount > kMaxItemsPerPage) throw fail();
        Page page;
        for (quint32 i = 0; i < itemCount; ++i) {
            Item it;
            qint32 align = 0;
            s >> it.box >> it.text >> it.font >> align >> it.opaque >> it.ground >> it.color;
            // Checked after each item, so a file cut short fails at its first missing value
            // instead of filling the remaining count with default items.
            if (s.status() != QDataStream::Ok) throw fail();
            it.align = Qt::Alignment(align);
            page << it;
        }
        doc.pages << page;
    }
    return doc;
}

} // namespace qr
