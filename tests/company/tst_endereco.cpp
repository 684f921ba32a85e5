// The company-information form: its design content, a logo that outlives the form, the pictures
// kept as resources, and that the form never reaches the screen.
#include "platform/ui/Application.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "viewer/U_Endereco.h"

#include "ScreenWatch.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Expose // X's event code, not QEvent's

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// Whether some top-level X window is titled `title`.
bool xWindowTitled(const char* title) {
    // Opens a connection of its own, so the answer comes from the X server and not from Qt's view
    // of its windows. Only direct children of the root are examined, so a window inside a window
    // manager's frame is not looked at itself.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    bool found = false;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        // XFetchName returns zero for a window without a name. A name it does return belongs to
        // the caller and is freed before the next round.
        if (XFetchName(display, children[i], &name) && name) {
            found = qstrcmp(name, title) == 0;
            XFree(name);
        }
    }
    if (children) XFree(children);
    XCloseDisplay(display);
    return found;
}

// What libjpeg finds in a JPEG stream once it has consumed every scan.
struct JpegFacts {
    // Set last by inspectJpeg, so true means the stream was consumed to its end without a libjpeg
    // error.
    bool read = false;
    int width = 0, height = 0, components = 0, precision = 0, scans = 0;
    bool progressive = false, ycbcr = false, fullResolution = true;
};

// The base must stay the first member: the error handler gets only a pointer to it and casts that
// back to reach the jump buffer.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

JpegFacts inspectJpeg(const QByteArray& data) {
    JpegFacts facts;
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.base);
    // libjpeg's default handler ends the process, and a replacement must not return to the
    // library, so this one jumps out.
    errors.base.error_exit = [](j_common_ptr i) {
        std::longjmp(reinterpret_cast<JpegErrors*>(i->err)->jump, 1);
    };
    // An error in any later libjpeg call lands here. A fresh JpegFacts is returned because a local
    // changed after setjmp has no dependable value once longjmp has run.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return JpegFacts{};
    }
    jpeg_create_decompress(&info);
    // Empty data, as from a resource that cannot be opened, is a libjpeg error and so ends with
    // read still false.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    jpeg_read_header(&info, TRUE);
    facts.width = int(info.image_width);
    facts.height = int(info.image_height);
    facts.components = info.num_components;
    facts.precision = info.data_precision;
    facts.progressive = info.progressive_mode;
    facts.ycbcr = info.jpeg_color_space == JCS_YCbCr;
    // Sampling factors of 1 x 1 in all components mean that colour is stored at full resolution.
    // With the common 2 x 2 luma factors this would turn false.
    for (int c = 0; c < info.num_components; ++c)
        facts.fullResolution = facts.fullResolution && info.comp_info[c].h_samp_factor == 1 &&
                               info.comp_info[c].v_samp_factor == 1;
    // Buffered-image mode lets libjpeg count the scans as it takes them in.
    info.buffered_image = TRUE;
    jpeg_start_decompress(&info);
    // The whole stream is in memory, so the source never has to suspend for more input and the
    // loop runs on to the end of the image.
    while (jpeg_consume_input(&info) != JPEG_REACHED_EOI) {}
    facts.scans = info.input_scan_number;
    // No pixels were read out, so the decompression is abandoned and not finished.
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    facts.read = true;
    return facts;
}

QByteArray resource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs initTestCase first, then the test slots in the order declared. A test that needs a
// form builds a new one under the shared owner and destroys it again, so no form is carried over
// to the next test.
class TestEndereco : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Application().Initialize(); // as the program does first
        owner.setWindowTitle("owner");
        owner.resize(200, 100);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
    }

    void builtHiddenWithItsDesignContent() {
        // Installed before the form is built, so that events sent during construction are caught
        // too.
        ScreenWatch watch;
        F_Endereco = new TF_Endereco(&owner);
        QCoreApplication::processEvents();
        QCOMPARE(F_Endereco->EditFanta->text(), QString("Korvane do Brasil"));
        QVERIFY(F_Endereco->EditRazao->text() != F_Endereco->EditFanta->text());
        QCOMPARE(F_Endereco->LabelVersao->Caption(), QString("1.0"));
        // The header is read when the form is built; the pixels wait for a paint.
        auto* logo = dynamic_cast<TJPEGImage*>(F_Endereco->ImageEmpresa->Picture()->Graphic());
        QVERIFY(logo);
        QCOMPARE(QSize(logo->Width(), logo->Height()), QSize(235, 69));
        QVERIFY(!logo->Decoded());

        QVERIFY(!F_Endereco->isVisible());
        // Stronger than being invisible: a hidden widget can still have a native window, and this
        // attribute would then be set.
        QVERIFY(!F_Endereco->testAttribute(Qt::WA_WState_Created));
        QVERIFY(!xWindowTitled("F_Endereco"));
        delete F_Endereco;
        // Events left over from the deletion are handled while the watch is still in place, before
        // its list is checked.
        QCoreApplication::processEvents();
        QVERIFY2(watch.seen.isEmpty(), qPrintable(watch.seen.join(' ')));
        QVERIFY(xWindowTitled("owner")); // the search itself works
    }

    // Never shown, but built as designed: every control where the layout puts it, the labels
    // sized to their design texts in the form's fonts.
    void layout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry"); // width 0: not compared
        QTest::newRow("EditRazao") << "EditRazao" << QRect(80, 8, 209, 21);
        QTest::newRow("EditFanta") << "EditFanta" << QRect(80, 32, 209, 21);
        QTest::newRow("Label2") << "Label2" << QRect(16, 16, 49, 13);
        QTest::newRow("Label3") << "Label3" << QRect(16, 40, 45, 13);
        QTest::newRow("ImageEmpresa") << "ImageEmpresa" << QRect(64, 80, 241, 73);
        // A height of 0 is skipped as well, so only the position of this label is compared.
        QTest::newRow("LabelVersao") << "LabelVersao" << QRect(168, 240, 0, 0);
        QTest::newRow("Label1") << "Label1" << QRect(104, 248, 58, 16);
        QTest::newRow("LabelEndereco") << "LabelEndereco" << QRect(80, 272, 200, 13);
        QTest::newRow("LabelCidade") << "LabelCidade" << QRect(80, 296, 200, 13);
        QTest::newRow("LabelTeleFax") << "LabelTeleFax" << QRect(80, 320, 200, 13);
        QTest::newRow("LabelEmail") << "LabelEmail" << QRect(80, 344, 200, 13);
        QTest::newRow("LabelInternet") << "LabelInternet" << QRect(80, 362, 200, 13);
    }

    void layout() {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        TF_Endereco form(&owner);
        QWidget* w = form.findChild<QWidget*>(control);
        QVERIFY(w);
        QCOMPARE(w->pos(), geometry.topLeft());
        if (geometry.height()) QCOMPARE(w->height(), geometry.height());
        if (geometry.width()) QCOMPARE(w->width(), geometry.width());
        QVERIFY(!form.isVisible());
    }

    // The white check sets the low four bits of each channel, so any value from 240 up counts as
    // 255, which leaves room for JPEG loss.
    void logoOutlivesTheForm() {
        TImage image(&owner);
        image.setGeometry(0, 0, 241, 73);
        // Centring the 235 x 69 logo in 241 x 73 leaves margins of (241 - 235) / 2 = 3 and (73 -
        // 69) / 2 = 2, the offsets used for the pixels below.
        image.setCenter(true);
        F_Endereco = new TF_Endereco(&owner);
        image.setPicture(*F_Endereco->ImageEmpresa->Picture());
        // The form has to go before the grab. The grab paints the image, which is what decodes the
        // logo, so decoding is shown to work without the form.
        delete F_Endereco;

        const QImage shot = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
        auto* logo = dynamic_cast<TJPEGImage*>(image.Picture()->Graphic());
        QVERIFY(logo && logo->Decoded() && !logo->Pixels().isNull());
        QCOMPARE(logo->Pixels().size(), QSize(235, 69));
        // The centred word mark: white ground inside the picture, navy letters somewhere.
        QCOMPARE(shot.pixel(3, 2) | 0x0f0f0f, qRgb(255, 255, 255));
        bool navy = false;
        // Covers just the logo: rows 2 to 70 and columns 3 to 237, since 2 + 69 = 71 and 3 + 235 =
        // 238.
        for (int y = 2; y < 71 && !navy; ++y)
            for (int x = 3; x < 238 && !navy; ++x) {
                const QRgb p = shot.pixel(x, y);
                // Loose limits allow for JPEG loss: a navy of (0, 0, 128) passes, while white
                // fails on red and black fails on blue.
                navy = qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) > 100;
            }
        QVERIFY(navy);
    }

    void logoIsProgressiveInSevenScans() {
        F_Endereco = new TF_Endereco(&owner);
        // Held in a QByteArray of its own, so the bytes stay valid after the form is deleted.
        const QByteArray data =
            static_cast<TJPEGImage*>(F_Endereco->ImageEmpresa->Picture()->Graphic())->Data();
        delete F_Endereco;
        // The picture must hand back the file's bytes unchanged; a re-encoded logo could lose the
        // scan structure checked below.
        QCOMPARE(data, resource(":/company/logo.jpg"));

        const JpegFacts facts = inspectJpeg(data);
        QVERIFY(facts.read);
        QCOMPARE(QSize(facts.width, facts.height), QSize(235, 69));
        QVERIFY(facts.progressive);
        QCOMPARE(facts.scans, 7);
        QCOMPARE(facts.precision, 8);
        QCOMPARE(facts.components, 3);
        QVERIFY(facts.ycbcr);
        QVERIFY(facts.fullResolution);
    }

    // The About box's illustration: 255 x 178, 8 bits per pixel with a full 256-colour palette,
    // stored without compression (BITMAPINFOHEADER fields).
    void aboutBitmapIsUncompressedWithPalette() {
        // Resources linked in from a static library may not register themselves, so this is done
        // before the file is opened.
        Q_INIT_RESOURCE(company);
        const QByteArray bmp = resource(":/company/about.bmp");
        // The two headers take 14 + 40 = 54 bytes. This check must come first, because the readers
        // below do not check bounds; the furthest read ends at byte 50.
        QVERIFY(bmp.size() >= 54 && bmp.startsWith("BM"));
        // BMP fields are little-endian whatever the host's byte order is.
        auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bmp.constData() + at); };
        auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bmp.constData() + at); };
        QCOMPARE(u32(14), 40u);
        QCOMPARE(u32(18), 255u);
        QCOMPARE(u32(22), 178u);
        QCOMPARE(u16(28), quint16(8));
        QCOMPARE(u32(30), 0u); // BI_RGB
        QCOMPARE(u32(46), 256u);
        // That is 14 + 40 + 1024 = 1078, with four bytes for each palette entry.
        QCOMPARE(u32(10), 14u + 40u + 256u * 4u);               // pixels right after the palette
        // Rows are padded to a multiple of four, so 255 pixels take 256 bytes, and 1078 + 45568
        // gives a file of 46646 bytes with nothing after the pixels.
        QCOMPARE(qsizetype(u32(10) + 256u * 178u), bmp.size()); // rows padded to 256 bytes
    }

private:
    // A QWidget needs a running QApplication; QTEST_MAIN creates that before the test object and
    // so before this member.
    QWidget owner;
};

QTEST_MAIN(TestEndereco)
#include "tst_endereco.moc"
