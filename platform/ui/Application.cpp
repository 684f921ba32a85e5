/*
 * Sets up the application-wide services once and turns exceptions into modal error boxes.
 * HandleException shows a handler's exception at once, while ShowExceptionLater, also the data
 * error handler, waits for the event loop; both end in ShowException.
 */
#include "platform/ui/Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/data/DataSource.h"
#include "platform/ui/ClassicLook.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GlyphButton.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/IconName.h"
#include "platform/ui/Translations.h"

TApplication& Application() {
    static TApplication* app = new TApplication;
    return *app;
}

void TApplication::setTitle(const QString& title) {
    title_ = title;
    SetApplicationIconName(title);
}

void TApplication::Initialize() {
    // Without a QApplication the flag stays clear, so a later call can still do the setup.
    if (initialized_ || !qApp) return;
    initialized_ = true;
    registerFonts();
    UseClassicLook();
    // Qt's own texts (dialog buttons, column titles) in the system's language: loaded here,
    // before any window exists.
    LoadQtTranslations();
    InstallDialogChars();
    InstallApplicationHints();
    SetDataErrorHandler([this](const std::exception& e) { ShowExceptionLater(e); });
}

void TApplication::ShowExceptionLater(const std::exception& e) {
    const QString message = QString::fromUtf8(e.what());
    // The text is erased only after its box closes, so three controls failing alike meanwhile give
    // one box.
    if (!pendingErrors_.insert(message).second) return;
    QTimer::singleShot(0, this, [this, message] {
        ShowException(std::runtime_error(message.toStdString()));
        pendingErrors_.erase(message);
    });
}

QString TApplication::ErrorText(const QString& message) {
    if (message.isEmpty()) return message;
    const QString last = message.right(message.at(message.size() - 1).isLowSurrogate() ? 2 : 1);
    // "Disk full" ends in U+006C, above U+002E, and gains a stop; "Done!" ends in U+0021 and does
    // not.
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
        // Rethrowing sorts the current exception by type; with none active it would terminate the
        // program. EAbort must be caught before its base std::exception.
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
