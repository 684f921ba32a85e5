#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <memory>

// A borderless balloon: rounded body, a pointed tail whose tip is the mouse position, drawn on
// top of every window and never taking the focus or the mouse.
class TBalloonWindow : public QWidget {
    Q_OBJECT
public:
    TBalloonWindow();

    // Lays the lines out in the font and shows the balloon with its tail's tip at the global point.
    void activateHint(const QStringList& lines, const QFont& font, const QColor& color, QPoint tip);

    const QStringList& lines() const { return lines_; }
    // Global position of the tail's tip.
    QPoint tip() const { return mapToGlobal(tipLocal_); }
    // The balloon's outline in widget coordinates (also its window mask).
    const QPainterPath& shape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
    QColor color_;
    QPainterPath shape_;
    QRect body_;
    QPoint tipLocal_;
};

// The balloon-hint component: from its construction to its destruction every hint of the
// application shows in its balloon, with its colour, font and line separator; afterwards the
// standard hint window is back.
class TBalloonHint : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(QString LineSeparator READ LineSeparator WRITE setLineSeparator)
public:
    explicit TBalloonHint(QObject* owner);
    ~TBalloonHint() override;

    QColor Color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    QFont Font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    // Each occurrence in a hint text starts a new line of the balloon.
    QString LineSeparator() const { return separator_; }
    void setLineSeparator(const QString& separator) { separator_ = separator; }

    // The hint text split at the line separator.
    QStringList hintLines(const QString& text) const;
    void showHint(const QString& text, QPoint mouse);
    void hideHint();

private:
    QColor color_;
    QFont font_;
    QString separator_;
    std::unique_ptr<TBalloonWindow> window_;
};
