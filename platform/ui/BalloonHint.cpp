#include "platform/ui/BalloonHint.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/HintWindow.h"

#include <QApplication>
#include <QBitmap>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {
constexpr int kPadX = 8;        // text inset from the body's sides
constexpr int kPadY = 5;        // ... and from its top and bottom
constexpr qreal kCornerX = 10;  // the corners are quarter ellipses this wide
constexpr qreal kCornerY = 7;   // ... and this high
constexpr int kTailHeight = 14; // from the body's edge to the tip
constexpr int kTailBase = 12;   // width of the tail where it leaves the body
constexpr int kTailInset = 14;  // from the body's side to the tail's tip
} // namespace

TBalloonWindow::TBalloonWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void TBalloonWindow::activateHint(const QStringList& lines, const QFont& font, const QColor& color,
                                  QPoint tip) {
    lines_ = lines;
    color_ = color;
    setFont(font);
    const QFontMetrics metrics(font);
    int textWidth = 0;
    const int overhang = hasBoldOverhang(font) ? 1 : 0;
    for (const QString& line : lines)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line) + overhang);
    const int bodyWidth = std::max(textWidth + 2 * kPadX, kTailInset + kTailBase + int(kCornerX));
    const int bodyHeight = int(lines.size()) * metrics.height() + 2 * kPadY;
    const QSize size(bodyWidth, bodyHeight + kTailHeight);

    // Above and to the right of the mouse unless the screen ends there.
    const QScreen* screen = QGuiApplication::screenAt(tip);
    const QRect avail = screen ? screen->availableGeometry() : QRect(tip, size);
    const bool below = tip.y() - size.height() + 1 < avail.top();
    const bool leftward = tip.x() - kTailInset + size.width() > avail.right() + 1;

    body_ = QRect(0, below ? kTailHeight : 0, bodyWidth, bodyHeight);
    const int tipX = leftward ? bodyWidth - 1 - kTailInset : kTailInset;
    const int baseEnd = leftward ? tipX - kTailBase : tipX + kTailBase;
    // The tail's base lies two pixels inside the body so that the two join without a seam.
    const int baseY = below ? body_.top() + 2 : body_.bottom() - 2;
    tipLocal_ = QPoint(tipX, below ? 0 : size.height() - 1);

    QPainterPath bodyPath;
    bodyPath.addRoundedRect(QRectF(body_.adjusted(0, 0, -1, -1)), kCornerX, kCornerY);
    QPainterPath tailPath;
    tailPath.moveTo(tipX, baseY);
    tailPath.lineTo(baseEnd, baseY);
    tailPath.lineTo(tipLocal_);
    tailPath.closeSubpath();
    shape_ = bodyPath.united(tailPath);

    // The mask is rasterised like the painting, so the outline's pixels are exactly its edge.
    QBitmap mask(size);
    mask.fill(Qt::color0);
    {
        QPainter painter(&mask);
        painter.setPen(Qt::color1);
        painter.setBrush(Qt::color1);
        painter.drawPath(shape_);
    }
    resize(size);
    setMask(mask);

    QPoint topLeft = tip - tipLocal_;
    topLeft.setX(std::clamp(topLeft.x(), avail.left(),
                            std::max(avail.left(), avail.right() + 1 - size.width())));
    move(topLeft);
    show();
    raise();
    update();
}

void TBalloonWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(color_);
    painter.drawPath(shape_);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    QRect line(body_.left() + kPadX, body_.top() + kPadY, body_.width() - 2 * kPadX,
               metrics.height());
    for (const QString& text : lines_) {
        drawUiText(painter, line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        line.translate(0, metrics.height());
    }
}

TBalloonHint::TBalloonHint(QObject* owner)
    : QObject(owner), color_(QApplication::palette().color(QPalette::ToolTipBase)) {
    TApplicationHints::instance()->addBalloon(this);
}

TBalloonHint::~TBalloonHint() {
    if (auto* hints = TApplicationHints::instance()) hints->removeBalloon(this);
}

QStringList TBalloonHint::hintLines(const QString& text) const {
    if (separator_.isEmpty()) return {text};
    return text.split(separator_);
}

void TBalloonHint::showHint(const QString& text, QPoint mouse) {
    if (!window_) window_ = std::make_unique<TBalloonWindow>();
    window_->activateHint(hintLines(text), font_, color_, mouse);
}

void TBalloonHint::hideHint() {
    if (window_) window_->hide();
}
