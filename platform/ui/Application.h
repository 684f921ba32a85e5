#pragma once
// The application object: its title, the default error box every handler's exception reaches,
// and the helpers that wire handlers so that no exception crosses Qt's own frames.

#include <QObject>
#include <QString>

#include <exception>
#include <set>
#include <stdexcept>
#include <utility>

// The silent abort: a handler that throws it ends with no message at all.
class EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("Operation aborted") {}
};

[[noreturn]] inline void Abort() {
    throw EAbort();
}

class TApplication : public QObject {
    Q_OBJECT
public:
    QString Title() const { return title_; }
    // The title is also every window's icon name, what the desktop's taskbar shows.
    void setTitle(const QString& title);

    // Sets the program up once the QApplication exists and before its first window: fonts,
    // look, the application-wide event filters and the error box of data read outside a
    // handler. The program and its tests start through here; calls after the first do nothing.
    void Initialize();

    // The default error box: caption the title, stop icon, one OK, the message by the
    // full-stop rule. Modal; returns when it is closed.
    void ShowException(const std::exception& e);
    // Shows the exception being handled (call from a catch block); EAbort shows nothing.
    void HandleException();
    // The error box for an error where no handler can take it (a paint, say): shown once the
    // current event is over, not in the middle of it. A message already waiting or on screen is
    // not shown again on top of itself, as every control bound to one broken field fails alike.
    void ShowExceptionLater(const std::exception& e);
    // Ends the message loop, nested modal loops included.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The error box's text: a full stop is added when the last character sorts after it.
    static QString ErrorText(const QString& message);

private:
    QString title_;
    bool terminated_ = false;
    bool initialized_ = false;
    std::set<QString> pendingErrors_;
};

// The one application object.
TApplication& Application();

// Runs f, handing any exception to the application object.
template <typename F>
void guard(F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
        Application().HandleException();
    }
}

// Wires signal of sender to handler(Sender) of receiver through guard: connectHandler(SB_Open,
// &QAbstractButton::clicked, this, &TF_Manifesto::SB_OpenClick).
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(QObject*)) {
    return QObject::connect(sender, signal, receiver, [sender, receiver, handler] {
        guard([&] { (receiver->*handler)(sender); });
    });
}
