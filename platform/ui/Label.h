#pragma once
// A label: with AutoSize (the default) it keeps its top-left corner and takes the size of its
// text, one pixel wider for emulated bold (Fonts.h).

#include <QLabel>

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit TLabel(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool Transparent() const { return !autoFillBackground(); }
    void setTransparent(bool on) { setAutoFillBackground(!on); }
    QColor FontColor() const;
    void setFontColor(const QColor& color);
    // Hides QLabel::setText so that a new caption re-sizes the label.
    void setText(const QString& text);
    // Caption as the original platform names it.
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    // The size AutoSize gives for the current text and font.
    QSize autoSizeFor() const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void adjust();
    bool autoSize_ = true;
};
