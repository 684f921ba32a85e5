#include "platform/ui/Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/data/DataSource.h"
#include "platform/ui/IconName.h"

#include <set>
#include <string>

TApplication& Application() {
    static TApplication* app = [] {
        auto* a = new TApplication;
        // Data read outside a handler (while painting, say) fails into the same error box, once
        // the paint is over. Every control bound to a broken field fails alike: a message that
        // is already waiting or on screen is not shown again on top of itself.
        SetDataErrorHandler([a](const std::exception& e) {
            static std::set<std::string> pending;
            const std::string message = e.what();
            if (!pending.insert(message).second) return;
            QTimer::singleShot(0, a, [a, message] {
                a->ShowException(std::runtime_error(message));
                pending.erase(message);
            });
        });
        return a;
    }();
    return *app;
}

void TApplication::setTitle(const QString& title) {
    title_ = title;
    SetApplicationIconName(title);
}

QString TApplication::ErrorText(const QString& message) {
    if (message.isEmpty()) return message;
    const QString last = message.right(message.at(message.size() - 1).isLowSurrogate() ? 2 : 1);
    return last.toUcs4().value(0) > U'.' ? message + QLatin1Char('.') : message;
}

void TApplication::ShowException(const std::exception& e) {
    QMessageBox box(QMessageBox::Critical, title_, ErrorText(QString::fromUtf8(e.what())),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

void TApplication::HandleException() {
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}
