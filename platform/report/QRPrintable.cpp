/*
 * Keeps a component's box in tenths of a millimetre and converts it to the report's units on
 * access. The conversion is looked up through the parents each time, so it follows the report the
 * component currently sits in. Derived classes build their output with makeItem() and are told of
 * font changes through remeasure().
 */
#include "platform/report/QRPrintable.h"

#include <QEvent>

#include "platform/report/QRText.h"
#include "platform/report/QuickRep.h"

TQRPrintable::TQRPrintable(QWidget* parent) : QWidget(parent) {
    // Hidden explicitly, because Qt would otherwise show a child together with its parent.
    setVisible(false);
}

QString TQRPrintable::SizeValues() const {
    return QStringLiteral("%1 %2 %3 %4")
        .arg(native_.height())
        .arg(native_.left())
        .arg(native_.top())
        .arg(native_.width());
}

// The order differs from QRectF's: "50 100 200 300" is a box 10 mm from the left, 20 mm down, 30
// mm wide and 5 mm high. Any other count of values leaves the box unchanged.
void TQRPrintable::setSizeValues(const QString& values) {
    const QStringList v = values.split(u' ', Qt::SkipEmptyParts);
    if (v.size() != 4) return;
    native_ = QRectF(v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[0].toDouble());
}

TQuickRep* TQRPrintable::report() const {
    for (QObject* p = parent(); p; p = p->parent()) {
        if (auto* rep = qobject_cast<TQuickRep*>(p)) return rep;
    }
    return nullptr;
}

// Outside a report the value is taken as millimetres.
double TQRPrintable::toNative(double v) const {
    const TQuickRep* rep = report();
    return rep ? rep->toNative(v) : v * 10;
}

double TQRPrintable::fromNative(double v) const {
    const TQuickRep* rep = report();
    return rep ? rep->fromNative(v) : v / 10;
}

double TQRPrintable::Left() const {
    return fromNative(native_.left());
}
double TQRPrintable::Top() const {
    return fromNative(native_.top());
}
double TQRPrintable::Width() const {
    return fromNative(native_.width());
}
double TQRPrintable::Height() const {
    return fromNative(native_.height());
}
// Moving keeps the size; QRectF::setLeft() would shift only the edge and change the width.
void TQRPrintable::setLeft(double v) {
    native_.moveLeft(toNative(v));
}
void TQRPrintable::setTop(double v) {
    native_.moveTop(toNative(v));
}
void TQRPrintable::setWidth(double v) {
    native_.setWidth(toNative(v));
}
void TQRPrintable::setHeight(double v) {
    native_.setHeight(toNative(v));
}

qr::Item TQRPrintable::makeItem(const QRectF& box, const QString& text) const {
    qr::Item it;
    it.box = box;
    it.text = text;
    it.font = qr::reportFont(font());
    it.align = qtAlignment();
    it.opaque = !transparent_;
    it.ground = color_;
    it.color = palette().color(QPalette::WindowText);
    return it;
}

Qt::Alignment TQRPrintable::qtAlignment() const {
    switch (alignment_) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

void TQRPrintable::changeEvent(QEvent* event) {
    // Through the virtual call an auto-sized label refits its box to the new font.
    if (event->type() == QEvent::FontChange) remeasure();
    QWidget::changeEvent(event);
}
