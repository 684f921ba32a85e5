/*
 * Checks the year calendar control by its picture: a test sets properties, lets the control paint
 * and reads the pixels back through YearCalProbe. One class works on a shown window that init()
 * builds anew and cleanup() deletes; the other makes its own controls, for defaults, refused
 * values and fonts. The expected coordinates are literal numbers that hold for the font and gaps
 * set in build(), so a change there moves the numbers in the tables. The clock is fixed too,
 * because the current day has a colour of its own. main() runs both classes and joins their
 * results.
 */
#include "calendar/YearCal.h"
#include "tests/calendar/YearCalSupport.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QtTest>

namespace {

// Both ends of the rectangle are inclusive, because QRect::right() is left + width - 1: x 5 with
// width 140 covers 5 to 144. An empty rectangle ends before it starts, so the loops do not run and
// it counts as blank.
bool isBlank(const QImage& canvas, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (canvas.pixelColor(x, y) != kBackground) return false;
    return true;
}

// Rows (or columns) whose inner pixels are all of one colour: the separator lines.
QList<int> fullLines(const QImage& img, const QColor& c, bool horizontal) {
    QList<int> found;
    // n is the number of candidate lines and len the length of each, so one loop serves rows and
    // columns.
    const int n = horizontal ? img.height() : img.width();
    const int len = horizontal ? img.width() : img.height();
    for (int i = 0; i < n; ++i) {
        bool all = true;
        // The first and the last pixel of a line are skipped because the control's outer frame
        // covers them. The search of a line ends at its first pixel of another colour.
        for (int j = 1; j < len - 1 && all; ++j)
            all = (horizontal ? img.pixelColor(j, i) : img.pixelColor(i, j)) == c;
        if (all) found << i;
    }
    return found;
}

} // namespace

// Tests on a control in a shown window. QtTest calls init() and cleanup() around each test and,
// for the table-driven ones, around each row, so a setting changed by one row does not reach the
// next.
class TestYearCal : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    // A child of window, so deleting the window deletes it too.
    TDRYearCal* cal = nullptr;

    // The calendar window's settings, with colours that tell every role apart.
    void build() {
        window = new QWidget;
        QPalette pal = window->palette();
        // The control is given no edge colours of its own: frames() expects the highlight, shadow
        // and single frame in these three palette roles, which the child takes over from its
        // window.
        pal.setColor(QPalette::Light, kHighlight);
        pal.setColor(QPalette::Dark, kShadow);
        pal.setColor(QPalette::Shadow, kWindowFrame);
        window->setPalette(pal);
        // Room for the largest layouts of sizes(): one column is 1344 pixels high, six columns are
        // 896 wide.
        window->resize(1000, 1400);
        cal = new TDRYearCal(window);
        cal->setFont(sansSerif11());
        cal->setColor(kBackground);
        cal->setDisplayYear(true);
        cal->setCurDayColor(kToday);
        cal->setSaturdayColor(kSaturday);
        cal->setLineColor(kLine);
        // Set before show(), while the control is hidden and the setter paints nothing; the first
        // paint then finds the settings in place.
        cal->setYear(2003);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Handles paint events still queued after the window is exposed, so that the paint counts
        // taken by the tests start from a quiet control.
        QCoreApplication::processEvents();
    }
    // Returns a reference, so a caller that has to keep a picture across a paint needs a copy.
    const QImage& canvas() { return YearCalProbe::canvas(*cal); }

private slots:
    void init() {
        // No test of this class shows 2026, so no day gets the current-day colour unless a test
        // moves the clock, as todayColour() does. The clock has to be in place before build(),
        // which already paints.
        SetDateTimeClock([] { return QDateTime(QDate(2026, 6, 15), QTime(12, 0)); });
        build();
    }
    void cleanup() {
        delete window;
        window = nullptr;
        // An empty function takes the fixed clock away, so that it does not outlive the test.
        SetDateTimeClock({});
    }

    // The measures that the other tables rest on. A day cell steps 2 * 6 + 8 = 20 pixels, two
    // digits and the day gap, so a month is 7 * 20 + 10 = 150 wide. Eight text lines (title,
    // initials, six weeks) and the month gap make it 8 * 13 + 8 = 112 high. Four columns by three
    // rows would be 600 by 336; the control is 4 pixels narrower, 596.
    void windowSettingsGeometry() {
        QCOMPARE(YearCalProbe::charWidth(*cal), 6);
        QCOMPARE(YearCalProbe::charHeight(*cal), 13);
        QCOMPARE(YearCalProbe::monthWidth(*cal), 150);
        QCOMPARE(YearCalProbe::monthHeight(*cal), 112);
        QCOMPARE(cal->size(), QSize(596, 336));
        QCOMPARE(canvas().size(), QSize(596, 336));
        // Month titles at the month origins: x = 5, 155, 305, 455 and y = 4, 116, 228.
        const int xs[] = {5, 155, 305, 455}, ys[] = {4, 116, 228};
        // Months run left to right, then down: July, m = 6, has m % 4 = 2 and m / 4 = 1, so its
        // title is at x 305, y 116.
        for (int m = 0; m < 12; ++m)
            QVERIFY2(showsText(canvas(), xs[m % 4], ys[m / 4], LongMonthNames()[m], kMonth),
                     qPrintable(LongMonthNames()[m]));
        // January's weekday initials at y = 17, x = 11, 31, ... 131.
        const QString initials = QStringLiteral("SMTWTFS");
        // An initial stands over the second digit of its cell, 6 pixels right of the cell's left
        // edge: Sunday at 5 + 6 = 11, Saturday at 11 + 6 * 20 = 131.
        for (int d = 0; d < 7; ++d)
            QVERIFY(showsText(canvas(), 11 + 20 * d, 17, initials.mid(d, 1), kWeek));
    }

    // The day column packs month * 100 + day, so 809 is 9 August; January's rows leave the month
    // out. The position follows from weekday column and week row: 31 December 2003 is a Wednesday
    // in row 4, hence x = 455 + 3 * 20 = 515 and y = 228 + 26 + 4 * 13 = 306. One-digit days stand
    // 6 pixels further right, as 1 January at 5 + 60 + 6 = 71.
    void dayPositions_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("day");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QColor>("color");
        // Week rows of January at y = 30, 43, 56, ...
        QTest::newRow("1 Jan 2003, Wednesday") << 2003 << 1 << QPoint(71, 30) << kFont;
        QTest::newRow("4 Jan 2003, Saturday") << 2003 << 4 << QPoint(131, 30) << kSaturday;
        QTest::newRow("5 Jan 2003, Sunday") << 2003 << 5 << QPoint(11, 43) << kSunday;
        QTest::newRow("12 Jan 2003 at the cell's left edge")
            << 2003 << 12 << QPoint(5, 56) << kSunday;
        QTest::newRow("31 Jan 2003") << 2003 << 31 << QPoint(105, 82) << kFont;
        // March 2003 starts on a Saturday and fills all six week rows.
        QTest::newRow("1 Mar 2003 alone on row 0") << 2003 << 101 << QPoint(431, 30) << kSaturday;
        QTest::newRow("30 Mar 2003 on row 5") << 2003 << 130 << QPoint(305, 95) << kSunday;
        QTest::newRow("31 Mar 2003 on row 5") << 2003 << 131 << QPoint(325, 95) << kFont;
        // August 2003: the 9 is a Saturday, the 10 starts row 2 at the Sunday cell's left edge.
        QTest::newRow("1 Aug 2003, Friday") << 2003 << 801 << QPoint(561, 142) << kFont;
        QTest::newRow("9 Aug 2003, Saturday") << 2003 << 809 << QPoint(581, 155) << kSaturday;
        QTest::newRow("10 Aug 2003, Sunday") << 2003 << 810 << QPoint(455, 168) << kSunday;
        QTest::newRow("31 Dec 2003") << 2003 << 1231 << QPoint(515, 306) << kFont;
        // February's last day, where it exists.
        QTest::newRow("29 Feb 2000") << 2000 << 229 << QPoint(195, 82) << kFont;
        QTest::newRow("29 Feb 2004, Sunday") << 2004 << 229 << QPoint(155, 82) << kSunday;
    }
    void dayPositions() {
        QFETCH(int, year);
        QFETCH(int, day);
        QFETCH(QPoint, pos);
        QFETCH(QColor, color);
        // For the 2003 rows the year is already held and the setter paints nothing; the check then
        // reads the picture from build().
        cal->setYear(year);
        // The month part of the number is for the reader alone, since pos already points into the
        // right month.
        QVERIFY(showsText(canvas(), pos.x(), pos.y(), QString::number(day % 100), color));
    }

    // The years cover the leap year rule: 1900 and 2100 divide by 100 but not by 400, 2000 divides
    // by 400, 2004 only by 4, 2003 by none of them. A 29th falls on the weekday of the 1st, in
    // week row 4: for 2003, whose 1 February is a Saturday, x = 155 + 6 * 20 = 275 and y = 30 + 4
    // * 13 = 82.
    void february_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        QTest::addColumn<QPoint>("cell29"); // where a 29th would stand
        QTest::newRow("1900") << 1900 << 28 << QPoint(235, 82);
        QTest::newRow("2000") << 2000 << 29 << QPoint(195, 82);
        QTest::newRow("2003") << 2003 << 28 << QPoint(275, 82);
        QTest::newRow("2004") << 2004 << 29 << QPoint(155, 82);
        QTest::newRow("2100") << 2100 << 28 << QPoint(175, 82);
    }
    void february() {
        QFETCH(int, year);
        QFETCH(int, days);
        QFETCH(QPoint, cell29);
        // build() has already set 2003, so that row needs a detour to be painted anew: 2004 leaves
        // 29 in DaysInMonth[2], and the way back has to restore 28. For the other years this line
        // sets the held value and does nothing.
        cal->setYear(year == 2003 ? 2004 : 2003);
        cal->setYear(year);
        QCOMPARE(int(DaysInMonth[2]), days);
        // Comparing the two conditions catches a missing 29th as well as one too many. The cell is
        // two characters of 6 by 13 pixels.
        QCOMPARE(isBlank(canvas(), QRect(cell29, QSize(12, 13))), days == 28);
    }

    void todayColour() {
        SetDateTimeClock([] { return QDateTime(QDate(2003, 3, 2), QTime(9, 0)); }); // a Sunday
        // The canvas still shows 2003 as painted under the clock of init(). Setting 2003 again
        // would paint nothing, so the year goes away and back to get a paint that reads the new
        // clock.
        cal->setYear(2004);
        cal->setYear(2003);
        // The current-day colour wins over the Sunday colour on the 2nd, while the following
        // Sunday, the 9th, keeps kSunday.
        QVERIFY(showsText(canvas(), 311, 43, QStringLiteral("2"), kToday));
        QVERIFY(showsText(canvas(), 331, 43, QStringLiteral("3"), kFont));
        QVERIFY(showsText(canvas(), 311, 56, QStringLiteral("9"), kSunday));
    }

    void title_data() {
        QTest::addColumn<bool>("displayYear");
        QTest::newRow("with the year") << true;
        QTest::newRow("name alone") << false;
    }
    void title() {
        QFETCH(bool, displayYear);
        cal->setDisplayYear(displayYear);
        const QFontMetrics fm(sansSerif11());
        const QString year = QStringLiteral("2003");
        // All three stand in the first month column, so x starts at 5 throughout and only y
        // changes: 4, 116, 228.
        for (int m : {0, 4, 8}) { // January, May, September: different widths, odd and even
            const QString name = LongMonthNames()[m];
            const int y = 4 + 112 * (m / 4);
            if (displayYear) {
                QVERIFY(showsText(canvas(), 5, y, name, kMonth));
                // The year ends flush with the Saturday column: the seven cells span 6 * 20 + 12 =
                // 132 pixels, from x 5 to 136.
                QVERIFY(showsText(canvas(), 5 + 132 - fm.horizontalAdvance(year), y, year, kMonth));
            } else {
                // Integer division leaves the odd pixel on the right: a name 41 wide has 91 to
                // spare, 45 on the left and 46 on the right.
                const int left = 5 + (132 - fm.horizontalAdvance(name)) / 2;
                QVERIFY2(showsText(canvas(), left, y, name, kMonth), qPrintable(name));
                // Both sides of the name must be empty, which rules out a year still drawn beside
                // it.
                QVERIFY(isBlank(canvas(), QRect(5, y, left - 5, 13)));
                QVERIFY(isBlank(canvas(), QRect(left + fm.horizontalAdvance(name), y,
                                                137 - left - fm.horizontalAdvance(name), 13)));
            }
        }
    }

    void flatSeparators() {
        cal->setCtl3D(false);
        const QImage& img = canvas();
        // A vertical line lies 4 pixels before the next month step (150 - 4 = 146), a horizontal
        // one on the last pixel of a month row (112 - 1 = 111). The lists must match as a whole,
        // so an extra line fails too.
        QCOMPARE(fullLines(img, kLine, false), (QList<int>{146, 296, 446}));
        QCOMPARE(fullLines(img, kLine, true), (QList<int>{111, 223}));
        // The lines stop one pixel short of the control's edges, where the outer frame is.
        for (int x : {146, 296, 446}) {
            QCOMPARE(img.pixelColor(x, 0), kShadow);
            QCOMPARE(img.pixelColor(x, 335), kHighlight);
        }
        for (int y : {111, 223}) {
            QCOMPARE(img.pixelColor(0, y), kShadow);
            QCOMPARE(img.pixelColor(595, y), kHighlight);
        }
    }

    // Twelve months in c columns need c - 1 vertical and 12 / c - 1 horizontal lines: six columns
    // give 5 and 1. The width is c * 150 - 4, so 146 for one column. A day gap of 4 widens each of
    // the eight text lines, 8 * 17 + 8 = 144 per month, and the height is 3 * 144 - 4 = 428. The
    // odd month gap of 9 gives 3 * 113 - 1 = 338.
    void sizes_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("vertDayGap");
        QTest::addColumn<int>("vertMonthGap");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("verticals");
        QTest::addColumn<int>("horizontals");
        QTest::newRow("4 columns") << 4 << 0 << 8 << QSize(596, 336) << 3 << 2;
        QTest::newRow("1 column") << 1 << 0 << 8 << QSize(146, 1344) << 0 << 11;
        QTest::newRow("6 columns") << 6 << 0 << 8 << QSize(896, 224) << 5 << 1;
        QTest::newRow("odd month gap") << 4 << 0 << 9 << QSize(596, 338) << 3 << 2;
        QTest::newRow("day gap 4") << 4 << 4 << 8 << QSize(596, 428) << 3 << 2;
    }
    void sizes() {
        QFETCH(int, columns);
        QFETCH(int, vertDayGap);
        QFETCH(int, vertMonthGap);
        QFETCH(QSize, size);
        QFETCH(int, verticals);
        QFETCH(int, horizontals);
        // Flat cells are needed because fullLines() looks for kLine, while 3-D cells are edged in
        // highlight and shadow.
        cal->setCtl3D(false);
        cal->setNumColumns(columns);
        cal->setVertDayGap(vertDayGap);
        cal->setVertMonthGap(vertMonthGap);
        QCOMPARE(cal->size(), size);
        QCOMPARE(canvas().size(), size);
        QCOMPARE(fullLines(canvas(), kLine, false).size(), verticals);
        QCOMPARE(fullLines(canvas(), kLine, true).size(), horizontals);
    }

    void frames_data() {
        QTest::addColumn<int>("border");
        QTest::addColumn<bool>("ctl3d");
        QTest::addColumn<bool>("lines");
        // Pixels: left cell's right edge (145, 50), next cell's left edge (146, 50), outer left (0, 50),
        // outer top (50, 0), outer right (595, 50), outer bottom (50, 335), cell bottom (50, 111),
        // next row's top (50, 112).
        QTest::addColumn<QList<QColor>>("colors");
        // With 3-D cells both sides of a boundary have an edge. A flat line takes one pixel, x 146
        // between columns and y 111 between rows, and leaves 145 and 112 to the background. A
        // single border turns 3-D cells into flat lines; without lines the inner boundaries stay
        // empty even when Ctl3D is on. With no border the outermost pixels are background although
        // the 3-D cells reach there.
        const QColor bg = kBackground, hi = kHighlight, sh = kShadow, fr = kWindowFrame, ln = kLine;
        QTest::newRow("lowered, 3-D cells")
            << int(boLowered) << true << true << QList<QColor>{hi, sh, sh, sh, hi, hi, hi, sh};
        QTest::newRow("raised, 3-D cells")
            << int(boRaised) << true << true << QList<QColor>{sh, hi, hi, hi, sh, sh, sh, hi};
        QTest::newRow("none, 3-D cells, outermost wiped")
            << int(boNone) << true << true << QList<QColor>{hi, sh, bg, bg, bg, bg, hi, sh};
        QTest::newRow("single, 3-D asked: flat lines")
            << int(boSingle) << true << true << QList<QColor>{bg, ln, fr, fr, fr, fr, ln, bg};
        QTest::newRow("single, no lines")
            << int(boSingle) << true << false << QList<QColor>{bg, bg, fr, fr, fr, fr, bg, bg};
        QTest::newRow("lowered, flat")
            << int(boLowered) << false << true << QList<QColor>{bg, ln, sh, sh, hi, hi, ln, bg};
        QTest::newRow("lowered, no lines")
            << int(boLowered) << true << false << QList<QColor>{bg, bg, sh, sh, hi, hi, bg, bg};
        QTest::newRow("none, no lines")
            << int(boNone) << false << false << QList<QColor>{bg, bg, bg, bg, bg, bg, bg, bg};
    }
    void frames() {
        QFETCH(int, border);
        QFETCH(bool, ctl3d);
        QFETCH(bool, lines);
        QFETCH(QList<QColor>, colors);
        cal->setCtl3D(ctl3d);
        cal->setLines(lines);
        cal->setBorder(border);
        QTRY_COMPARE(cal->Border(), TDRBorder(border));
        // The border's setter leaves its paint to the event loop. Let that paint pass first, so
        // that none is pending during the checks.
        cal->update();
        QCoreApplication::processEvents();
        cal->setYear(2004); // a sure paint with every setting in place
        // Same order as the colours in the table; the two lists have to be changed together.
        const QPoint points[] = {{145, 50}, {146, 50}, {0, 50},   {50, 0},
                                 {595, 50}, {50, 335}, {50, 111}, {50, 112}};
        for (int i = 0; i < 8; ++i)
            QVERIFY2(canvas().pixelColor(points[i]) == colors[i],
                     qPrintable(QStringLiteral("pixel (%1, %2): %3")
                                    .arg(points[i].x())
                                    .arg(points[i].y())
                                    .arg(canvas().pixelColor(points[i]).name())));
    }

    // Each value has to be acceptable and different from the one build() leaves, since a refused
    // or held value would not raise the count. Border has its own test, because its setter does
    // not paint at once.
    void paintsPerSetter_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("DisplayYear") << QByteArray("DisplayYear") << QVariant(false);
        QTest::newRow("Ctl3D") << QByteArray("Ctl3D") << QVariant(false);
        QTest::newRow("Lines") << QByteArray("Lines") << QVariant(false);
        QTest::newRow("MonthColor") << QByteArray("MonthColor") << QVariant(QColor(1, 2, 3));
        QTest::newRow("SaturdayColor") << QByteArray("SaturdayColor") << QVariant(QColor(1, 2, 3));
        QTest::newRow("SundayColor") << QByteArray("SundayColor") << QVariant(QColor(1, 2, 3));
        QTest::newRow("WeekColor") << QByteArray("WeekColor") << QVariant(QColor(1, 2, 3));
        QTest::newRow("CurDayColor") << QByteArray("CurDayColor") << QVariant(QColor(1, 2, 3));
        QTest::newRow("LineColor") << QByteArray("LineColor") << QVariant(QColor(1, 2, 3));
        QTest::newRow("NumColumns") << QByteArray("NumColumns") << QVariant(3);
        QTest::newRow("Year") << QByteArray("Year") << QVariant(2010);
        QTest::newRow("VertDayGap") << QByteArray("VertDayGap") << QVariant(2);
        QTest::newRow("HorzDayGap") << QByteArray("HorzDayGap") << QVariant(6);
        QTest::newRow("VertMonthGap") << QByteArray("VertMonthGap") << QVariant(10);
        QTest::newRow("HorzMonthGap") << QByteArray("HorzMonthGap") << QVariant(12);
    }
    // An accepted value paints before its setter returns; the value already held paints nothing.
    void paintsPerSetter() {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        const QVariant held = cal->property(property);
        int before = YearCalProbe::paints(*cal);
        // setProperty() returns false for a name that is not a declared property, so a misspelt
        // row fails here and cannot pass for a setter that paints nothing.
        QVERIFY(cal->setProperty(property, held));
        QCOMPARE(YearCalProbe::paints(*cal), before);
        QVERIFY(cal->setProperty(property, value));
        // Exactly one: a setter that changes both layout and picture must not paint twice.
        QCOMPARE(YearCalProbe::paints(*cal), before + 1);
        QCOMPARE(cal->property(property), value);
    }

    void borderOnlyRequestsAPaint() {
        const int before = YearCalProbe::paints(*cal);
        // Lowered is the border already held; the change to raised is the one that asks for a
        // paint.
        cal->setBorder(boLowered);
        cal->setBorder(boRaised);
        QCOMPARE(YearCalProbe::paints(*cal), before);
        // The wait runs the event loop, where the requested paint arrives. The number of paints is
        // left open.
        QTRY_VERIFY(YearCalProbe::paints(*cal) > before);
        QCOMPARE(canvas().pixelColor(0, 50), kHighlight);
    }

    // The year is stored although its dates cannot be encoded; the error comes out of painting. It
    // takes one of two ways: an exception when the setter itself paints, a box when the paint
    // comes from the event loop.
    void yearOutOfRangeReportedOncePerChange() {
        ModalAnswerer boxes;
        PaintEvents paints(cal);

        // From a setter: its caller gets the error, after January's weekday initials.
        try {
            cal->setYear(10000);
            QFAIL("no error");
        } catch (const EConvertError& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Invalid argument to date encode"));
        }
        QCOMPARE(cal->Year(), 10000);
        QVERIFY(showsText(canvas(), 5, 4, LongMonthNames()[0], kMonth));
        QVERIFY(showsText(canvas(), 131, 17, QStringLiteral("S"), kWeek));
        // The paint stops at January's first date. The rectangle spans all seven columns and six
        // week rows: 7 * 20 = 140 by 6 * 13 = 78.
        QVERIFY(isBlank(canvas(), QRect(5, 30, 140, 78)));   // no day of January
        QVERIFY(isBlank(canvas(), QRect(155, 4, 132, 100))); // no February
        // Later paints of the same year stay quiet, whoever asks for them.
        cal->setNumColumns(3);
        // Read before update(), so that the wait below ends only with a later paint.
        int painted = paints.count;
        cal->update();
        QTRY_VERIFY(paints.count > painted);
        settle();
        QCOMPARE(boxes.seen().size(), 0);

        // From the message loop's paint: one error box for the new year, not one per paint.
        window->hide();
        // Hidden, the control does not paint in the setter, so nothing is thrown here and the
        // error waits for the paint after show().
        cal->setYear(10001);
        window->show();
        QTRY_COMPARE(boxes.seen().size(), 1);
        for (int i = 0; i < 3; ++i) {
            // Each round waits for its own paint, because Qt may merge several update() calls into
            // one paint event.
            painted = paints.count;
            cal->update();
            QTRY_VERIFY(paints.count > painted);
        }
        settle();
        QCOMPARE(boxes.seen().size(), 1);
        // A valid year paints its days again, so the failed paints leave nothing stuck.
        cal->setYear(2003);
        QVERIFY(showsText(canvas(), 71, 30, QStringLiteral("1"), kFont));
    }
};

// Properties of a control that is on no window.
class TestYearCalProperties : public QObject {
    Q_OBJECT
private slots:
    void defaults() {
        TDRYearCal c;
        QCOMPARE(c.NumColumns(), 4);
        QCOMPARE(c.VertDayGap(), 0);
        QCOMPARE(c.HorzDayGap(), 8);
        QCOMPARE(c.VertMonthGap(), 8);
        QCOMPARE(c.HorzMonthGap(), 10);
        QCOMPARE(c.Year(), 1997);
        QVERIFY(c.Lines());
        QVERIFY(c.Ctl3D());
        QCOMPARE(c.Border(), boLowered);
        QVERIFY(!c.DisplayYear());
        QCOMPARE(c.FontColor(), QColor(0, 0, 0));
        QCOMPARE(c.MonthColor(), QColor(0, 0, 128));
        QCOMPARE(c.WeekColor(), QColor(128, 0, 0));
        QCOMPARE(c.SundayColor(), QColor(255, 0, 0));
        QCOMPARE(c.SaturdayColor(), QColor(0, 0, 0));
        QCOMPARE(c.LineColor(), QColor(0, 0, 0));
        QCOMPARE(c.CurDayColor(), QColor(0, 0, 255));
        // Without a window no layout has taken place: the size is still the initial one and the
        // month width, checked below, is 0.
        QCOMPARE(c.size(), QSize(100, 100));
        QVERIFY(!c.OnMouseDown && !c.OnMouseUp && !c.OnClick && !c.OnDblClick);
        QCOMPARE(YearCalProbe::paints(c), 0);
        QCOMPARE(YearCalProbe::monthWidth(c), 0);
    }

    // stored is what the property must hold afterwards. A refused value is dropped, not clipped to
    // the limit: 51 for VertDayGap leaves the default 0, not 50.
    void rangeTests_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        // 12 would divide the months evenly and is refused all the same; the accepted counts are
        // 1, 2, 3, 6 and the default 4.
        for (int v : {5, 0, 7, 12})
            QTest::addRow("NumColumns %d refused", v) << QByteArray("NumColumns") << v << 4;
        for (int v : {1, 2, 3, 6})
            QTest::addRow("NumColumns %d", v) << QByteArray("NumColumns") << v << v;
        QTest::newRow("VertDayGap 50") << QByteArray("VertDayGap") << 50 << 50;
        QTest::newRow("VertDayGap 51 refused") << QByteArray("VertDayGap") << 51 << 0;
        QTest::newRow("HorzDayGap 0 refused") << QByteArray("HorzDayGap") << 0 << 8;
        QTest::newRow("HorzDayGap 1") << QByteArray("HorzDayGap") << 1 << 1;
        QTest::newRow("HorzDayGap 255") << QByteArray("HorzDayGap") << 255 << 255;
        for (const char* p : {"VertMonthGap", "HorzMonthGap"}) {
            const int def = QByteArray(p) == "VertMonthGap" ? 8 : 10;
            QTest::addRow("%s 0 refused", p) << QByteArray(p) << 0 << def;
            QTest::addRow("%s 1 refused", p) << QByteArray(p) << 1 << def;
            QTest::addRow("%s 2", p) << QByteArray(p) << 2 << 2;
        }
        // The year rule: below 100 (negative values too) 1900 is added.
        QTest::newRow("Year 99") << QByteArray("Year") << 99 << 1999;
        QTest::newRow("Year 0") << QByteArray("Year") << 0 << 1900;
        QTest::newRow("Year -1") << QByteArray("Year") << -1 << 1899;
        QTest::newRow("Year 100") << QByteArray("Year") << 100 << 100;
        // With no window there is no paint to meet the year, so no error arises.
        QTest::newRow("Year 10000 on no window") << QByteArray("Year") << 10000 << 10000;
    }
    void rangeTests() {
        QFETCH(QByteArray, property);
        QFETCH(int, value);
        QFETCH(int, stored);
        TDRYearCal c;
        // True for refused values as well: it says that the property exists and the type fits, not
        // what the setter did with the value.
        QVERIFY(c.setProperty(property, value));
        QCOMPARE(c.property(property).toInt(), stored);
        QCOMPARE(YearCalProbe::paints(c), 0); // no window: nothing paints
    }

    // From its construction on the control keeps a font of its own: a new font of its window
    // does not reach it, while one set on the control does.
    void keepsAFontOfItsOwn() {
        QWidget w;
        w.setFont(sansSerif11());
        TDRYearCal* c = new TDRYearCal(&w);
        const QFont own = c->font();
        QFont larger = sansSerif11();
        larger.setPixelSize(20);
        larger.setBold(true);
        // Qt passes a window's new font on to a child that has set none, so an unchanged font
        // shows that the control holds its own.
        w.setFont(larger);
        QCOMPARE(c->font(), own);
        c->setFont(larger);
        QCOMPARE(c->font(), larger);
    }

    void yearBelow100WhileItsCenturyIsShownStillRepaints() {
        QWidget w;
        TDRYearCal* c = new TDRYearCal(&w);
        c->setYear(1999);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        const int before = YearCalProbe::paints(*c);
        // 99 becomes 1999, the year already stored, and still paints: the test for a change has to
        // look at the value as given, before 1900 is added. Given as 1999 it is the held value and
        // paints nothing.
        c->setYear(99);
        QCOMPARE(c->Year(), 1999);
        QCOMPARE(YearCalProbe::paints(*c), before + 1);
        c->setYear(1999);
        QCOMPARE(YearCalProbe::paints(*c), before + 1);
    }
};

// One application object serves both classes, since widgets need it alive. The inner blocks
// destroy each test object before the next class starts, and or-ing the results keeps a failure of
// the first class in the exit code when the second passes.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    {
        TestYearCal t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestYearCalProperties t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_yearcal.moc"
