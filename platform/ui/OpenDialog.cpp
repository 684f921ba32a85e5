#include "platform/ui/OpenDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

TOpenDialog::TOpenDialog(QWidget* parent) : QWidget(parent) {
    hide();
    setAttribute(Qt::WA_DontShowOnScreen);
}

QStringList TOpenDialog::nameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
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
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mustExist_ ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Open"));
    const QStringList filters = nameFilters(filter_);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(qBound(1, filterIndex_, int(filters.size())) - 1));
    }
    if (!fileName_.isEmpty()) {
        const QFileInfo last(fileName_);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    } else if (!initialDir_.isEmpty()) {
        dialog.setDirectory(initialDir_);
    } else {
        dialog.setDirectory(QDir::currentPath());
    }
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
