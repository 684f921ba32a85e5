#pragma once
// A status bar of panels side by side, each with its text; the last panel always runs to the
// right edge. A click anywhere on the bar is one Click signal.

#include <QStringList>
#include <QVector>
#include <QWidget>

class TStatusBar : public QWidget {
    Q_OBJECT
    // Declared panel widths, e.g. "645,50"; one panel per entry.
    Q_PROPERTY(QString PanelWidths READ PanelWidths WRITE setPanelWidths)
    // Design texts of the panels, in order.
    Q_PROPERTY(QStringList PanelTexts READ PanelTexts WRITE setPanelTexts)
    Q_PROPERTY(bool SizeGrip READ SizeGrip WRITE setSizeGrip)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    QString PanelWidths() const;
    void setPanelWidths(const QString& widths);
    QStringList PanelTexts() const;
    void setPanelTexts(const QStringList& texts);
    bool SizeGrip() const { return sizeGrip_; }
    void setSizeGrip(bool on) {
        sizeGrip_ = on;
        update();
    }
    QColor FontColor() const;
    void setFontColor(const QColor& color);

    int PanelCount() const { return int(panels_.size()); }
    QString PanelText(int index) const;
    // Writes panel index's text; out of range is ignored.
    void setPanelText(int index, const QString& text);
    // Where panel index is drawn, in the bar's coordinates.
    QRect PanelRect(int index) const;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Panel {
        int width = 50;
        QString text;
    };
    QVector<Panel> panels_;
    bool sizeGrip_ = false;
    bool pressed_ = false;
};
