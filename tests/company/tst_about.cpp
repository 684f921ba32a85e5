// The About box: a fixed dialog closed only from its title bar, and its illustration clipped to
// the image area.
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "viewer/U_About.h"

#include <QtTest>

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void escapeLeavesItOpenTheCloseBoxCloses()
    {
        QWidget owner;
        owner.show();
        AboutBox = new TAboutBox(&owner);
        bool openAfterEscape = false;
        QTimer::singleShot(0, AboutBox, [&] {
            QTest::keyClick(AboutBox, Qt::Key_Escape);
            QCoreApplication::processEvents();
            openAfterEscape = AboutBox->isVisible();
            AboutBox->close();  // what the close box and Alt+F4 do
        });
        AboutBox->exec();
        QVERIFY(openAfterEscape);
        QVERIFY(!AboutBox->isVisible());
        delete AboutBox;
    }

    void titleBarHasOnlyTheCloseBox()
    {
        TAboutBox box(nullptr);
        const Qt::WindowFlags flags = box.windowFlags();
        QCOMPARE(box.windowTitle(), QString("KORVANE do Brasil Ltda"));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                           | Qt::WindowContextHelpButtonHint)));
        QCOMPARE(box.minimumSize(), QSize(289, 313));
        QCOMPARE(box.maximumSize(), QSize(289, 313));
    }

    // The 255 x 178 illustration in the 257 x 177 image: unscaled, its last row cut off.
    void illustrationIsUnscaledAndClipped()
    {
        TAboutBox box(nullptr);
        const TGraphic* bitmap = box.Image1->Picture()->Graphic();
        QVERIFY(dynamic_cast<const TBitmap*>(bitmap));
        QCOMPARE(QSize(bitmap->Width(), bitmap->Height()), QSize(255, 178));
        QCOMPARE(box.Image1->size(), QSize(257, 177));
        QVERIFY(!box.Image1->Center());

        const QImage shot = box.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage source =
            static_cast<const TBitmap*>(bitmap)->Image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.copy(0, 0, 255, 177), source.copy(0, 0, 255, 177));
    }

    void versionLabelGrowsToTheRight()
    {
        TAboutBox box(nullptr);
        const QRect before = box.Label11->geometry();
        box.Label11->setCaption("1.0.12 beta");
        QCOMPARE(box.Label11->pos(), before.topLeft());
        QVERIFY(box.Label11->width() > before.width());
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
