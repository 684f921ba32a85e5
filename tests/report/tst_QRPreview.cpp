// The preview window on the B/L report: its pages as a reader sees them, page navigation, zoom,
// and the report file saved and loaded back.

#include <QGraphicsView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/report/QRLabel.h"
#include "platform/report/QRMemo.h"
#include "platform/report/QRPreview.h"
#include "printing/U_BLPrint.h"
#include "tests/support/PageOcr.h"

namespace {

// A report form with the vessel filled in and, for a second page, enough lines of goods.
qr::Document report(const QString& vessel, int goodsLines = 0) {
    TF_BLPrint form;
    form.findChild<TQRLabel*>(u"QRLabel35"_qs)->setCaption(vessel);
    QStringList goods;
    for (int i = 1; i <= goodsLines; ++i) goods << QStringLiteral("GOODS LINE %1").arg(i);
    form.QRMemo2->setLines(goods);
    return form.QuickRep1->Prepare();
}

QString status(const qr::PreviewWindow& w) {
    return w.findChild<QLabel*>(u"status"_qs)->text();
}

} // namespace

class TestQRPreview : public QObject {
    Q_OBJECT

private slots:
    // A long vessel name is read whole from the screen, where it grows over the caption beside it.
    void longValueReadsWholeOnScreen() {
        const QString vessel = u"BA\u00CDA DE TODOS OS SANTOS V.402N"_qs;
        qr::PreviewWindow w(report(vessel), TQRPrinterSettings());
        w.resize(1200, 1000);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.zoomToWidth();
        QApplication::processEvents();
        auto* view = w.findChild<QPrintPreviewWidget*>()->findChild<QGraphicsView*>();
        QVERIFY(view);
        const QImage shot = view->viewport()->grab().toImage();
        QTemporaryDir dir;
        const QString file = dir.filePath(u"top.png"_qs);
        // The top of the page down to the voyage lines.
        QVERIFY(shot.copy(0, 0, shot.width(), shot.height() / 2).save(file));
        QString error;
        const QString read = testsupport::readPictureLine(file, &error, true);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(testsupport::plainText(read).contains(testsupport::plainText(vessel)),
                 qPrintable(read));
    }

    void navigationAndZoom() {
        qr::PreviewWindow w(report(u"MV SANTA"_qs, 80), TQRPrinterSettings());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.pageCount(), 2);
        QCOMPARE(w.findChild<QPrintPreviewWidget*>()->pageCount(), 2);
        QCOMPARE(status(w), u"Page 1 of 2"_qs);
        w.nextPage();
        QCOMPARE(status(w), u"Page 2 of 2"_qs);
        w.nextPage(); // stays on the last page
        QCOMPARE(w.currentPage(), 1);
        w.firstPage();
        QCOMPARE(status(w), u"Page 1 of 2"_qs);
        w.lastPage();
        w.previousPage();
        QCOMPARE(w.currentPage(), 0);

        w.zoomTo100();
        QCOMPARE(w.zoomFactor(), 1.0);
        w.zoomIn();
        QCOMPARE(w.zoomFactor(), 1.25);
        w.zoomOut();
        w.zoomOut();
        QCOMPARE(w.zoomFactor(), 0.8);
        for (int i = 0; i < 30; ++i) w.zoomIn();
        QCOMPARE(w.zoomFactor(), 8.0);
        w.zoomToFit();
        QVERIFY(w.zoomFactor() < 8.0);
    }

    void reportFileRoundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"bl.qrp"_qs);
        {
            qr::PreviewWindow w(report(u"MV SANTA"_qs, 80), TQRPrinterSettings());
            w.saveTo(path);
        }
        qr::PreviewWindow w(report(u"OTHER"_qs), TQRPrinterSettings());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.pageCount(), 1);
        w.loadFrom(path);
        QCOMPARE(w.pageCount(), 2);
        QCOMPARE(w.findChild<QPrintPreviewWidget*>()->pageCount(), 2);
        QCOMPARE(status(w), u"Page 1 of 2"_qs);
        bool found = false;
        for (const qr::Item& it : w.document().pages.at(0)) found = found || it.text == u"MV SANTA";
        QVERIFY(found);

        QFile damaged(dir.filePath(u"damaged.qrp"_qs));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a report");
        damaged.close();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, w.loadFrom(damaged.fileName()));
        QCOMPARE(w.pageCount(), 2); // the shown report stays
    }
};

QTEST_MAIN(TestQRPreview)
#include "tst_QRPreview.moc"
