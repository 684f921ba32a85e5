/*
 * Paints a picture at its own size and repaints whenever the picture reports a change.
 */
#include "platform/ui/Image.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent), picture_(new TPicture(this)) {
    connect(picture_, &TPicture::Changed, this, qOverload<>(&QWidget::update));
}

void TImage::setCenter(bool center) {
    center_ = center;
    update();
}

void TImage::setPictureSource(const QString& fileName) {
    picture_->LoadFromFile(fileName);
    source_ = fileName;
}

// For a control 100 wide and a picture 131 wide, x is -31 / 2 = -15: 15 pixels are cut at the
// left, 16 at the right.
QPoint TImage::pictureOrigin() const {
    if (!center_) return {0, 0};
    // Halved towards zero, so a picture larger than the control overhangs it evenly.
    return {(width() - picture_->Width()) / 2, (height() - picture_->Height()) / 2};
}

void TImage::paintEvent(QPaintEvent*) {
    const TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty()) return;
    QPainter painter(this);
    painter.setClipRect(rect());
    graphic->Draw(painter, pictureOrigin());
}
