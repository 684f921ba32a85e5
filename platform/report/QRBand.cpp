/*
 * Keeps a band's size in tenths of a millimetre and derives its contents and printed height from
 * its direct TQRPrintable children. A TQuickRep parent converts sizes to and from report units;
 * without one they are millimetres. Printing never changes the stored height.
 */
#include "platform/report/QRBand.h"

#include <algorithm>

#include "platform/report/QRPrintable.h"
#include "platform/report/QuickRep.h"

TQRBand::TQRBand(QWidget* parent) : QWidget(parent) {
    setVisible(false);
}

QString TQRBand::SizeValues() const {
    return QStringLiteral("%1 %2").arg(nativeHeight_).arg(nativeWidth_);
}

void TQRBand::setSizeValues(const QString& values) {
    const QStringList v = values.split(u' ', Qt::SkipEmptyParts);
    // Other than two parts leaves the size as it was; "254 1900" means 25.4 mm high and 190 mm
    // wide.
    if (v.size() != 2) return;
    nativeHeight_ = v[0].toDouble();
    nativeWidth_ = v[1].toDouble();
}

TQuickRep* TQRBand::report() const {
    return qobject_cast<TQuickRep*>(parent());
}

double TQRBand::Height() const {
    return report() ? report()->fromNative(nativeHeight_) : nativeHeight_ / 10;
}
double TQRBand::Width() const {
    return report() ? report()->fromNative(nativeWidth_) : nativeWidth_ / 10;
}
void TQRBand::setHeight(double v) {
    nativeHeight_ = report() ? report()->toNative(v) : v * 10;
}

qr::Page TQRBand::items() const {
    qr::Page page;
    for (const TQRPrintable* c : findChildren<TQRPrintable*>(Qt::FindDirectChildrenOnly)) {
        page << c->items();
    }
    return page;
}

double TQRBand::printHeightMM() const {
    // The band grows by as much as its most grown component grew.
    double growth = 0;
    for (const TQRPrintable* c : findChildren<TQRPrintable*>(Qt::FindDirectChildrenOnly)) {
        // Growth starts at 0, so the band never shrinks; components growing by 3 and 5 mm add 5,
        // not 8.
        if (c->AutoStretch()) growth = std::max(growth, c->neededHeightMM() - c->boxMM().height());
    }
    return heightMM() + growth;
}
