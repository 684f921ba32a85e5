#include "calendar/ControlError.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

void reportControlError(const std::exception& error) {
  const QString text = QString::fromUtf8(error.what());
  QMetaObject::invokeMethod(
      qApp, [text] { QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text); },
      Qt::QueuedConnection);
}
