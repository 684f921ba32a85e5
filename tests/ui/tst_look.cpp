// The whole program has the classic look: Qt's "Windows" style in the classic colours, so that
// the boxes, edits, scroll bars and tab pages that Qt draws match the controls that draw
// themselves.

#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PageControl.h"

#include "tests/support/Modal.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStyle>
#include <QTabWidget>
#include <QtTest>

#include <stdexcept>

class TestLook : public QObject {
    Q_OBJECT

    // An answer noting a box's buttons and whether any of them carries an icon; it closes the box.
    static ModalAnswerer::Answer noteButtons(QStringList& buttons, bool& iconSeen) {
        return [&buttons, &iconSeen](QWidget* box) {
            for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
                if (!b->isVisible()) continue;
                buttons << b->text();
                iconSeen = iconSeen || !b->icon().isNull();
            }
            box->close();
        };
    }

private slots:
    void initTestCase() {
        Application().Initialize();
        Application().setTitle(QStringLiteral("KORVANE"));
    }

    void classicStyleAndColours() {
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("windows"));
        QCOMPARE(clBtnFace(), QColor(192, 192, 192));
        QCOMPARE(clWindow(), QColor(255, 255, 255));
        QCOMPARE(clWindowFrame(), QColor(0, 0, 0));
        QCOMPARE(clBtnShadow(), QColor(128, 128, 128));
        QCOMPARE(clBtnHighlight(), QColor(255, 255, 255));
        QCOMPARE(QApplication::palette().color(QPalette::Window), clBtnFace());
    }

    // The error box and the standard boxes show text buttons alike, none with a style icon.
    void boxButtonsWithoutIcons_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("error box") << 0;
        QTest::newRow("warning") << 1;
        QTest::newRow("confirm") << 2;
    }
    void boxButtonsWithoutIcons() {
        QFETCH(int, kind);
        QStringList buttons;
        bool iconSeen = false;
        ModalAnswerer answerer({noteButtons(buttons, iconSeen)});
        if (kind == 0)
            Application().ShowException(std::runtime_error("Table is busy"));
        else if (kind == 1)
            MessageDlg(QStringLiteral("Session in progress."), mtWarning, {mbOK}, 0);
        else
            MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, {mbOK, mbCancel}, 0);
        QVERIFY(!buttons.isEmpty());
        QVERIFY2(!iconSeen, qPrintable(buttons.join(u',')));
    }

    // An edit sits in the 2-pixel sunken client edge: shadow and dark shadow above and left,
    // highlight and face below and right.
    void editHasSunkenClientEdge() {
        QWidget window;
        auto* edit = new TDBEdit(&window);
        edit->setGeometry(10, 10, 121, 21);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage img = edit->grab().toImage();
        const int y = img.height() / 2;
        const int x = img.width() / 2;
        const QPalette pal = edit->palette();
        QCOMPARE(img.pixelColor(0, y), clBtnShadow());
        QCOMPARE(img.pixelColor(1, y), pal.color(QPalette::Shadow));
        QCOMPARE(img.pixelColor(x, 0), clBtnShadow());
        QCOMPARE(img.pixelColor(x, 1), pal.color(QPalette::Shadow));
        QCOMPARE(img.pixelColor(img.width() - 1, y), clBtnHighlight());
        QCOMPARE(img.pixelColor(img.width() - 2, y), clBtnFace());
        QCOMPARE(img.pixelColor(x, img.height() - 1), clBtnHighlight());
        QCOMPARE(img.pixelColor(x, img.height() - 2), clBtnFace());
        QCOMPARE(img.pixelColor(2, y), clWindow());
    }

    // A tab sheet is in the button face colour, as the window around it.
    void tabPageIsButtonFace() {
        QTabWidget tabs;
        usePageControlMetrics(&tabs);
        tabs.addTab(new QWidget, QStringLiteral("Initial Page"));
        tabs.addTab(new QWidget, QStringLiteral("Particulars"));
        tabs.resize(300, 200);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        const QImage img = tabs.grab().toImage();
        QCOMPARE(img.pixelColor(150, 120), clBtnFace());
        QCOMPARE(img.pixelColor(8, 30), clBtnFace());
    }
};

QTEST_MAIN(TestLook)
#include "tst_look.moc"
