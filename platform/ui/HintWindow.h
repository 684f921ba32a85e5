#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/ui/BalloonHint.h"

// The application's hints: a control's tool tip shows once the mouse has rested on it for
// HintPause and hides after HintHidePause, in the standard hint window or, while a balloon-hint
// component exists, in that component's balloon.
class TApplicationHints : public QObject {
    Q_OBJECT
public:
    static constexpr int HintPause = 500;      // ms at rest before a hint shows
    static constexpr int HintHidePause = 2500; // ms a shown hint stays

    // The one instance, installed on the application when first asked for.
    static TApplicationHints* instance();

    // Balloon components take over the showing while they exist; the newest one wins.
    void addBalloon(TBalloonHint* balloon);
    void removeBalloon(TBalloonHint* balloon);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TApplicationHints();
    void mouseMoved(QWidget* target, QPoint globalPos);
    // Hides the hint on show and forgets the pending one.
    void cancelHint();
    void showPendingHint();
    void hideShownHint();

    QTimer pauseTimer_;
    QTimer hideTimer_;
    QPointer<QWidget> control_;
    QPoint mousePos_;
    bool shown_ = false;
    QPointer<TBalloonHint> shownBy_;
    QList<QPointer<TBalloonHint>> balloons_;
};

// Installs the application's hint handling; harmless to call more than once.
void InstallApplicationHints();

// The control whose hint covers the widget: the widget itself or its nearest ancestor within
// the same window that has a hint text.
QWidget* HintControlOf(QWidget* widget);
