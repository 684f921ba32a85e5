/*
 * Times and shows the tool tips of the application's widgets through one event filter on the
 * application object. Mouse moves find the control and start the pause timer; its timeout shows
 * the hint and starts the hide timer. Presses, keys, the wheel, deactivation and leaving a window
 * cancel the pending and the shown hint alike. While shown_ is set, shownBy_ names the balloon
 * that holds the hint, or is null when QToolTip does.
 */
#include "platform/ui/HintWindow.h"

#include "platform/ui/BalloonHint.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>

TApplicationHints* TApplicationHints::instance() {
    static QPointer<TApplicationHints> hints;
    // The QPointer clears itself when qApp, the parent, deletes the object. Without an application
    // nothing is made and the result is null.
    if (!hints && qApp) {
        hints = new TApplicationHints;
        qApp->installEventFilter(hints);
    }
    return hints;
}

void InstallApplicationHints() {
    TApplicationHints::instance();
}

QWidget* HintControlOf(QWidget* widget) {
    // The window itself is still tested, then the walk ends, so a hint on a dialog's parent window
    // does not cover the dialog's controls.
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->toolTip().isEmpty()) return w;
    }
    return nullptr;
}

TApplicationHints::TApplicationHints() : QObject(qApp) {
    pauseTimer_.setSingleShot(true);
    pauseTimer_.setInterval(HintPause);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(HintHidePause);
    connect(&pauseTimer_, &QTimer::timeout, this, &TApplicationHints::showPendingHint);
    connect(&hideTimer_, &QTimer::timeout, this, &TApplicationHints::hideShownHint);
}

void TApplicationHints::addBalloon(TBalloonHint* balloon) {
    hideShownHint();
    balloons_.append(balloon);
}

void TApplicationHints::removeBalloon(TBalloonHint* balloon) {
    if (shownBy_ == balloon) hideShownHint();
    balloons_.removeAll(balloon);
}

void TApplicationHints::cancelHint() {
    pauseTimer_.stop();
    hideShownHint();
    control_ = nullptr;
}

bool TApplicationHints::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moves with a button held are ignored, so dragging neither starts nor moves a hint.
        if (mouse->buttons() == Qt::NoButton && watched->isWidgetType())
            mouseMoved(static_cast<QWidget*>(watched), mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::ToolTip:
        // The hints that controls carry are ours to time and show; Qt's own tip would come on top.
        if (watched->isWidgetType() && HintControlOf(static_cast<QWidget*>(watched))) return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::ApplicationDeactivate:
        cancelHint();
        break;
    case QEvent::Leave:
        // Leave also arrives for child widgets as the mouse crosses them; only leaving the whole
        // window cancels.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) cancelHint();
        break;
    default:
        break;
    }
    return false;
}

void TApplicationHints::mouseMoved(QWidget* receiver, QPoint globalPos) {
    // A move that climbs the parents still names the same deepest widget.
    QWidget* target = receiver->childAt(receiver->mapFromGlobal(globalPos));
    QWidget* control = HintControlOf(target ? target : receiver);
    if (shown_ && control == control_)
        return; // a shown hint stays while the mouse is on its control
    hideShownHint();
    control_ = control;
    mousePos_ = globalPos;
    // Starting a running timer restarts it, so each move begins the pause anew: after moves at 0
    // and 300 ms the hint shows at 800 ms.
    if (control)
        pauseTimer_.start();
    else
        pauseTimer_.stop();
}

void TApplicationHints::showPendingHint() {
    // During the pause the control may have been deleted, which nulls the QPointer, or hidden;
    // shown_ then stays false.
    if (!control_ || !control_->isVisible()) return;
    const QString text = control_->toolTip();
    if (text.isEmpty()) return;
    TBalloonHint* balloon = nullptr;
    // Runs from the newest balloon backwards and passes over entries whose balloon has been
    // deleted.
    for (auto it = balloons_.crbegin(); it != balloons_.crend() && !balloon; ++it) balloon = *it;
    if (balloon)
        balloon->showHint(text, mousePos_);
    else
        QToolTip::showText(mousePos_, text, control_, QRect(), HintHidePause);
    shown_ = true;
    shownBy_ = balloon;
    hideTimer_.start();
}

void TApplicationHints::hideShownHint() {
    if (!shown_) return;
    shown_ = false;
    hideTimer_.stop();
    if (shownBy_)
        shownBy_->hideHint();
    else
        QToolTip::hideText();
    shownBy_ = nullptr;
}
