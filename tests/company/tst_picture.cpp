// Pictures and the image control: JPEG header and decoding with libjpeg, shared compressed data,
// damaged streams, and how an image control places and clips its picture.
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both the tests and their damaged variants start from these bytes, so a missing logo ends the
// whole run through qFatal instead of failing one test. With BLV_SOURCE_DIR unset the path becomes
// "/viewer/resources/logo.jpg", which ends the same way.
QByteArray logoBytes() {
    QFile file(qEnvironmentVariable("BLV_SOURCE_DIR") + "/viewer/resources/logo.jpg");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("logo.jpg not found; BLV_SOURCE_DIR must name the source folder");
    return file.readAll();
}

// A paletted bitmap in which the last row and the last column stand out.
QByteArray markedBitmap(int width, int height) {
    // In an indexed image setPixel takes a colour table index, not a colour: 0 is red, 1 blue and
    // 2 green. The column loop stops one row early, so the bottom right corner stays blue. At 255
    // x 178, pixel (254, 176) is green and (254, 177) is blue.
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({qRgb(200, 0, 0), qRgb(0, 0, 200), qRgb(0, 160, 0)});
    image.fill(0);
    for (int x = 0; x < width; ++x) image.setPixel(x, height - 1, 1);
    for (int y = 0; y < height - 1; ++y) image.setPixel(width - 1, y, 2);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The largest difference over red, green and blue, with alpha left out: (200, 0, 0) against (198,
// 3, 0) gives 3.
int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The control drawn on a white parent, so that what it leaves unpainted shows white.
QImage render(TImage& image) {
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    image.setParent(&parent);
    // Twenty extra pixels leave a margin of ten on each side, which matches the move to (10, 10).
    parent.resize(image.width() + 20, image.height() + 20);
    image.move(10, 10);
    const QImage shot = parent.grab(QRect(image.pos(), image.size())).toImage();
    // A QWidget deletes its children when it is destroyed. The control belongs to the caller, so
    // it must be detached before the local parent goes out of scope.
    image.setParent(nullptr);
    // RGB32 pixels read back with full alpha, as qRgb() builds them, so the tests can compare the
    // two directly.
    return shot.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the rows for the slot of
// the same name without the suffix, and the names given to QFETCH must match the columns added
// there.
class TestPicture : public QObject {
    Q_OBJECT

private slots:
    void jpegHeaderIsReadWithoutDecoding() {
        TJPEGImage jpeg;
        jpeg.LoadFromData(logoBytes());
        QCOMPARE(jpeg.Width(), 235);
        QCOMPARE(jpeg.Height(), 69);
        QVERIFY(jpeg.ProgressiveEncoding());
        // The size and the progressive flag were asked for above, and neither may have triggered
        // decoding.
        QVERIFY(!jpeg.Decoded());
    }

    void jpegDecodesLikeQtsOwnReader() {
        const QByteArray bytes = logoBytes();
        TJPEGImage jpeg;
        jpeg.LoadFromData(bytes);
        // Bringing both images to one format makes their pixels comparable whatever format each
        // decoder produced.
        const QImage ours = jpeg.Pixels().convertToFormat(QImage::Format_RGB32);
        const QImage theirs = QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_RGB32);
        QVERIFY(!theirs.isNull());
        QCOMPARE(ours.size(), theirs.size());
        int worst = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                worst = std::max(worst, channelDistance(ours.pixel(x, y), theirs.pixel(x, y)));
        // Two decoders may round differently, so a difference of up to 4 in a channel is accepted.
        // The worst value is collected first so that a failure reports it.
        QVERIFY2(worst <= 4, qPrintable(QString("largest channel difference %1").arg(worst)));
    }

    void copySharesBytesAndOutlivesItsSource() {
        QTemporaryDir dir;
        const QString file = dir.filePath("logo.jpg");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(logoBytes());
        out.close();

        auto source = std::make_unique<TPicture>();
        source->LoadFromFile(file);
        const char* sourceBytes = static_cast<TJPEGImage*>(source->Graphic())->Data().constData();

        TPicture copy;
        // The spy is attached before Assign, which must announce the new picture exactly once.
        QSignalSpy changed(&copy, &TPicture::Changed);
        copy.Assign(*source);
        QCOMPARE(changed.count(), 1);
        // From here on the copy has to work without the picture it was assigned from.
        source.reset();

        auto* jpeg = dynamic_cast<TJPEGImage*>(copy.Graphic());
        QVERIFY(jpeg);
        QCOMPARE(jpeg->Data().constData(), sourceBytes);
        QVERIFY(!jpeg->Decoded());
        QImage canvas(235, 69, QImage::Format_RGB32);
        // A black ground means that a white pixel found later can only have come from Draw.
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        jpeg->Draw(painter, {0, 0});
        painter.end();
        QVERIFY(jpeg->Decoded());
        // Setting the low four bits of each channel accepts values from 0xf0 up as white: 0xf5 |
        // 0x0f is 0xff, whereas 0xe0 | 0x0f is 0xef and fails.
        QCOMPARE(canvas.pixel(0, 0) | 0x0f0f0f, qRgb(255, 255, 255)); // the white ground
    }

    void unreadableJpegIsRejected_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture at all");
        // A valid picture of another kind must be refused too, since TJPEGImage reads JPEG data
        // only.
        QTest::newRow("bitmap") << markedBitmap(4, 4);
        QTest::newRow("cut in the header") << logoBytes().left(40);
    }

    void unreadableJpegIsRejected() {
        QFETCH(QByteArray, data);
        TJPEGImage jpeg;
        try {
            jpeg.LoadFromData(data);
            QFAIL("no error raised");
        } catch (const EInvalidGraphic& e) {
            QVERIFY2(QByteArray(e.what()).startsWith("JPEG error: "), e.what());
        }
        // A refused load leaves the width at 0, so no size from a half-read header remains.
        QCOMPARE(jpeg.Width(), 0);
    }

    void damagedScansStillDraw_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray logo = logoBytes();
        // The rows damage the data from a third of the way in or later, so the header is still
        // readable and LoadFromData is expected to succeed.
        QTest::newRow("cut after the first scans") << logo.left(logo.size() / 2);
        QByteArray scrambled = logo;
        // XOR with a nonzero value changes each byte it touches. The last two bytes are spared, so
        // this row keeps its end marker and differs from the one below.
        for (qsizetype i = logo.size() / 3; i < logo.size() - 2; i += 7)
            scrambled[i] = char(scrambled[i] ^ 0x5a);
        QTest::newRow("scrambled scan data") << scrambled;
        QTest::newRow("no end marker") << logo.left(logo.size() - 2);
    }

    void damagedScansStillDraw() {
        QFETCH(QByteArray, data);
        TJPEGImage jpeg;
        jpeg.LoadFromData(data);
        QImage canvas(jpeg.Width(), jpeg.Height(), QImage::Format_RGB32);
        QPainter painter(&canvas);
        jpeg.Draw(painter, {0, 0});
        QVERIFY(jpeg.Decoded());
        // Damaged data may give no pixels at all, but pixels that do exist must have the full size
        // promised by the header.
        QVERIFY(jpeg.Pixels().isNull() || jpeg.Pixels().size() == QSize(235, 69));
    }

    void pictureFilesAreRecognisedByContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error"); // empty: loads
        // The extension contradicts the content in the first two rows, so choosing a reader by
        // file name would fail them.
        QTest::newRow("jpeg named .bmp") << "a.bmp" << logoBytes() << "";
        QTest::newRow("bitmap named .jpg") << "b.jpg" << markedBitmap(5, 3) << "";
        QTest::newRow("unknown content")
            << "c.jpg" << QByteArray("GIF89a....") << "Unknown picture file format";
        // Twenty bytes keep the bitmap signature but end inside the headers. The file is therefore
        // recognised as a bitmap and then refused as one, with a different message from unknown
        // content.
        QTest::newRow("broken bitmap")
            << "d.bmp" << markedBitmap(5, 3).left(20) << "Bitmap image is not valid";
    }

    void pictureFilesAreRecognisedByContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
        file.close();
        TPicture picture;
        try {
            picture.LoadFromFile(file.fileName());
            // Reached only when the load raised nothing, so a row that expects an error fails
            // here.
            QVERIFY2(error.isEmpty(), "no error raised");
            QVERIFY(picture.Width() > 0);
        } catch (const EInvalidGraphic& e) {
            QVERIFY2(!error.isEmpty() && QString(e.what()).startsWith(error), e.what());
            // After a failed load the picture holds no graphic.
            QVERIFY(!picture.Graphic());
        }
    }

    void missingFileNamesTheFile() {
        TPicture picture;
        try {
            picture.LoadFromFile("/nonexistent/logo.jpg");
            QFAIL("no error raised");
        } catch (const EInvalidGraphic& e) {
            QVERIFY2(QString(e.what()).startsWith("Cannot open file \"/nonexistent/logo.jpg\""),
                     e.what());
        }
    }

    // A 255 x 178 bitmap in a 257 x 177 control: unscaled from the top left, the last row cut off,
    // the two columns to its right left to the parent.
    void topLeftPictureIsUnscaledAndClipped() {
        TBitmap bitmap;
        bitmap.LoadFromData(markedBitmap(255, 178));
        TImage image;
        image.resize(257, 177);
        auto graphic = std::make_unique<TBitmap>(bitmap);
        image.Picture()->setGraphic(std::move(graphic));
        const QImage shot = render(image);

        QCOMPARE(shot.pixel(0, 0), qRgb(200, 0, 0));
        QCOMPARE(shot.pixel(253, 176), qRgb(200, 0, 0)); // row 176 is the bitmap's, not its last
        // The bitmap's last column is x = 254, so green there shows that the width was not
        // stretched to 257.
        QCOMPARE(shot.pixel(254, 0), qRgb(0, 160, 0));
        QCOMPARE(shot.pixel(254, 176), qRgb(0, 160, 0));
        QCOMPARE(shot.pixel(255, 10), qRgb(255, 255, 255));
        QCOMPARE(shot.pixel(256, 176), qRgb(255, 255, 255));
        // The blue row is the bitmap's row 177, one below the control's last row. Blue at row 176
        // would mean the picture had been shrunk or moved up.
        for (int x = 0; x < 255; ++x) QVERIFY(shot.pixel(x, 176) != qRgb(0, 0, 200));
    }

    void centredPicture_data() {
        QTest::addColumn<QSize>("control");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("origin");
        // The origin is half the difference in size: (241 - 235) / 2 = 3 and (73 - 69) / 2 = 2.
        QTest::newRow("company form") << QSize(241, 73) << QSize(235, 69) << QPoint(3, 2);
        QTest::newRow("odd margins") << QSize(353, 73) << QSize(235, 69) << QPoint(59, 2);
        // Negative differences are halved towards zero: (20 - 25) / 2 gives -2 and (10 - 17) / 2
        // gives -3. Rounding down would give -3 and -4 and shift the picture by one pixel.
        QTest::newRow("larger than control") << QSize(20, 10) << QSize(25, 17) << QPoint(-2, -3);
    }

    void centredPicture() {
        QFETCH(QSize, control);
        QFETCH(QSize, picture);
        QFETCH(QPoint, origin);
        TBitmap bitmap;
        bitmap.LoadFromData(markedBitmap(picture.width(), picture.height()));
        TImage image;
        image.setCenter(true);
        image.resize(control);
        image.Picture()->setGraphic(std::make_unique<TBitmap>(bitmap));
        const QImage shot = render(image);

        // Compare the rendered control with the bitmap placed at `origin` by hand.
        QImage expected(control, QImage::Format_RGB32);
        // White matches the parent used by render(), which shows wherever the picture does not
        // reach.
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.drawImage(origin, bitmap.Image());
        painter.end();
        QCOMPARE(shot, expected);
    }
};

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
