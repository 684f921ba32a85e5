/*
 * Keeps a panel's bevels, widths and caption as properties that paintEvent reads on each repaint.
 * Both bevels share one width, and the border is the gap between them. The setters correct widths
 * that are too small, so painting can use the stored values unchecked.
 */
#pragma once
// A panel: a container with an outer and an inner bevel and an optional centred caption.

#include <QWidget>

class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TPanelBevel BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(TPanelBevel BevelInner READ BevelInner WRITE setBevelInner)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    // bvSpace takes up the bevel's width without drawing an edge, while bvNone takes up no room.
    enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(TPanelBevel)

    explicit TPanel(QWidget* parent = nullptr);

    TPanelBevel BevelOuter() const { return outer_; }
    void setBevelOuter(TPanelBevel b);
    TPanelBevel BevelInner() const { return inner_; }
    void setBevelInner(TPanelBevel b);
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // By default there is a single raised edge, 1 pixel wide, with no gap inside it.
    TPanelBevel outer_ = bvRaised;
    TPanelBevel inner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    QString caption_;
};
