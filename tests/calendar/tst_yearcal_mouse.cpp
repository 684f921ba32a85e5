/*
 * Sends mouse events to the calendar control and checks two outcomes: the handler calls, logged in
 * order of arrival, and the marker drawn over the pressed day. Pictures of the canvas from before,
 * during and after a press are compared, since the marker is XOR-ed on and vanishes when drawn a
 * second time. A press that makes a hit test sets the date that the later click, release or
 * double-click reports. init() supplies a shown control of known size and an empty log, on which
 * the press points in the tables depend.
 */
#include "calendar/YearCal.h"
#include "tests/calendar/YearCalSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace {

// One call of the control's events, as the log records it.
struct Call {
    QString event;
    TDateTime date;
    // Clicks carry no button, shift state or position; their entries keep these defaults, with -1
    // for no button given.
    int button = -1;
    TShiftState shift = 0;
    QPoint pos;
};

// Delivers one event straight to w and returns once it is handled, so log and canvas can be read
// at once. A position outside the widget is delivered too; what becomes of it is up to the
// control.
void send(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint pos) {
    // Qt's set of held buttons is the state after the event: a pressed button is in it, a released
    // one no longer.
    Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The bounding box of the pixels in which two pictures differ.
QRect difference(const QImage& a, const QImage& b) {
    // Starts null, which a union ignores, so the first differing pixel sets the box and equal
    // pictures leave it null. Both pictures must have the same size.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

TDateTime ymd(int y, int m, int d) {
    return EncodeDate(y, m, d);
}

} // namespace

class TestYearCalMouse : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    TDRYearCal* cal = nullptr;
    QList<Call> log;

    // Down and up are attached separately because the control's behaviour depends on it: without
    // OnMouseDown a press makes no hit test and draws no marker. The handlers write to this
    // object's log, whichever control they are attached to.
    void logMouse(TDRYearCal* c, bool down, bool up) {
        if (down)
            c->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState s, int x, int y,
                                    TDateTime d) {
                log << Call{QStringLiteral("down"), d, int(b), s, QPoint(x, y)};
            };
        if (up)
            c->OnMouseUp = [this](QObject*, TMouseButton b, TShiftState s, int x, int y,
                                  TDateTime d) {
                log << Call{QStringLiteral("up"), d, int(b), s, QPoint(x, y)};
            };
    }
    void logClicks(TDRYearCal* c) {
        c->OnClick = [this](QObject*, TDateTime d) { log << Call{QStringLiteral("click"), d}; };
        c->OnDblClick = [this](QObject*, TDateTime d) {
            log << Call{QStringLiteral("dblclick"), d};
        };
    }
    QStringList events() const {
        QStringList names;
        for (const Call& c : log) names << c.event;
        return names;
    }
    // A deep copy, because the tests need the picture from before a press while the control goes
    // on drawing on its canvas.
    QImage canvas() const { return YearCalProbe::canvas(*cal).copy(); }

private slots:
    void init() {
        SetDateTimeClock([] { return QDateTime(QDate(2026, 6, 15), QTime(12, 0)); });
        log.clear();
        window = new QWidget;
        // Larger than the control, so that points such as (650, 420) lie beside it but within the
        // window.
        window->resize(700, 500);
        cal = new TDRYearCal(window);
        cal->setFont(sansSerif11());
        cal->setColor(kBackground);
        cal->setDisplayYear(true);
        cal->setYear(2003);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        // The press points assume this size; with another font or layout they would hit other
        // days.
        QCOMPARE(cal->size(), QSize(596, 336));
    }
    void cleanup() {
        delete window;
        SetDateTimeClock({});
    }

    void hitTest_data() {
        QTest::addColumn<int>("vertDayGap");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<double>("date");
        QTest::addColumn<QRect>("frame"); // left, top, right, bottom corners of the marker
        // A frame runs from one pixel left of the cell to 13 right of its left edge, and from the
        // top of its text line to the top of the next. 1 January is in the cell at x = 5 + 3 * 20
        // = 65, y = 30, so its frame is 64 to 78 by 30 to 43. Points off the days still get one:
        // (0, 0) the 1st of January, (595, 335) the 31st of December.
        QTest::newRow("top-left corner above January")
            << 0 << QPoint(0, 0) << ymd(2003, 1, 1) << QRect(QPoint(64, 30), QPoint(78, 43));
        QTest::newRow("31 December") << 0 << QPoint(520, 310) << ymd(2003, 12, 31)
                                     << QRect(QPoint(514, 306), QPoint(528, 319));
        QTest::newRow("bottom-right pixel") << 0 << QPoint(595, 335) << ymd(2003, 12, 31)
                                            << QRect(QPoint(514, 306), QPoint(528, 319));
        QTest::newRow("x 145 still January")
            << 0 << QPoint(145, 32) << ymd(2003, 1, 4) << QRect(QPoint(124, 30), QPoint(138, 43));
        // Month columns part at 150 - 4 = 146. The point is at February's Sunday side of week row
        // 0, where only Saturday the 1st stands, so the 1st is taken.
        QTest::newRow("x 146, the boundary: February")
            << 0 << QPoint(146, 32) << ymd(2003, 2, 1) << QRect(QPoint(274, 30), QPoint(288, 43));
        QTest::newRow("gap right of Saturday")
            << 0 << QPoint(140, 32) << ymd(2003, 1, 4) << QRect(QPoint(124, 30), QPoint(138, 43));
        // Text lines are now 13 + 4 = 17 apart and months 144, so December's week row 4 starts at
        // 2 * 144 + 4 + 2 * 17 + 4 * 17 = 394.
        QTest::newRow("VertDayGap 4: 31 December") << 4 << QPoint(520, 399) << ymd(2003, 12, 31)
                                                   << QRect(QPoint(514, 394), QPoint(528, 407));
    }
    // A left press selects the date and frames its cell; the release erases the frame.
    void hitTest() {
        QFETCH(int, vertDayGap);
        QFETCH(QPoint, press);
        QFETCH(double, date);
        QFETCH(QRect, frame);
        // Flat lines leave the pen in LineColor, so that the frame's every edge shows.
        const QColor pen(0, 160, 0);
        cal->setCtl3D(false);
        cal->setLineColor(pen);
        cal->setVertDayGap(vertDayGap);
        logMouse(cal, true, true);
        // Taken after the setters, which repaint, so that the press alone makes the difference.
        const QImage plain = canvas();
        send(cal, QEvent::MouseButtonPress, Qt::LeftButton, press);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].date, date);
        QCOMPARE(log[0].pos, press);
        QCOMPARE(log[0].button, int(mbLeft));
        QVERIFY(log[0].shift & ssLeft);
        const QImage marked = canvas();
        // Equal boxes say two things: nothing outside the frame changed, and the change reaches
        // all four sides.
        QCOMPARE(difference(plain, marked), frame);
        // The brush (the white Color) inverts the inside; the pen outlines it, and the top and left
        // edges, which the fill covers too, get both.
        auto mixed = [&](QPoint p, QRgb with) {
            return QColor::fromRgb(plain.pixel(p) ^ (with & 0xFFFFFF));
        };
        // On a white pixel the inside turns black, the right and bottom edges become 0xFFFFFF ^
        // 0x00A000 = 0xFF5FFF, and the top and left edges, hit by both, come out as 0x00A000, the
        // pen's own colour.
        const QRgb white = 0xFFFFFF, green = pen.rgb() & 0xFFFFFF;
        QCOMPARE(marked.pixelColor(frame.topLeft() + QPoint(3, 3)),
                 mixed(frame.topLeft() + QPoint(3, 3), white));
        QCOMPARE(marked.pixelColor(frame.topLeft()), mixed(frame.topLeft(), white ^ green));
        QCOMPARE(marked.pixelColor(frame.topLeft() + QPoint(0, 5)),
                 mixed(frame.topLeft() + QPoint(0, 5), white ^ green));
        QCOMPARE(marked.pixelColor(frame.bottomRight()), mixed(frame.bottomRight(), green));
        QCOMPARE(marked.pixelColor(frame.topRight() + QPoint(0, 5)),
                 mixed(frame.topRight() + QPoint(0, 5), green));
        send(cal, QEvent::MouseButtonRelease, Qt::LeftButton, press);
        QCOMPARE(events(), (QStringList{"down", "up"}));
        QCOMPARE(log[1].date, date);
        // The release draws the same marker again, and a second XOR with the same colours gives
        // back the plain pixels.
        QVERIFY(canvas() == plain);
    }

    void singleClickOrder() {
        logMouse(cal, true, true);
        logClicks(cal);
        send(cal, QEvent::MouseButtonPress, Qt::LeftButton, {520, 310});
        // Released over January but still inside the control: that counts as a click, for the day
        // that was pressed.
        send(cal, QEvent::MouseButtonRelease, Qt::LeftButton, {10, 10});
        QCOMPARE(events(), (QStringList{"down", "click", "up"}));
        for (const Call& c : log)
            QCOMPARE(c.date, ymd(2003, 12, 31)); // the release makes no new hit test
        QCOMPARE(log[2].pos, QPoint(10, 10));
    }

    void onlyMouseUpMakesNoHitTest() {
        logMouse(cal, false, true);
        const QImage plain = canvas();
        send(cal, QEvent::MouseButtonPress, Qt::LeftButton, {520, 310});
        QVERIFY(canvas() == plain);
        send(cal, QEvent::MouseButtonRelease, Qt::LeftButton, {520, 310});
        QCOMPARE(events(), QStringList{"up"});
        // No hit test has been made, so the release reports the date 0.
        QCOMPARE(log[0].date, 0.0);
        QVERIFY(canvas() == plain);
    }

    void otherButtonsReportWithoutFrameOrClick_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("reported");
        QTest::newRow("right") << int(Qt::RightButton) << int(mbRight);
        QTest::newRow("middle") << int(Qt::MiddleButton) << int(mbMiddle);
    }
    void otherButtonsReportWithoutFrameOrClick() {
        QFETCH(int, button);
        QFETCH(int, reported);
        logMouse(cal, true, true);
        logClicks(cal);
        const QImage plain = canvas();
        // The hit test takes place, as the date below shows, but the canvas stays plain: the
        // marker belongs to the left button.
        send(cal, QEvent::MouseButtonPress, Qt::MouseButton(button), {146, 32});
        QVERIFY(canvas() == plain);
        send(cal, QEvent::MouseButtonRelease, Qt::MouseButton(button), {146, 32});
        QCOMPARE(events(), (QStringList{"down", "up"}));
        QCOMPARE(log[0].button, reported);
        QCOMPARE(log[0].date, ymd(2003, 2, 1));
        // Without a capture, a release outside the control does not reach it.
        send(cal, QEvent::MouseButtonPress, Qt::MouseButton(button), {146, 32});
        // send() delivers this release all the same, so it is the control that drops it because of
        // its position.
        send(cal, QEvent::MouseButtonRelease, Qt::MouseButton(button), {650, 32});
        QCOMPARE(events(), (QStringList{"down", "up", "down"}));
        QVERIFY(canvas() == plain);
    }

    // Side buttons are none of the three the events know: no hit test, frame or event at all.
    void extraButtonsAreNotReported_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("back") << int(Qt::BackButton);
        QTest::newRow("forward") << int(Qt::ForwardButton);
    }
    void extraButtonsAreNotReported() {
        QFETCH(int, button);
        logMouse(cal, true, true);
        logClicks(cal);
        const QImage plain = canvas();
        send(cal, QEvent::MouseButtonPress, Qt::MouseButton(button), {520, 310});
        QVERIFY(canvas() == plain);
        send(cal, QEvent::MouseButtonRelease, Qt::MouseButton(button), {520, 310});
        // A double-click of a side button must stay silent as well, along with the release that
        // follows it.
        send(cal, QEvent::MouseButtonDblClick, Qt::MouseButton(button), {520, 310});
        send(cal, QEvent::MouseButtonRelease, Qt::MouseButton(button), {520, 310});
        QCOMPARE(events(), QStringList{});
        QVERIFY(canvas() == plain);
    }

    void leftReleaseOutsideErasesTheFrameWithoutClick() {
        logMouse(cal, true, true);
        logClicks(cal);
        const QImage plain = canvas();
        send(cal, QEvent::MouseButtonPress, Qt::LeftButton, {520, 310});
        QVERIFY(canvas() != plain);
        // Unlike with the other buttons, a left release outside still reaches OnMouseUp, with its
        // position unchanged. The marker goes, and only the click is left out.
        send(cal, QEvent::MouseButtonRelease, Qt::LeftButton, {650, 420});
        QCOMPARE(events(), (QStringList{"down", "up"}));
        QCOMPARE(log[1].pos, QPoint(650, 420));
        QVERIFY(canvas() == plain);
    }

    // The second press of a double-click: double-click first, then mouse-down with ssDouble.
    void doubleClickReportsItsFirstPress() {
        logMouse(cal, true, true);
        logClicks(cal);
        // The two presses hit different days to show which one the double-click reports: 1
        // January, from the first press. The mouse-down that follows it has the new date, 31
        // December.
        send(cal, QEvent::MouseButtonPress, Qt::LeftButton, {0, 0});
        send(cal, QEvent::MouseButtonRelease, Qt::LeftButton, {0, 0});
        send(cal, QEvent::MouseButtonDblClick, Qt::LeftButton, {520, 310});
        send(cal, QEvent::MouseButtonRelease, Qt::LeftButton, {520, 310});
        QCOMPARE(events(), (QStringList{"down", "click", "up", "dblclick", "down", "up"}));
        QCOMPARE(log[3].date, ymd(2003, 1, 1));
        QCOMPARE(log[4].date, ymd(2003, 12, 31));
        QVERIFY(log[4].shift & ssDouble);
        QVERIFY(!(log[0].shift & ssDouble));
    }

    void repaintWhilePressedLeavesTheFrameAfterRelease() {
        logMouse(cal, true, false);
        const QImage plain = canvas();
        send(cal, QEvent::MouseButtonPress, Qt::LeftButton, {520, 310});
        const QImage marked = canvas();
        // Raised and back to lowered requests a paint without changing the final picture, so plain
        // stays comparable.
        cal->setBorder(boRaised);
        cal->setBorder(boLowered);
        QTRY_VERIFY(canvas() == plain); // the paint draws the cell plain
        // The paint has wiped the marker, so the XOR of the release does not remove it but draws
        // it anew.
        send(cal, QEvent::MouseButtonRelease, Qt::LeftButton, {520, 310});
        QVERIFY(canvas() == marked);
    }

    void markerTwiceRestoresEveryPixelOnAnyBackground() {
        // A background other than white and a pen with all three channels set: (p ^ c) ^ c = p has
        // to hold whatever lies under the marker.
        cal->setColor(QColor(30, 140, 200));
        cal->setCtl3D(false);
        cal->setLineColor(QColor(200, 40, 90));
        logMouse(cal, true, false);
        const QImage plain = canvas();
        send(cal, QEvent::MouseButtonPress, Qt::LeftButton, {300, 150});
        QVERIFY(canvas() != plain);
        send(cal, QEvent::MouseButtonRelease, Qt::LeftButton, {300, 150});
        QVERIFY(canvas() == plain);
    }

    void pressBeforeTheFirstPaintIsAnswered() {
        TDRYearCal fresh; // on no window: never painted
        fresh.setFont(sansSerif11());
        fresh.setYear(2003);
        // Nothing is measured yet, so the press has to work out the layout itself before it can
        // turn a position into a month. The point is even outside the unpainted control's initial
        // size and is answered all the same.
        QCOMPARE(YearCalProbe::monthWidth(fresh), 0);
        logMouse(&fresh, true, false);
        send(&fresh, QEvent::MouseButtonPress, Qt::LeftButton, {520, 310});
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].date, ymd(2003, 12, 31));
    }

    void unencodableYearStopsThePress() {
        ModalAnswerer boxes;
        logMouse(cal, true, false);
        // Shows that the handler is reached while the year is valid; the right button leaves no
        // marker on the canvas.
        send(cal, QEvent::MouseButtonPress, Qt::RightButton, {0, 0});
        QVERIFY_THROWS_EXCEPTION(EConvertError, cal->setYear(10000));
        const QImage before = canvas();
        // The hit test fails on the year before the handler is called or a marker drawn. The error
        // ends in a box and does not reach the sender of the event.
        send(cal, QEvent::MouseButtonPress, Qt::LeftButton, {520, 310});
        QTRY_COMPARE(boxes.seen().size(), 1);
        QCOMPARE(log.size(), 1); // only the first press reached OnMouseDown
        QVERIFY(canvas() == before);
    }
};

QTEST_MAIN(TestYearCalMouse)
#include "tst_yearcal_mouse.moc"
