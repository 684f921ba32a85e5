#pragma once
// A group box drawn as the original platform draws it: an etched frame whose top edge runs
// through the middle of the caption, the caption at 8 pixels from the left on the box's colour.

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
