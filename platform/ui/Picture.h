#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>
#include <stdexcept>

class QPainter;

// Raised when picture data cannot be read; the message says why.
class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture of one format, as a TPicture holds it.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    // Draws the picture unscaled with its top-left corner at `topLeft`.
    virtual void Draw(QPainter& painter, QPoint topLeft) const = 0;
    // A copy of its own that shares this graphic's data.
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
};

// A JPEG picture. It keeps the compressed bytes as loaded and shares them with its copies
// (QByteArray is reference-counted); the header is read on loading, which gives the size, and the
// pixels are decoded only when the picture is first drawn.
class TJPEGImage final : public TGraphic {
public:
    // Takes the compressed stream and reads its header; raises EInvalidGraphic if it is no JPEG.
    void LoadFromData(const QByteArray& jpeg);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool ProgressiveEncoding() const { return progressive_; }
    // The compressed bytes, shared with every copy of this picture.
    const QByteArray& Data() const { return data_; }
    // Whether the pixels have been decoded yet.
    bool Decoded() const { return decodeTried_; }
    // The decoded pixels, decoding now if not yet done; null when the stream is damaged.
    const QImage& Pixels() const;

    void Draw(QPainter& painter, QPoint topLeft) const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    QByteArray data_;
    int width_ = 0;
    int height_ = 0;
    bool progressive_ = false;
    mutable QImage pixels_;
    mutable bool decodeTried_ = false;
};

// A device-independent bitmap (BMP), held as loaded, palette included.
class TBitmap final : public TGraphic {
public:
    // Reads a BMP stream; raises EInvalidGraphic if it cannot.
    void LoadFromData(const QByteArray& bmp);

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    const QImage& Image() const { return image_; }

    void Draw(QPainter& painter, QPoint topLeft) const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    QImage image_;
};

// The picture of an image control: empty, or one graphic. Changed is emitted whenever it
// gets another graphic.
class TPicture : public QObject {
    Q_OBJECT
public:
    explicit TPicture(QObject* parent = nullptr);
    ~TPicture() override;

    TGraphic* Graphic() const { return graphic_.get(); }
    void setGraphic(std::unique_ptr<TGraphic> graphic);
    // Makes this picture a copy of `source` that shares its data.
    void Assign(const TPicture& source);
    // Loads a JPEG or BMP file (Qt resource paths too), recognised by its content.
    // Raises EInvalidGraphic when it cannot be opened or read.
    void LoadFromFile(const QString& fileName);

    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

signals:
    void Changed();

private:
    std::unique_ptr<TGraphic> graphic_;
};
