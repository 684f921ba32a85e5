#include "calendar/YearCal.h"

#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <optional>

uint8_t DaysInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

// The three buttons the calendar reports; the others (back, forward, ...) never reached a
// control on the original platform.
std::optional<TMouseButton> toButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

// The shift state of a mouse event: keys, and the buttons held once this event is applied.
TShiftState toShift(const QMouseEvent* e) {
    TShiftState s = 0;
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    const Qt::MouseButtons b = e->buttons();
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

} // namespace

TDRYearCal::TDRYearCal(QWidget* owner) : QWidget(owner) {
    // Opaque: the paint covers the whole rectangle, nothing is erased under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FNumColumns = 4;
    FVertDayGap = 0;
    FHorzDayGap = 8;
    FHorzMonthGap = 10;
    FVertMonthGap = 8;
    resize(100, 100);
    FYear = 1997;
    FLines = true;
    FCtl3D = true;
    FBorder = boLowered;
    FDisplayYear = false;
    // Setting the font's colour gives the control a font of its own, the default one, which a
    // new font of its window no longer replaces.
    QFont own = QApplication::font();
    own.setResolveMask(QFont::AllPropertiesResolved);
    setFont(own);
    FFontColor = clBlack();
    FMonthColor = clNavy();
    FWeekColor = clMaroon();
    FSundayColor = clRed();
    FSaturdayColor = clBlack();
    FLineColor = clBlack();
    FCurDayColor = clBlue();
    RepaintNow();
}

QColor TDRYearCal::Color() const {
    if (FColor.isValid()) return FColor;
    const QWidget* p = parentWidget();
    return p ? p->palette().color(p->backgroundRole()) : palette().color(QPalette::Base);
}

void TDRYearCal::setColor(const QColor& value) {
    if (FColor == value) return;
    FColor = value;
    requestPaint();
}

void TDRYearCal::setFontColor(const QColor& value) {
    if (FFontColor == value) return;
    FFontColor = value;
    requestPaint();
}

void TDRYearCal::changeEvent(QEvent* event) {
    // A new font or parent colour shows at the next paint.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        requestPaint();
    QWidget::changeEvent(event);
}

#define YEARCAL_SETTER(name, field, type, test)                                                    \
    void TDRYearCal::set##name(type value) {                                                       \
        if (field == value) return;                                                                \
        if (!(test)) return;                                                                       \
        field = value;                                                                             \
        RepaintNow();                                                                              \
    }

YEARCAL_SETTER(DisplayYear, FDisplayYear, bool, true)
YEARCAL_SETTER(Ctl3D, FCtl3D, bool, true)
YEARCAL_SETTER(Lines, FLines, bool, true)
YEARCAL_SETTER(MonthColor, FMonthColor, const QColor&, true)
YEARCAL_SETTER(SaturdayColor, FSaturdayColor, const QColor&, true)
YEARCAL_SETTER(SundayColor, FSundayColor, const QColor&, true)
YEARCAL_SETTER(WeekColor, FWeekColor, const QColor&, true)
YEARCAL_SETTER(CurDayColor, FCurDayColor, const QColor&, true)
YEARCAL_SETTER(LineColor, FLineColor, const QColor&, true)
#undef YEARCAL_SETTER

namespace {

// The byte-sized properties take the low byte of the value, as a byte parameter would. True
// when the field took a value that differs from the stored one and passes the range test.
template <typename Test>
bool storeByte(uint8_t& field, int value, Test accepts) {
    const auto v = static_cast<uint8_t>(value);
    if (field == v || !accepts(v)) return false;
    field = v;
    return true;
}

} // namespace

void TDRYearCal::setNumColumns(int value) {
    if (storeByte(FNumColumns, value,
                  [](uint8_t v) { return v == 1 || v == 2 || v == 3 || v == 4 || v == 6; }))
        RepaintNow();
}

void TDRYearCal::setVertDayGap(int value) {
    if (storeByte(FVertDayGap, value, [](uint8_t v) { return v <= 50; })) RepaintNow();
}

void TDRYearCal::setHorzDayGap(int value) {
    if (storeByte(FHorzDayGap, value, [](uint8_t v) { return v >= 1; })) RepaintNow();
}

void TDRYearCal::setVertMonthGap(int value) {
    if (storeByte(FVertMonthGap, value, [](uint8_t v) { return v >= 2; })) RepaintNow();
}

void TDRYearCal::setHorzMonthGap(int value) {
    if (storeByte(FHorzMonthGap, value, [](uint8_t v) { return v >= 2; })) RepaintNow();
}

void TDRYearCal::setYear(int value) {
    if (FYear == value) return;
    FYear = value;
    if (FYear < 100) FYear += 1900;
    yearErrorReported_ = false;
    RepaintNow();
}

void TDRYearCal::setBorder(int value) {
    if (value < boNone || value > boLowered) return; // a TDRBorder holds no other value
    const auto v = static_cast<TDRBorder>(value);
    if (FBorder == v) return;
    FBorder = v;
    requestPaint();
}

void TDRYearCal::RepaintNow() {
    if (!parentWidget() || !isVisible()) return;
    try {
        Paint();
    } catch (...) {
        paintRequested_ = false;
        showCanvas();
        // The setter's caller sees the error once per Year; later paints of that year stay quiet.
        if (yearErrorReported_) return;
        yearErrorReported_ = true;
        throw;
    }
    paintRequested_ = false;
    showCanvas();
}

void TDRYearCal::showCanvas() {
    if (!isVisible()) return;
    showOnly_ = true;
    repaint();
    showOnly_ = false;
}

void TDRYearCal::requestPaint() {
    paintRequested_ = true;
    update();
}

void TDRYearCal::PaintReported() {
    try {
        Paint();
    } catch (const std::exception& e) {
        if (!yearErrorReported_) {
            yearErrorReported_ = true;
            Application().ShowExceptionLater(e);
        }
    }
}

void TDRYearCal::paintEvent(QPaintEvent*) {
    // Paints asked for by the platform (show, resize, expose) or by a setter run the paint;
    // the control's own showing of its canvas does not.
    if (!showOnly_ || paintRequested_) {
        paintRequested_ = false;
        PaintReported();
    }
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

void TDRYearCal::fillRect(int left, int top, int right, int bottom, const QColor& color) {
    if (right <= left || bottom <= top || canvas_.isNull()) return;
    QPainter p(&canvas_);
    p.fillRect(QRect(left, top, right - left, bottom - top), color);
}

// A 1-pixel frame inside (left, top, right, bottom): top and left edges in the first colour,
// right and bottom edges (with the top-right and bottom-left corners) in the second.
void TDRYearCal::frame3D(int left, int top, int right, int bottom, const QColor& first,
                         const QColor& second) {
    fillRect(left, top, right - 1, top + 1, first);
    fillRect(left, top, left + 1, bottom - 1, first);
    fillRect(right - 1, top, right, bottom, second);
    fillRect(left, bottom - 1, right, bottom, second);
    penColor_ = second;
}

// Text with the top-left corner of its box at (x, y), on the brush colour.
void TDRYearCal::textOut(int x, int y, const QString& text) {
    if (canvas_.isNull()) return;
    const QFontMetrics fm(canvasFont_, &canvas_);
    QPainter p(&canvas_);
    p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), brushColor_);
    p.setFont(canvasFont_);
    p.setPen(canvasFontColor_);
    p.drawText(x, y + fm.ascent(), text);
}

void TDRYearCal::Measure() {
    canvasFont_ = font();
    canvasFontColor_ = FFontColor;
    DecodeDate(Date(), FTodayYear, FTodayMonth, FTodayDay);
    const QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics fm(canvasFont_, canvas_.isNull() ? &probe : &canvas_);
    const QString zero = QStringLiteral("0");
    FCharHeight = fm.height();
    FCharWidth = fm.horizontalAdvance(zero);
    FMonthWidth = 7 * (2 * FCharWidth + FHorzDayGap) + FHorzMonthGap;
    FMonthHeight = 8 * (FVertDayGap + FCharHeight) + FVertMonthGap;
}

void TDRYearCal::Paint() {
    ++paintCount_;
    Measure();
    const int hm = FHorzMonthGap / 2;
    const int vm = FVertMonthGap / 2;
    const int rows = 12 / FNumColumns;

    // Height first, then width; the rest of the paint uses the new size.
    const int h = rows * FMonthHeight - FVertMonthGap + 2 * vm - FVertDayGap;
    const int w = FNumColumns * FMonthWidth - (FHorzMonthGap + FHorzDayGap) / 2 + hm;
    if (height() != h) resize(width(), h);
    if (width() != w) resize(w, height());
    if (canvas_.size() != size()) canvas_ = QImage(size(), QImage::Format_RGB32);

    brushColor_ = Color();
    fillRect(0, 0, w, h, brushColor_);

    switch (FBorder) {
    case boNone:
        break;
    case boSingle:
        frame3D(0, 0, w, h, clWindowFrame(this), clWindowFrame(this));
        break;
    case boRaised:
        frame3D(0, 0, w, h, clBtnHighlight(this), clBtnShadow(this));
        break;
    case boLowered:
        frame3D(0, 0, w, h, clBtnShadow(this), clBtnHighlight(this));
        break;
    }

    auto colBoundary = [&](int k) {
        return k * FMonthWidth - (FHorzMonthGap + FHorzDayGap) / 2 + hm;
    };
    auto rowBoundary = [&](int k) {
        return k * FMonthHeight - (FVertMonthGap + FVertDayGap) / 2 + vm;
    };
    if (FLines) {
        if (FCtl3D && FBorder != boSingle) {
            const bool raised = FBorder == boRaised;
            const QColor first = raised ? clBtnHighlight(this) : clBtnShadow(this);
            const QColor second = raised ? clBtnShadow(this) : clBtnHighlight(this);
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= FNumColumns; ++c)
                    frame3D(colBoundary(c - 1), rowBoundary(r - 1), colBoundary(c), rowBoundary(r),
                            first, second);
            // Without an outer frame only the inner cell edges show.
            if (FBorder == boNone) frame3D(0, 0, w, h, brushColor_, brushColor_);
        } else {
            penColor_ = FLineColor;
            for (int k = 1; k <= FNumColumns - 1; ++k)
                fillRect(colBoundary(k), 1, colBoundary(k) + 1, h - 1, penColor_);
            for (int k = 1; k <= rows - 1; ++k)
                fillRect(1, rowBoundary(k) - 1, w - 1, rowBoundary(k), penColor_);
        }
    }

    const bool leap = FYear % 4 == 0 && (FYear % 100 != 0 || FYear % 400 == 0);
    DaysInMonth[2] = leap ? 29 : 28;

    int x = hm, y = vm;
    for (int m = 1; m <= 12; ++m) {
        DrawMonth(static_cast<uint8_t>(m), x, y);
        x += FMonthWidth;
        if (m % FNumColumns == 0) {
            y += FMonthHeight;
            x = hm;
        }
    }
}

void TDRYearCal::DrawMonth(uint8_t month, int x, int y) {
    const int dayPitch = 2 * FCharWidth + FHorzDayGap;
    const int rowPitch = FCharHeight + FVertDayGap;
    const int titleWidth = 7 * dayPitch - FHorzDayGap;
    const QFontMetrics fm(canvasFont_, &canvas_);

    canvasFontColor_ = FMonthColor;
    const QString name = LongMonthNames()[month - 1];
    if (FDisplayYear) {
        const QString year = QString::number(FYear);
        textOut(x + titleWidth - fm.horizontalAdvance(year), y, year);
        textOut(x, y, name);
    } else {
        // C++ division truncates toward zero, as the centring needs for a name wider than the title.
        textOut(x + (titleWidth - fm.horizontalAdvance(name)) / 2, y, name);
    }

    canvasFontColor_ = FWeekColor;
    for (int d = 0; d < 7; ++d)
        textOut(x + FCharWidth + d * dayPitch, y + rowPitch, ShortDayNames()[d].left(1));

    const int first = DayOfWeek(EncodeDate(FYear, month, 1));
    int cx = x + FCharWidth + (first - 1) * dayPitch;
    int cy = y + 2 * rowPitch;
    int weekday = first;
    canvasFontColor_ = weekday == 1 ? FSundayColor : weekday == 7 ? FSaturdayColor : FFontColor;
    for (int day = 1; day <= DaysInMonth[month]; ++day) {
        if (FTodayYear == FYear && FTodayMonth == month && FTodayDay == day)
            canvasFontColor_ = FCurDayColor;
        textOut(cx, cy, QString::number(day));
        if (weekday == 7) {
            canvasFontColor_ = FSundayColor;
            cy += rowPitch;
            cx = day < 9 ? x + FCharWidth : x;
            weekday = 1;
        } else {
            ++weekday;
            canvasFontColor_ = weekday == 7 ? FSaturdayColor : FFontColor;
            cx += day == 9 ? FCharWidth + FHorzDayGap : dayPitch;
        }
    }
}

void TDRYearCal::DateAtPoint(int X, int Y) {
    const int hm = FHorzMonthGap / 2;
    const int vm = FVertMonthGap / 2;
    const int dayPitch = 2 * FCharWidth + FHorzDayGap;
    const int rowPitch = FCharHeight + FVertDayGap;

    const int shiftedX = X + FHorzDayGap / 2;
    const int monthColumn = shiftedX / FMonthWidth;
    const int dayColumn = std::clamp((shiftedX % FMonthWidth - hm) / dayPitch, 0, 6);
    const int shiftedY = Y + FVertDayGap / 2;
    const int monthRow = shiftedY / FMonthHeight;
    const int weekRow = std::clamp((shiftedY % FMonthHeight - vm) / rowPitch - 2, 0, 5);
    const int month = std::clamp(FNumColumns * monthRow + monthColumn + 1, 1, 12);

    const int first = DayOfWeek(EncodeDate(FYear, month, 1));
    int day = dayColumn + 7 * weekRow + 2 - first;
    if (day < 1)
        day = 1;
    else if (day > DaysInMonth[month])
        day = DaysInMonth[month];
    FSelectedDate = EncodeDate(FYear, month, day);
}

void TDRYearCal::ToggleDayMarker() {
    try {
        uint16_t year, month, day;
        DecodeDate(FSelectedDate, year, month, day);
        const int first = DayOfWeek(EncodeDate(year, month, 1));
        const int monthColumn = (month - 1) % FNumColumns;
        const int monthRow = (month - 1) / FNumColumns;
        const int position = (day - 1) + (first - 1);
        const int left = FHorzMonthGap / 2 + monthColumn * FMonthWidth +
                         position % 7 * (2 * FCharWidth + FHorzDayGap);
        const int top = FVertMonthGap / 2 + monthRow * FMonthHeight +
                        (position / 7 + 2) * (FCharHeight + FVertDayGap);
        penXor_ = true;
        polygon({QPoint(left - 1, top), QPoint(left + 2 * FCharWidth + 1, top),
                 QPoint(left + 2 * FCharWidth + 1, top + FCharHeight),
                 QPoint(left - 1, top + FCharHeight)});
        penXor_ = false;
        showCanvas();
    } catch (...) {
        // The marker is a courtesy: whatever goes wrong, the press goes on without it.
        penXor_ = false;
    }
}

// A closed polygon, filled with the brush and then outlined with the pen; only axis-parallel
// rectangles are drawn here. The fill takes the pixels left of and above the right and bottom
// edges, so in XOR mode the top and left edges are mixed with both brush and pen.
void TDRYearCal::polygon(const QList<QPoint>& corners) {
    if (canvas_.isNull() || corners.size() != 4) return;
    const QRect r = QRect(corners[0], corners[2]).normalized();
    auto mix = [this](int x, int y, QRgb color) {
        if (!canvas_.rect().contains(x, y)) return;
        QRgb& pixel = reinterpret_cast<QRgb*>(canvas_.scanLine(y))[x];
        pixel = (penXor_ ? pixel ^ (color & 0xFFFFFFu) : color) | 0xFF000000u;
    };
    const QRgb brush = brushColor_.rgb();
    for (int y = r.top(); y < r.bottom(); ++y)
        for (int x = r.left(); x < r.right(); ++x) mix(x, y, brush);
    const QRgb pen = penColor_.rgb();
    for (int x = r.left(); x <= r.right(); ++x) {
        mix(x, r.top(), pen);
        mix(x, r.bottom(), pen);
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        mix(r.left(), y, pen);
        mix(r.right(), y, pen);
    }
}

void TDRYearCal::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown || OnClick || OnDblClick) {
        // The measures come from the last paint; a press before any paint measures first.
        if (FMonthWidth == 0) Measure();
        DateAtPoint(X, Y);
        if (Button == mbLeft) ToggleDayMarker();
    }
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y, FSelectedDate);
}

void TDRYearCal::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if ((OnMouseDown || OnClick || OnDblClick) && Button == mbLeft) ToggleDayMarker();
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y, FSelectedDate);
}

void TDRYearCal::Click() {
    if (OnClick) OnClick(this, FSelectedDate);
}

void TDRYearCal::DblClick() {
    if (OnDblClick) OnDblClick(this, FSelectedDate);
}

// Qt grabs the mouse for every button; the original platform captured it for the left one
// only, so releases of the others count only inside the control.
void TDRYearCal::mousePressEvent(QMouseEvent* event) {
    const std::optional<TMouseButton> reported = toButton(event->button());
    if (!reported) return event->ignore();
    guarded([&] {
        const TMouseButton button = *reported;
        if (button == mbLeft) leftClickPending_ = true;
        const QPoint p = event->position().toPoint();
        MouseDown(button, toShift(event), p.x(), p.y());
    });
}

// Qt turns the second press of a double-click into this event.
void TDRYearCal::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<TMouseButton> reported = toButton(event->button());
    if (!reported) return event->ignore();
    guarded([&] {
        const TMouseButton button = *reported;
        const QPoint p = event->position().toPoint();
        if (button == mbLeft) {
            leftClickPending_ = false; // its release is no click
            DblClick();
        }
        MouseDown(button, toShift(event) | ssDouble, p.x(), p.y());
    });
}

void TDRYearCal::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<TMouseButton> reported = toButton(event->button());
    if (!reported) return event->ignore();
    guarded([&] {
        const TMouseButton button = *reported;
        const QPoint p = event->position().toPoint();
        const bool inside = rect().contains(p);
        if (button == mbLeft) {
            const bool click = leftClickPending_ && inside;
            leftClickPending_ = false;
            if (click) Click();
        } else if (!inside) {
            return;
        }
        MouseUp(button, toShift(event), p.x(), p.y());
    });
}

void TDRYearCal::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Application().ShowExceptionLater(e);
    }
}
