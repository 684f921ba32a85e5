/*
 * Copies the error's text into a queued call, because the exception itself may be gone when the
 * box opens.
 */
#include "calendar/ControlError.h"

#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QString>

#include <stdexcept>
#include <string>

void reportControlError(const std::exception& error) {
    const std::string text = error.what();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [text] { Application().ShowException(std::runtime_error(text)); }, Qt::QueuedConnection);
}
