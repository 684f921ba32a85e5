#pragma once
// Answering modal windows in widget tests. A ModalAnswerer, while it lives, notes each modal
// window that comes up and answers it with the next of the answers it was given (a window left
// without an answer is closed); the modal call under test then returns. settle() lets whatever
// the last action set off happen, so that a test can check that nothing came up.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// What a modal window showed.
struct SeenModal {
    QString className;
    QString title;
    QString text;  // a message box's text, or the label named "Message"
    int icon = -1; // a QMessageBox's icon
};

// Runs the events queued so far, and those they queue in turn, so that what the last action
// set off (a box shown after the event included) has happened. A modal window that comes up
// meanwhile runs its own loop, in which a ModalAnswerer answers it.
inline void settle() {
    for (int round = 0; round < 3; ++round) {
        auto reached = std::make_shared<bool>(false);
        QTimer::singleShot(0, qApp, [reached] { *reached = true; });
        (void)QTest::qWaitFor([reached] { return *reached; }, 10000);
    }
}

// An answer that runs check on the window, then closes it, even when a check inside failed.
inline std::function<void(QWidget*)> closeAfter(std::function<void(QWidget*)> check) {
    return [check](QWidget* w) {
        check(w);
        w->close();
    };
}

// Watches for modal windows while it lives: records each one and answers it with the next of
// the given answers (a window left without an answer is closed).
class ModalAnswerer : public QObject {
public:
    using Answer = std::function<void(QWidget*)>;

    explicit ModalAnswerer(const QList<Answer>& answers = {}) {
        for (const Answer& a : answers) then(a);
        watch();
    }
    // Adds an answer for a modal window still to come: the first one that accepts takes it (any
    // window without accepts), so answers may be given before the windows' order is known.
    void then(Answer answer, std::function<bool(QWidget*)> accepts = {}) {
        answers_ << Pending{std::move(answer), std::move(accepts)};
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
    // Runs events until count modal windows have come up and been answered; false when they
    // have not in time.
    bool waitForAnswered(int count = 1, int timeoutMs = 10000) const {
        return QTest::qWaitFor([&] { return answered_ >= count; }, timeoutMs);
    }

protected:
    // A window hidden and shown again (a dialog run twice) comes up anew.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            handled_.removeIf([watched](const QPointer<QWidget>& p) { return p == watched; });
        return false;
    }

private:
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        for (const QPointer<QWidget>& p : handled_)
            if (p == w) return;
        handled_ << w;
        w->installEventFilter(this);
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
        // A fresh timer watches from here on: the answer may open a modal window of its own,
        // and a timer does not fire again inside its own slot.
        std::unique_ptr<QTimer> current = std::move(timer_);
        current->stop();
        watch();
        Answer answer = [](QWidget* m) { m->close(); };
        for (qsizetype i = 0; i < answers_.size(); ++i) {
            if (!answers_[i].accepts || answers_[i].accepts(w)) {
                answer = answers_.takeAt(i).answer;
                break;
            }
        }
        answer(w);
        ++answered_;
        current.release()->deleteLater();
    }

    void watch() {
        timer_ = std::make_unique<QTimer>();
        connect(timer_.get(), &QTimer::timeout, this, &ModalAnswerer::poll);
        timer_->start(10);
    }

    std::unique_ptr<QTimer> timer_;
    struct Pending {
        Answer answer;
        std::function<bool(QWidget*)> accepts;
    };
    QList<Pending> answers_;
    QList<QPointer<QWidget>> handled_;
    QList<SeenModal> seen_;
    int answered_ = 0;
};
