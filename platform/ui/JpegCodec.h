#pragma once

#include <QByteArray>
#include <QImage>

// What the header of a JPEG stream says about the picture.
struct JpegHeader {
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = false;
};

// Reads the header of a JPEG stream with libjpeg. Raises EInvalidGraphic with libjpeg's message
// when the data is not a readable JPEG.
JpegHeader readJpegHeader(const QByteArray& jpeg);

// Decodes a whole JPEG stream with libjpeg into RGB pixels; a null image when it cannot.
QImage decodeJpeg(const QByteArray& jpeg);
