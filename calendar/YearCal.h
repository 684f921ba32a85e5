#pragma once
// The year calendar: twelve months of one year in NumColumns columns, reporting the date under
// the mouse through events of its own.

#include "platform/format/DateTime.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>

class QObject;

// Style of the outer frame and of the month cells.
enum TDRBorder : uint8_t { boNone = 0, boSingle = 1, boRaised = 2, boLowered = 3 };

// Mouse buttons and shift state as the calendar's events report them.
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6
};
using TShiftState = unsigned;

using TMyNotifyEvent = std::function<void(QObject* Sender, TDateTime SelectedDate)>;
using TMyMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift,
                                         int X, int Y, TDateTime SelectedDate)>;

// Days of each month, index 1 to 12 (index 0 unused). Every paint writes February for the
// year it paints; the hit test reads it as the last paint left it.
extern uint8_t DaysInMonth[13];

// The year-calendar control. It draws on a raster canvas of its own, shown in paintEvent.
class TDRYearCal : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool DisplayYear READ DisplayYear WRITE setDisplayYear)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE setCtl3D)
    Q_PROPERTY(QColor MonthColor READ MonthColor WRITE setMonthColor)
    Q_PROPERTY(QColor SaturdayColor READ SaturdayColor WRITE setSaturdayColor)
    Q_PROPERTY(QColor SundayColor READ SundayColor WRITE setSundayColor)
    Q_PROPERTY(QColor WeekColor READ WeekColor WRITE setWeekColor)
    Q_PROPERTY(QColor CurDayColor READ CurDayColor WRITE setCurDayColor)
    Q_PROPERTY(QColor LineColor READ LineColor WRITE setLineColor)
    Q_PROPERTY(int NumColumns READ NumColumns WRITE setNumColumns)
    Q_PROPERTY(int Year READ Year WRITE setYear)
    Q_PROPERTY(int VertDayGap READ VertDayGap WRITE setVertDayGap)
    Q_PROPERTY(int HorzDayGap READ HorzDayGap WRITE setHorzDayGap)
    Q_PROPERTY(int VertMonthGap READ VertMonthGap WRITE setVertMonthGap)
    Q_PROPERTY(int HorzMonthGap READ HorzMonthGap WRITE setHorzMonthGap)
    Q_PROPERTY(bool Lines READ Lines WRITE setLines)
    Q_PROPERTY(int Border READ Border WRITE setBorder)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

public:
    explicit TDRYearCal(QWidget* owner = nullptr);

    bool DisplayYear() const { return FDisplayYear; }
    bool Ctl3D() const { return FCtl3D; }
    QColor MonthColor() const { return FMonthColor; }
    QColor SaturdayColor() const { return FSaturdayColor; }
    QColor SundayColor() const { return FSundayColor; }
    QColor WeekColor() const { return FWeekColor; }
    QColor CurDayColor() const { return FCurDayColor; }
    QColor LineColor() const { return FLineColor; }
    int NumColumns() const { return FNumColumns; }
    int Year() const { return FYear; }
    int VertDayGap() const { return FVertDayGap; }
    int HorzDayGap() const { return FHorzDayGap; }
    int VertMonthGap() const { return FVertMonthGap; }
    int HorzMonthGap() const { return FHorzMonthGap; }
    bool Lines() const { return FLines; }
    TDRBorder Border() const { return FBorder; }

    void setDisplayYear(bool value);
    void setCtl3D(bool value);
    void setMonthColor(const QColor& value);
    void setSaturdayColor(const QColor& value);
    void setSundayColor(const QColor& value);
    void setWeekColor(const QColor& value);
    void setCurDayColor(const QColor& value);
    void setLineColor(const QColor& value);
    void setNumColumns(int value);
    // Stores a changed year; one below 100 gets 1900 added. Raises the paint's error when the
    // year cannot be painted (outside 1 to 9999).
    void setYear(int value);
    void setVertDayGap(int value);
    void setHorzDayGap(int value);
    void setVertMonthGap(int value);
    void setHorzMonthGap(int value);
    void setLines(bool value);
    void setBorder(int value);

    // Fill colour; until set, the parent's background colour.
    QColor Color() const;
    void setColor(const QColor& value);
    // Colour of the ordinary day numbers (the font's colour).
    QColor FontColor() const { return FFontColor; }
    void setFontColor(const QColor& value);

    TMyMouseEvent OnMouseDown;
    TMyMouseEvent OnMouseUp;
    TMyNotifyEvent OnClick;
    TMyNotifyEvent OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // The notifications, called in the platform's order by the Qt mouse handlers above.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void Click();
    void DblClick();

private:
    friend class YearCalProbe; // tests read the measures and the canvas

    // The paint operation: sizes the control and draws the year on the canvas. Raises
    // EConvertError for a year outside 1 to 9999 after January's weekday initials.
    void Paint();
    // Paint steps 1 to 5: font, today, character cell and month block.
    void Measure();
    void DrawMonth(uint8_t month, int x, int y);
    void DateAtPoint(int X, int Y);
    void ToggleDayMarker();

    // "Repaint at once": paints now when the control is shown, and shows the canvas.
    void RepaintNow();
    // Runs the paint where no caller can take its error; reports it once per Year.
    void PaintReported();

    // Canvas drawing in the platform's manner.
    void fillRect(int left, int top, int right, int bottom, const QColor& color);
    void frame3D(int left, int top, int right, int bottom, const QColor& first,
                 const QColor& second);
    void textOut(int x, int y, const QString& text);
    void polygon(const QList<QPoint>& corners);
    // Shows the canvas as it is, without running the paint.
    void showCanvas();
    // Asks for a paint at the next paint cycle.
    void requestPaint();
    // Runs a mouse handler; an error goes to the application's error box.
    void guarded(const std::function<void()>& work);

    int FCharHeight = 0;
    int FCharWidth = 0;
    int FMonthHeight = 0;
    int FMonthWidth = 0;
    uint16_t FTodayYear = 0;
    uint16_t FTodayMonth = 0;
    uint16_t FTodayDay = 0;
    TDateTime FSelectedDate = 0;
    QColor FMonthColor;
    QColor FWeekColor;
    QColor FSundayColor;
    QColor FSaturdayColor;
    QColor FLineColor;
    QColor FCurDayColor;
    TDRBorder FBorder = boNone;
    bool FCtl3D = false;
    bool FLines = false;
    int FYear = 0;
    uint8_t FVertDayGap = 0;
    uint8_t FHorzDayGap = 0;
    uint8_t FNumColumns = 0;
    bool FDisplayYear = false;
    uint8_t FVertMonthGap = 0;
    uint8_t FHorzMonthGap = 0;

    QColor FColor; // invalid until set: the parent's colour
    QColor FFontColor;

    // The canvas and the drawing state that persists between paints, as a canvas keeps it.
    QImage canvas_;
    QFont canvasFont_;
    QColor canvasFontColor_;
    QColor brushColor_;
    QColor penColor_ = Qt::black;

    bool penXor_ = false;            // the pen mode: XOR instead of copy
    bool showOnly_ = false;          // the paintEvent in progress only shows the canvas
    bool paintRequested_ = false;    // a paint was asked for; no showOnly_ may skip it
    bool yearErrorReported_ = false; // the paint error of the current Year was reported
    bool leftClickPending_ = false;  // a left press whose release inside is a click
    int paintCount_ = 0;
};
