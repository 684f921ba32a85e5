#include "platform/ui/JpegCodec.h"

#include "platform/ui/Picture.h"

#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

// libjpeg reports fatal errors through a callback that must not return: it jumps back to the
// function that started the work. Nothing with a destructor is created between setjmp and the
// calls that may jump, except the image whose buffer libjpeg fills, which lives in this frame.

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpOnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (a truncated or slightly damaged stream) are not worth a line on stderr.
void dropMessage(j_common_ptr) {}

void installErrors(jpeg_decompress_struct& info, ErrorManager& errors) {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpOnError;
    errors.base.output_message = dropMessage;
    errors.message[0] = '\0';
}

const unsigned char* bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

JpegHeader readJpegHeader(const QByteArray& jpeg) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    installErrors(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        throw EInvalidGraphic(std::string("JPEG error: ") + errors.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes(jpeg), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    JpegHeader header;
    header.width = static_cast<int>(info.image_width);
    header.height = static_cast<int>(info.image_height);
    header.components = info.num_components;
    header.progressive = info.progressive_mode != 0;
    jpeg_destroy_decompress(&info);
    return header;
}

QImage decodeJpeg(const QByteArray& jpeg) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    QImage image;
    installErrors(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes(jpeg), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // A header may claim sizes that cannot be held; QImage then stays null.
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB888);
    if (image.isNull() || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}
