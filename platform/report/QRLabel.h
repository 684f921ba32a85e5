#pragma once
// A report label: one caption; with auto-size it takes the width of its text at once, keeping the
// edge its alignment anchors, and prints on one line.

#include "platform/report/QRPrintable.h"

class TQRLabel : public TQRPrintable {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit TQRLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

    qr::Page items() const override;

protected:
    void remeasure() override;

private:
    QStringList lines() const;
    QString caption_;
};
