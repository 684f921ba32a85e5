#pragma once

#include "platform/ui/Picture.h"

#include <QString>
#include <QWidget>

// An image control: shows its picture unscaled, from the top-left corner or centred, clipped to
// the control. It paints no background, so its parent shows where the picture does not reach.
class TImage : public QWidget {
    Q_OBJECT
    // Centre the picture in the control instead of placing it at the top left.
    Q_PROPERTY(bool Center READ Center WRITE setCenter)
    // Kept as designed; it changes nothing for the opaque pictures (JPEG, bitmaps without a
    // transparent colour) that the program holds.
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    // The picture file (usually a Qt resource) that the form description gives; loaded at once.
    Q_PROPERTY(QString PictureSource READ PictureSource WRITE setPictureSource)

public:
    explicit TImage(QWidget* parent = nullptr);

    TPicture* Picture() const { return picture_; }
    // Gives this image a copy of `source` that shares its data.
    void setPicture(const TPicture& source) { picture_->Assign(source); }

    bool Center() const { return center_; }
    void setCenter(bool center);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool transparent) { transparent_ = transparent; }
    QString PictureSource() const { return source_; }
    void setPictureSource(const QString& fileName);

    // Where the picture's top-left corner goes within the control.
    QPoint pictureOrigin() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPicture* picture_;
    bool center_ = false;
    bool transparent_ = false;
    QString source_;
};
