#pragma once
// Answering modal windows in widget tests: the check runs once the next modal window is up and
// may inspect it and close it; the modal call under test then returns.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Calls check(window) once, on the first modal window other than `except` that appears within
// timeoutMs; the timer stops itself.
inline void whenModal(std::function<void(QWidget*)> check, QWidget* except = nullptr, int timeoutMs = 10000)
{
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, check, except, clock, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != except && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            check(modal);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}
