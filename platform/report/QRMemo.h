#pragma once
// A report memo: a list of lines printed from the top of a fixed box, each wrapped at the box's
// width; with auto-stretch the box (and its band) grows downwards to hold them all.

#include <QStringList>

#include "platform/report/QRPrintable.h"

class TQRMemo : public TQRPrintable {
    Q_OBJECT
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)

public:
    explicit TQRMemo(QWidget* parent = nullptr);

    QStringList Lines() const { return lines_; }
    void setLines(const QStringList& lines) { lines_ = lines; }

    // The lines as printed: each of Lines wrapped to the box's width.
    QStringList wrappedLines() const;

    qr::Page items() const override;
    double neededHeightMM() const override;

private:
    QStringList lines_;
};
