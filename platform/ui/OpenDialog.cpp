/*
 * Runs Qt's file dialog from the settings held in the component and writes the user's choice back
 * to them. Execute turns the filter into Qt's form, picks a starting folder and, once the dialog
 * is accepted, updates the file name and filter index that the next run starts from. A helper
 * keeps the detail view's columns wide enough while folders are still loading. Two path functions
 * split a name at its last slash.
 */
#include "platform/ui/OpenDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

namespace {

// The detail view's name, size, type and date columns are widened to what they show, as the
// list's rows and their details arrive (the file model reads folders in the background).
void fitColumnsToContents(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!view || !model) return;
    // A single-shot timer of zero interval merges a burst of model signals into one pass: each
    // start() restarts it, and it fires once control is back in the event loop. As a child of the
    // view it is deleted with the dialog.
    auto* fit = new QTimer(view);
    fit->setSingleShot(true);
    fit->setInterval(0);
    QObject::connect(fit, &QTimer::timeout, view, [view] {
        QHeaderView* header = view->header();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            // Widen only: a column the user made wider stays so.
            const int wanted = qMax(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c),
                                    header->sectionSizeHint(c));
            if (header->sectionSize(c) < wanted) header->resizeSection(c, wanted);
        }
    });
    auto later = [fit] { fit->start(); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, fit, later);
    QObject::connect(model, &QAbstractItemModel::dataChanged, fit, later);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, fit, later);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, fit, later);
    QObject::connect(view->header(), &QHeaderView::sectionCountChanged, fit, later);
    fit->start();
}

} // namespace

TOpenDialog::TOpenDialog(QWidget* parent) : QWidget(parent) {
    hide();
    setAttribute(Qt::WA_DontShowOnScreen);
}

QStringList TOpenDialog::nameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts go in pairs: "Images|*.bmp;*.jpg|All|*.*" gives "Images (*.bmp *.jpg)" and "All
    // (*.*)". A last description without masks is dropped, and an empty filter gives an empty
    // list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << parts[i] + QStringLiteral(" (") + masks.trimmed() + QLatin1Char(')');
    }
    return result;
}

bool TOpenDialog::Execute() {
    QFileDialog dialog(window(), title_.isEmpty() ? QStringLiteral("Open") : title_);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    // Must come before fitColumnsToContents, which searches for child widgets that only Qt's own
    // dialog has.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mustExist_ ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's own button text, in the system's language where Qt has the translation.
    dialog.setLabelText(QFileDialog::Accept, QCoreApplication::translate("QFileDialog", "&Open"));
    fitColumnsToContents(dialog);
    const QStringList filters = nameFilters(filter_);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index is clamped before use: with two filters, 0 selects the first and 5 the second.
        dialog.selectNameFilter(filters.value(qBound(1, filterIndex_, int(filters.size())) - 1));
    }
    // An earlier file name takes precedence over the initial folder; the current folder is the
    // last resort.
    if (!fileName_.isEmpty()) {
        const QFileInfo last(fileName_);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    } else if (!initialDir_.isEmpty()) {
        dialog.setDirectory(initialDir_);
    } else {
        dialog.setDirectory(QDir::currentPath());
    }
    // Cancelling leaves the file name and filter index as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName_ = QDir::toNativeSeparators(dialog.selectedFiles().first());
    const QStringList chosen =
        filters.isEmpty() ? QStringList() : QStringList{dialog.selectedNameFilter()};
    if (!chosen.isEmpty()) filterIndex_ = int(filters.indexOf(chosen.first())) + 1;
    return true;
}

QString ExtractFilePath(const QString& path) {
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ExtractFileName(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
