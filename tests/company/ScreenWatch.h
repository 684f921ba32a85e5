#pragma once
// Records every sign of a company-information form reaching the display: shown, given a native
// window, exposed, or given a platform surface. Watches the whole application while it lives.

#include "viewer/U_Endereco.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QWindow>

class ScreenWatch : public QObject {
public:
    ScreenWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~ScreenWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
        case QEvent::Expose:
        case QEvent::PlatformSurface: {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (qobject_cast<TF_Endereco*>(watched) ||
                (window && window->title() == QLatin1String("F_Endereco")))
                seen << QString::number(event->type());
            break;
        }
        default:
            break;
        }
        return false;
    }
};
