#pragma once
// What the calendar's tests share: access to the control's measures and canvas, the window's
// font, a comparison of drawn text, and a closer of error boxes.

#include "calendar/YearCal.h"
#include "platform/ui/Application.h"
#include "platform/ui/Fonts.h"
#include "tests/support/Modal.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTimer>

// Reads the control's private measures and canvas.
class YearCalProbe {
public:
    static const QImage& canvas(const TDRYearCal& c) { return c.canvas_; }
    static int paints(const TDRYearCal& c) { return c.paintCount_; }
    static int monthWidth(const TDRYearCal& c) { return c.FMonthWidth; }
    static int monthHeight(const TDRYearCal& c) { return c.FMonthHeight; }
    static int charWidth(const TDRYearCal& c) { return c.FCharWidth; }
    static int charHeight(const TDRYearCal& c) { return c.FCharHeight; }
};

// Colours that tell the frame roles and day kinds apart on the canvas.
const QColor kBackground(255, 255, 255);
const QColor kHighlight(250, 250, 200);
const QColor kShadow(100, 100, 160);
const QColor kWindowFrame(20, 60, 20);
const QColor kLine(0, 160, 0);
const QColor kSaturday(0, 120, 120);
const QColor kSunday(255, 0, 0);
const QColor kToday(255, 0, 255);
const QColor kMonth(0, 0, 128);
const QColor kWeek(128, 0, 0);
const QColor kFont(0, 0, 0);

// MS Sans Serif at 11 px, the calendar window's font, whose "0" is 6 x 13.
inline QFont sansSerif11() {
    Application().Initialize();
    return uiFont(QStringLiteral("MS Sans Serif"), 11);
}

// True when the canvas shows text at (x, y) exactly as the font draws it on the background.
inline bool showsText(const QImage& canvas, int x, int y, const QString& text,
                      const QColor& color) {
    const QFont font = sansSerif11();
    const QFontMetrics fm(font, &canvas);
    QImage expected(fm.horizontalAdvance(text), fm.height(), QImage::Format_RGB32);
    expected.fill(kBackground);
    {
        QPainter p(&expected);
        p.setFont(font);
        p.setPen(color);
        p.drawText(0, fm.ascent(), text);
    }
    return canvas.copy(x, y, expected.width(), expected.height()) == expected;
}

// Counts the paint events a widget receives, so a test can wait for the next one.
class PaintEvents : public QObject {
public:
    explicit PaintEvents(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        count += e->type() == QEvent::Paint;
        return false;
    }
};
