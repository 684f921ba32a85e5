#include "platform/ui/PageControl.h"

#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabWidget>

namespace {

const int kSheetInset = 4;
const int kSheetTop = 24;

class PageControlStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element == SE_TabWidgetTabContents && widget)
            return QRect(kSheetInset, kSheetTop, widget->width() - 2 * kSheetInset,
                         widget->height() - kSheetTop - kSheetInset);
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

} // namespace

void usePageControlMetrics(QTabWidget* tabs) {
    // Over a style of the same kind as the one the control had, which it keeps drawing with.
    auto* style = new PageControlStyle(QStyleFactory::create(tabs->style()->name()));
    style->setParent(tabs);
    tabs->setStyle(style);
}
