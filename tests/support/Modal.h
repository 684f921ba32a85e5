#pragma once
// Answering modal windows in widget tests: a check runs once the next modal window is up and
// may inspect it and close it; the modal call under test then returns.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Calls check(window) once, on the first modal window other than `except` that appears within
// timeoutMs; the timer stops itself.
inline void whenModal(std::function<void(QWidget*)> check, QWidget* except = nullptr,
                      int timeoutMs = 10000) {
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

// What a modal window showed.
struct SeenModal {
    QString className;
    QString title;
    QString text;  // a message box's text, or the label named "Message"
    int icon = -1; // a QMessageBox's icon
};

// Watches for modal windows while it lives: records each one and answers it with the next of
// the given answers (a window left without an answer is closed).
class ModalAnswerer : public QObject {
public:
    explicit ModalAnswerer(QList<std::function<void(QWidget*)>> answers = {})
        : answers_(std::move(answers)) {
        connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
        timer_.start(10);
    }
    const QList<SeenModal>& seen() const { return seen_; }
    // The error boxes among them.
    QList<SeenModal> errors() const {
        QList<SeenModal> out;
        for (const SeenModal& s : seen_)
            if (s.icon == QMessageBox::Critical) out << s;
        return out;
    }
    QString errorTexts() const {
        QStringList t;
        for (const SeenModal& s : errors()) t << s.text;
        return t.join(QStringLiteral(" | "));
    }

private:
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        for (const QPointer<QWidget>& p : handled_)
            if (p == w) return;
        handled_ << w;
        SeenModal s;
        s.className = QString::fromLatin1(w->metaObject()->className());
        s.title = w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            s.text = box->text();
            s.icon = box->icon();
        } else if (auto* label = w->findChild<QLabel*>(QStringLiteral("Message"))) {
            s.text = label->text();
        }
        seen_ << s;
        if (answers_.isEmpty())
            w->close();
        else
            answers_.takeFirst()(w);
    }

    QTimer timer_;
    QList<std::function<void(QWidget*)>> answers_;
    QList<QPointer<QWidget>> handled_;
    QList<SeenModal> seen_;
};
