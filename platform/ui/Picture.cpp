/*
 * Loads, copies and draws pictures in two formats behind one interface. TPicture picks the format
 * from the file's first bytes, fills a new graphic and only then takes ownership of it, so a
 * failed load keeps the old picture and emits nothing. JPEG pixels are decoded on first use,
 * bitmaps at once.
 */
#include "platform/ui/Picture.h"

#include "platform/ui/JpegCodec.h"

#include <QFile>
#include <QPainter>

void TJPEGImage::LoadFromData(const QByteArray& jpeg) {
    // The header is read before any member changes, so an exception here leaves the earlier
    // picture whole.
    const JpegHeader header = readJpegHeader(jpeg);
    data_ = jpeg;
    width_ = header.width;
    height_ = header.height;
    progressive_ = header.progressive;
    pixels_ = QImage();
    decodeTried_ = false;
}

const QImage& TJPEGImage::Pixels() const {
    if (!decodeTried_) {
        // Set before decoding, so damaged data is tried once and not again at every repaint.
        decodeTried_ = true;
        pixels_ = decodeJpeg(data_);
    }
    return pixels_;
}

void TJPEGImage::Draw(QPainter& painter, QPoint topLeft) const {
    if (const QImage& pixels = Pixels(); !pixels.isNull()) painter.drawImage(topLeft, pixels);
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
    auto copy = std::make_unique<TJPEGImage>();
    // Decoded pixels are not handed over; the copy decodes the shared bytes itself when it first
    // needs them.
    copy->data_ = data_;
    copy->width_ = width_;
    copy->height_ = height_;
    copy->progressive_ = progressive_;
    return copy;
}

void TBitmap::LoadFromData(const QByteArray& bmp) {
    QImage image;
    if (!image.loadFromData(bmp, "BMP")) throw EInvalidGraphic("Bitmap image is not valid");
    image_ = image;
}

void TBitmap::Draw(QPainter& painter, QPoint topLeft) const {
    painter.drawImage(topLeft, image_);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>();
    copy->image_ = image_;
    return copy;
}

TPicture::TPicture(QObject* parent) : QObject(parent) {}

TPicture::~TPicture() = default;

void TPicture::setGraphic(std::unique_ptr<TGraphic> graphic) {
    // The old graphic is destroyed here, so pointers obtained from Graphic() become invalid.
    // Changed follows, when the new graphic, or null, is already in place.
    graphic_ = std::move(graphic);
    emit Changed();
}

void TPicture::Assign(const TPicture& source) {
    // Assigning a picture to itself would replace its graphic with a clone and emit Changed for
    // nothing.
    if (&source == this) return;
    setGraphic(source.graphic_ ? source.graphic_->Clone() : nullptr);
}

void TPicture::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(QStringLiteral("Cannot open file \"%1\". %2")
                                  .arg(fileName, file.errorString())
                                  .toStdString());
    const QByteArray data = file.readAll();
    if (data.startsWith("\xFF\xD8")) {
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->LoadFromData(data);
        setGraphic(std::move(jpeg));
    } else if (data.startsWith("BM")) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromData(data);
        setGraphic(std::move(bitmap));
    } else {
        throw EInvalidGraphic(
            QStringLiteral("Unknown picture file format \"%1\"").arg(fileName).toStdString());
    }
}
