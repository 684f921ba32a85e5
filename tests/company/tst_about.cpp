// The About box: a fixed dialog closed only from its title bar, and its illustration clipped to
// the image area.
#include "platform/ui/Application.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "viewer/U_About.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Endereco.h"
#include "viewer/U_Manifesto.h"

#include "ScreenWatch.h"
#include "tests/support/Modal.h"

#include <QApplication>
#include <QTranslator>
#include <QtTest>

namespace {

// Gives the company form a new version text each time one is built, so that a box showing it
// proves that it was copied from a fresh form.
class VersionStamp : public QTranslator {
public:
    mutable int issued = 0;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "TF_Endereco") == 0 && qstrcmp(source, "1.0") == 0)
            return QStringLiteral("1.0.%1").arg(++issued);
        return QString();
    }
};

// What the About box opened by `open` showed, read while it is up; then closes it.
struct Shown {
    QString version;
    bool fromManifest = false;
    int companyForms = -1;
};

template <typename Open>
Shown whileShown(Open open) {
    Shown shown;
    ModalAnswerer answerer({closeAfter([&](QWidget* w) {
        auto* box = qobject_cast<TAboutBox*>(w);
        if (!box) return;
        shown.version = box->Label11->Caption();
        shown.fromManifest = box->parent() == F_Manifesto;
        shown.companyForms = int(F_Manifesto->findChildren<TF_Endereco*>().size());
    })});
    open();
    answerer.waitForAnswered();
    return shown;
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Application().Initialize(); // as the program does first
        DM_BL = new TDM_BL(qApp);
        F_Manifesto = new TF_Manifesto;
        F_Manifesto->show();
        QVERIFY(QTest::qWaitForWindowExposed(F_Manifesto));
        QCoreApplication::installTranslator(&stamp);
    }

    void cleanupTestCase() {
        QCoreApplication::removeTranslator(&stamp);
        delete F_Manifesto;
    }

    // The About button and both status panels open the box with the company form's version;
    // each time with a fresh box and a fresh company form, both freed again.
    void openedFromTheManifestWindow_data() {
        QTest::addColumn<int>("trigger"); // -1: the About button, else the status panel
        QTest::newRow("About button") << -1;
        QTest::newRow("status panel 0") << 0;
        QTest::newRow("status panel 1") << 1;
    }

    void openedFromTheManifestWindow() {
        QFETCH(int, trigger);
        auto open = [&] {
            if (trigger < 0)
                F_Manifesto->SB_AboutBox->click();
            else
                QTest::mouseClick(F_Manifesto->StatusBar1, Qt::LeftButton, {},
                                  F_Manifesto->StatusBar1->PanelRect(trigger).center());
        };
        ScreenWatch watch;
        for (int time = 0; time < 2; ++time) {
            const int before = stamp.issued;
            const Shown shown = whileShown(open);
            QCOMPARE(stamp.issued, before + 1);
            QCOMPARE(shown.version, QStringLiteral("1.0.%1").arg(stamp.issued));
            QVERIFY(shown.fromManifest);
            QCOMPARE(shown.companyForms, 0); // freed before the box is shown
            QVERIFY(F_Manifesto->findChildren<TAboutBox*>().isEmpty());
        }
        QVERIFY2(watch.seen.isEmpty(), qPrintable(watch.seen.join(' ')));
    }

    // Without a translation in the way, the version copied is the design text.
    void designVersionIsShown() {
        QCoreApplication::removeTranslator(&stamp);
        const Shown shown = whileShown([] { F_Manifesto->SB_AboutBox->click(); });
        QCoreApplication::installTranslator(&stamp);
        QCOMPARE(shown.version, QString("1.0"));
    }

    void escapeLeavesItOpenTheCloseBoxCloses() {
        QWidget owner;
        owner.show();
        AboutBox = new TAboutBox(&owner);
        bool openAfterEscape = false;
        ModalAnswerer answerer({[&](QWidget*) {
            QTest::keyClick(AboutBox, Qt::Key_Escape);
            settle();
            openAfterEscape = AboutBox->isVisible();
            AboutBox->close(); // what the close box and Alt+F4 do
        }});
        AboutBox->exec();
        QVERIFY(openAfterEscape);
        QVERIFY(!AboutBox->isVisible());
        delete AboutBox;
    }

    void titleBarHasOnlyTheCloseBox() {
        TAboutBox box(nullptr);
        const Qt::WindowFlags flags = box.windowFlags();
        QCOMPARE(box.windowTitle(), QString("KORVANE do Brasil Ltda"));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowContextHelpButtonHint)));
        QCOMPARE(box.minimumSize(), QSize(289, 313));
        QCOMPARE(box.maximumSize(), QSize(289, 313));
    }

    // The 255 x 178 illustration in the 257 x 177 image: unscaled, its last row cut off.
    void illustrationIsUnscaledAndClipped() {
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

    // The panel and its contents where the layout puts them; the labels size themselves to the
    // design texts in their fonts (the company name and web address are texts of our own, so
    // only their positions are given).
    void layout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry"); // width 0: not compared
        QTest::addColumn<bool>("bold");
        QTest::newRow("Panel1") << "Panel1" << QRect(8, 8, 273, 297) << false;
        QTest::newRow("Image1") << "Image1" << QRect(8, 8, 257, 177) << false;
        QTest::newRow("first-row caption") << "Label1" << QRect(8, 200, 47, 13) << false;
        QTest::newRow("Label2") << "Label2" << QRect(68, 200, 0, 13) << true;
        QTest::newRow("Comments") << "Comments" << QRect(8, 224, 52, 13) << false;
        QTest::newRow("Label3") << "Label3" << QRect(68, 224, 75, 13) << true;
        QTest::newRow("Label4") << "Label4" << QRect(8, 248, 25, 13) << false;
        QTest::newRow("Label5") << "Label5" << QRect(68, 248, 49, 13) << true;
        QTest::newRow("Label10") << "Label10" << QRect(144, 248, 38, 13) << false;
        QTest::newRow("Label11") << "Label11" << QRect(190, 248, 19, 13) << true;
        QTest::newRow("Label7") << "Label7" << QRect(8, 272, 39, 13) << false;
        QTest::newRow("Label6") << "Label6" << QRect(68, 272, 0, 13) << true;
    }

    void layout() {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QFETCH(bool, bold);
        TAboutBox box(nullptr);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QWidget* w = box.findChild<QWidget*>(control);
        QVERIFY(w);
        QCOMPARE(w->pos(), geometry.topLeft());
        QCOMPARE(w->height(), geometry.height());
        if (geometry.width()) QCOMPARE(w->width(), geometry.width());
        if (auto* label = qobject_cast<TLabel*>(w)) {
            QCOMPARE(label->font(), uiFont(QStringLiteral("MS Sans Serif"), 11, bold));
            QCOMPARE(label->FontColor(),
                     bold ? QColor(0, 0, 128) : box.palette().color(QPalette::WindowText));
        }
    }

    void versionLabelGrowsToTheRight() {
        TAboutBox box(nullptr);
        const QRect before = box.Label11->geometry();
        box.Label11->setCaption("1.0.12 beta");
        QCOMPARE(box.Label11->pos(), before.topLeft());
        QVERIFY(box.Label11->width() > before.width());
    }

private:
    VersionStamp stamp;
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
