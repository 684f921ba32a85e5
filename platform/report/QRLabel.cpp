/*
 * Measures and lays out a caption that may hold several lines. A new caption or font leads to
 * remeasure(), which fits an auto-sized box to the widest line; items() then places the lines in
 * that box.
 */
#include "platform/report/QRLabel.h"

#include <algorithm>

#include "platform/report/QRText.h"

TQRLabel::TQRLabel(QWidget* parent) : TQRPrintable(parent) {}

void TQRLabel::setCaption(const QString& caption) {
    caption_ = caption;
    remeasure();
}

QStringList TQRLabel::lines() const {
    QString text = caption_;
    text.remove(u'\r');
    return text.split(u'\n');
}

void TQRLabel::remeasure() {
    if (!AutoSize()) return;
    const QFont f = qr::reportFont(font());
    double widest = 0;
    for (const QString& line : lines()) widest = std::max(widest, qr::textWidthMM(f, line));
    const double width = widest * 10;
    switch (Alignment()) {
    case taLeftJustify:
        break;
    case taRightJustify:
        native_.setLeft(native_.right() - width);
        break;
    // The centre is read before the width changes: a box from 100 to 300 narrowed to 120 then
    // starts at 140.
    case taCenter:
        native_.moveLeft(native_.center().x() - width / 2);
        break;
    }
    native_.setWidth(width);
}

qr::Page TQRLabel::items() const {
    qr::Page page;
    const QRectF box = boxMM();
    if (caption_.isEmpty()) {
        // Nothing to print; the ground of an empty auto-sized label has no width anyway.
        if (!AutoSize() && !Transparent()) page << makeItem(box, QString());
        return page;
    }
    const QStringList ls = lines();
    const double lh = qr::lineHeightMM(qr::reportFont(font()));
    for (int i = 0; i < ls.size(); ++i) {
        // The first line's item has the full box height, so its ground covers the box; later lines
        // may run below it.
        QRectF lineBox(box.left(), box.top() + i * lh, box.width(), i == 0 ? box.height() : lh);
        page << makeItem(lineBox, ls[i]);
    }
    return page;
}
