#pragma once
// The file-open dialog component: Qt's own file dialog (never the desktop's native one), run by
// Execute with the component's title and filter, starting at the name chosen last. It sits on a
// form as a hidden widget and lives as long as the form.

#include <QWidget>

class TOpenDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(QString Filter READ Filter WRITE setFilter)
    Q_PROPERTY(QString FileName READ FileName WRITE setFileName)
    Q_PROPERTY(QString InitialDir READ InitialDir WRITE setInitialDir)
    Q_PROPERTY(int FilterIndex READ FilterIndex WRITE setFilterIndex)
    Q_PROPERTY(bool FileMustExist READ FileMustExist WRITE setFileMustExist)
public:
    explicit TOpenDialog(QWidget* parent = nullptr);

    QString Title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    // "Description|mask;mask|Description|mask", as the original platform writes filters.
    QString Filter() const { return filter_; }
    void setFilter(const QString& filter) { filter_ = filter; }
    QString FileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    QString InitialDir() const { return initialDir_; }
    void setInitialDir(const QString& dir) { initialDir_ = dir; }
    // From 1.
    int FilterIndex() const { return filterIndex_; }
    void setFilterIndex(int index) { filterIndex_ = index; }
    // Off by default: a typed name of a file that does not exist is returned as chosen.
    bool FileMustExist() const { return mustExist_; }
    void setFileMustExist(bool on) { mustExist_ = on; }

    // Runs the dialog, modal on this component's window; true when the user chose a file,
    // whose full path is then FileName.
    bool Execute();

    // The Qt name filters of a filter in the original notation.
    static QStringList nameFilters(const QString& filter);

private:
    QString title_;
    QString filter_;
    QString fileName_;
    QString initialDir_;
    int filterIndex_ = 1;
    bool mustExist_ = false;
};

// The folder part of a path, with its trailing separator ("" when there is none).
QString ExtractFilePath(const QString& path);
// The name part of a path, with its extension.
QString ExtractFileName(const QString& path);
