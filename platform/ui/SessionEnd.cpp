#include "platform/ui/SessionEnd.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The signal handler only writes a byte here; the GUI thread reads it through a socket notifier.
int signalPipe[2] = {-1, -1};

void onTerminateSignal(int) {
    const int saved = errno;
    const char byte = 1;
    (void)!write(signalPipe[1], &byte, 1);
    errno = saved;
}

// The window that the session's end closes.
QPointer<QWidget>& target() {
    static QPointer<QWidget> window;
    return window;
}

// Its close, as the desktop asks for it; false when its close query refused.
bool closeTarget() {
    return !target() || target()->close();
}

} // namespace

void CloseOnSessionEnd(QWidget* window) {
    target() = window;
    static bool connected = false;
    if (connected) return;
    connected = true;
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& manager) {
        // A refused close keeps the session going where the manager allows it.
        if (!closeTarget() && manager.allowsInteraction()) manager.cancel();
    });
    QObject::connect(qApp, &QGuiApplication::saveStateRequest, qApp, [](QSessionManager& manager) {
        // The program keeps no state: the next session does not start it again.
        manager.setRestartHint(QSessionManager::RestartNever);
    });

    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char bytes[16];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {}
        closeTarget();
    });
    struct sigaction action {};
    action.sa_handler = onTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}
