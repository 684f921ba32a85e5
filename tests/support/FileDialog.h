#pragma once
// Choosing a file in Qt's own file dialog from a test, as a user types it.

#include <QAbstractItemView>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>

// Types path into the name edit and accepts. selectFile() is not enough: it leaves a name edit
// that has the focus as it is, and the list may not know yet a file written a moment ago, while
// a file still selected in the list (the last one chosen) wins over the typed name. So the list's
// selection goes first. A dialog still up afterwards (a folder was entered) is rejected, so a
// test fails instead of hanging.
inline void typeAndAccept(QFileDialog* dialog, const QString& path) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) {
        dialog->selectFile(path);
    } else {
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
            if (view->selectionModel()) view->selectionModel()->clearSelection();
        name->setText(path);
    }
    static_cast<QDialog*>(dialog)->accept();
    if (dialog->isVisible()) dialog->reject();
}
