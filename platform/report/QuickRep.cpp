#include "platform/report/QuickRep.h"

#include <algorithm>

#include "platform/report/QRBand.h"
#include "platform/report/QRPreview.h"
#include "platform/report/QRPrint.h"

TQuickRep::TQuickRep(QWidget* parent) : QWidget(parent) {
    setVisible(false);
}

QString TQuickRep::PageValues() const {
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(page_.bottom)
        .arg(page_.length)
        .arg(page_.top)
        .arg(page_.width)
        .arg(page_.left)
        .arg(page_.right)
        .arg(page_.columnSpace);
}

void TQuickRep::setPageValues(const QString& values) {
    const QStringList v = values.split(u' ', Qt::SkipEmptyParts);
    if (v.size() != 7) return;
    page_ = {v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(),
             v[4].toDouble(), v[5].toDouble(), v[6].toDouble()};
}

namespace {

// Places one band's items from page position y on; when the band does not fit above the bottom
// margin, the items that do not fit (memo lines included, one by one) go to the next page, the
// first of them at the top margin and the others keeping their distances to it. Returns the
// position under the band.
double placeBand(qr::Document& doc, qr::Page items, double bandHeight, double left, double y,
                 double top, double bottom) {
    double shift = 0; // band coordinate printed at y
    for (;;) {
        qr::Page later;
        const double room = bottom - y;
        for (qr::Item& it : items) {
            const double itTop = it.box.top() - shift;
            // An item taller than a whole page is printed where it starts rather than never.
            const bool fits = it.box.bottom() - shift <= room + 1e-6 || (itTop <= 1e-6 && y == top);
            if (fits) {
                it.box.translate(left, y - shift);
                doc.pages.last() << it;
            } else {
                later << it;
            }
        }
        if (later.isEmpty()) return y + std::max(0.0, bandHeight - shift);
        double next = later.first().box.top();
        for (const qr::Item& it : later) next = std::min(next, it.box.top());
        doc.pages << qr::Page();
        shift = next;
        y = top;
        items = later;
    }
}

} // namespace

qr::Document TQuickRep::Prepare() const {
    qr::Document doc;
    doc.paper = QPageSize::A4;
    doc.orientation = orientation_ == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    const double length = page_.length / 10, width = page_.width / 10;
    doc.pageMM = orientation_ == poLandscape ? QSizeF(length, width) : QSizeF(width, length);
    doc.title = reportTitle_;
    doc.pages << qr::Page();
    if (!printIfEmpty_) return doc;

    const double top = page_.top / 10;
    const double bottom = doc.pageMM.height() - page_.bottom / 10;
    const double left = page_.left / 10;
    const QList<TQRBand*> bands = findChildren<TQRBand*>(Qt::FindDirectChildrenOnly);
    double y = top;
    for (TQRBand::TQRBandType type : {TQRBand::rbTitle, TQRBand::rbDetail}) {
        for (const TQRBand* band : bands) {
            if (band->BandType() != type) continue;
            y = placeBand(doc, band->items(), band->printHeightMM(), left, y, top, bottom);
        }
    }
    return doc;
}

void TQuickRep::Print() {
    qr::printDocument(Prepare(), printerSettings_, qr::ownerWindowOf(this));
}

void TQuickRep::Preview() {
    qr::previewDocument(Prepare(), printerSettings_, qr::ownerWindowOf(this));
}
