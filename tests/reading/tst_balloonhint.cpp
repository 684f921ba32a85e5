/*
 * Rests the simulated mouse on buttons of a small window and checks which kind of hint comes up: a
 * TBalloonWindow while a TBalloonHint exists, the plain QToolTip once it is gone. The window and
 * its buttons are built once and shared by the tests, while the TBalloonHint is made inside a test
 * and dies with its local owner. Hints come and go on timers, so the tests poll with timeouts
 * where a delay is expected and check at once where the effect must be immediate.
 */
#include "platform/ui/Application.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/HintWindow.h"

#include <QApplication>
#include <QBitmap>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace {

// Searches the top-level widgets because a balloon is a window of its own, not a child of the
// control it describes. Returns null when none is showing; a hidden balloon does not count.
TBalloonWindow* visibleBalloon() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* balloon = qobject_cast<TBalloonWindow*>(w); balloon && balloon->isVisible())
            return balloon;
    }
    return nullptr;
}

} // namespace

// Hints of a small window, shown through the application's hint handling.
class BalloonHintTest : public QObject {
    Q_OBJECT
    QWidget* window_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* twoLines_ = nullptr;
    QPushButton* noHint_ = nullptr;

    QPushButton* button(const QString& name) { return window_->findChild<QPushButton*>(name); }

    // Moves the mouse away and onto the control, so that its hint starts anew.
    void restOn(QWidget* control, QPoint pos = QPoint(20, 10)) {
        // The pointer is parked on the button without a tooltip until any old hint has gone.
        // Without that stop, a hint left from an earlier test could be taken for the new one.
        QTest::mouseMove(noHint_, QPoint(5, 5));
        QTRY_VERIFY(noHint_->underMouse()); // moves in quick succession may reach us as one
        QTRY_VERIFY(!visibleBalloon() && !QToolTip::isVisible());
        QTest::mouseMove(control, pos);
    }

private slots:
    void initTestCase() {
        Application().Initialize();
        window_ = new QWidget;
        window_->setGeometry(300, 300, 400, 200);
        print_ = new QPushButton("Print", window_);
        print_->setObjectName("print");
        print_->setGeometry(10, 10, 93, 25);
        print_->setToolTip(QString::fromUtf8("Impressão"));
        twoLines_ = new QPushButton("Two", window_);
        twoLines_->setObjectName("twoLines");
        twoLines_->setGeometry(120, 10, 93, 25);
        // The ampersand stays an ordinary character until a test makes it the line separator; then
        // this text becomes two balloon lines.
        twoLines_->setToolTip("First line&Second line");
        noHint_ = new QPushButton("None", window_);
        noHint_->setGeometry(10, 100, 93, 25);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }
    void cleanupTestCase() { delete window_; }

    void balloonWhileComponentExists_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one line") << "print" << QStringList{QString::fromUtf8("Impressão")};
        QTest::newRow("line separator") << "twoLines" << QStringList{"First line", "Second line"};
    }
    void balloonWhileComponentExists() {
        QFETCH(QString, control);
        QFETCH(QStringList, lines);
        // The owner is never shown, so it cannot disturb the focus and activation compared below.
        // It frees the balloon component when the test ends, also after a failed check.
        QWidget owner;
        auto* balloonHint = new TBalloonHint(&owner);
        balloonHint->setLineSeparator("&");
        balloonHint->setColor(QColor(255, 255, 225));
        QWidget* focusBefore = QApplication::focusWidget();
        QWidget* activeBefore = QApplication::activeWindow();

        restOn(button(control), QPoint(30, 12));
        QVERIFY(!visibleBalloon()); // not before the mouse has rested
        QTRY_VERIFY_WITH_TIMEOUT(visibleBalloon(), 3000);
        TBalloonWindow* balloon = visibleBalloon();
        QCOMPARE(balloon->lines(), lines);
        QVERIFY(!QToolTip::isVisible());

        // On top, and the focus stays where it was.
        QVERIFY(balloon->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(balloon->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QCOMPARE(QApplication::focusWidget(), focusBefore);
        QCOMPARE(QApplication::activeWindow(), activeBefore);

        // The tail's tip is the mouse position; the corners are cut round.
        QCOMPARE(balloon->tip(), button(control)->mapToGlobal(QPoint(30, 12)));
        // The mask is the window's real outline in its own coordinates, so the global tip is
        // mapped back before the lookup. The tip must lie inside it, which makes the tail part of
        // the window's shape.
        const QRegion mask = balloon->mask();
        QVERIFY(mask.contains(balloon->mapFromGlobal(balloon->tip())));
        const QRect box = mask.boundingRect();
        QVERIFY(!mask.contains(box.topLeft()));
        QVERIFY(!mask.contains(box.topRight()));
        QVERIFY(mask.contains(box.center()));

        // The balloon's colour fills its body.
        const QImage shot = balloon->grab().toImage();
        // Samples two pixels below the top of the mask's box, halfway across, where the body has
        // to be rather than the tail or the text. Image pixels match widget coordinates at a
        // device pixel ratio of 1.
        QCOMPARE(shot.pixelColor(box.center().x(), box.top() + 2), QColor(255, 255, 225));

        // It goes away by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!visibleBalloon(), 6000);
    }

    void aClickHidesTheBalloon() {
        QWidget owner;
        new TBalloonHint(&owner);
        restOn(print_);
        QTRY_VERIFY_WITH_TIMEOUT(visibleBalloon(), 3000);
        // The click lands on another button than the one with the hint, and the next check does
        // not wait: the balloon has to be gone by the time the click has been handled.
        QTest::mouseClick(noHint_, Qt::LeftButton);
        QVERIFY(!visibleBalloon());
    }

    void standardHintOnceComponentIsFreed() {
        {
            // The inner block ends the component's life in mid-test, so the same button can be
            // tried with and without it.
            QWidget owner;
            new TBalloonHint(&owner);
            restOn(print_);
            QTRY_VERIFY_WITH_TIMEOUT(visibleBalloon(), 3000);
        }
        QVERIFY(!visibleBalloon()); // freeing the component takes its balloon along
        restOn(print_);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
        QCOMPARE(QToolTip::text(), QString::fromUtf8("Impressão"));
        QVERIFY(!visibleBalloon());
        // Waiting for the tooltip to go keeps it from reaching into whatever runs next.
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 6000);
    }
};

QTEST_MAIN(BalloonHintTest)
#include "tst_balloonhint.moc"
