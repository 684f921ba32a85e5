#pragma once
// The data-aware grid: a table view over the records of a data source's dataset, with a title
// row, an indicator column marking the current record, persistent columns by field name, and
// the original platform's keys. It never edits; Ctrl+Delete deletes the current record after
// the confirmation box when the options ask for it.

#include "platform/data/DataSource.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QTableView>

class TDataModel;

class TDBGrid : public QTableView {
    Q_OBJECT
    // Persistent columns, one entry each: "FieldName|Title|Width".
    Q_PROPERTY(QStringList Columns READ Columns WRITE setColumns)
    // Options by name, comma-separated: dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs,
    // dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgColumnResize.
    Q_PROPERTY(QString Options READ Options WRITE setOptions)
    Q_PROPERTY(QFont TitleFont READ TitleFont WRITE setTitleFont)
    Q_PROPERTY(QColor TitleFontColor READ TitleFontColor WRITE setTitleFontColor)
    // Design-time binding by qualified name ("DM_BL.DS_BL"), resolved when set.
    Q_PROPERTY(QString DataSourceName READ DataSourceName WRITE setDataSourceName)
public:
    enum TDBGridOption {
        dgEditing = 0x1,
        dgAlwaysShowEditor = 0x2,
        dgTitles = 0x4,
        dgIndicator = 0x8,
        dgColumnResize = 0x10,
        dgColLines = 0x20,
        dgRowLines = 0x40,
        dgTabs = 0x80,
        dgRowSelect = 0x100,
        dgAlwaysShowSelection = 0x200,
        dgConfirmDelete = 0x400,
        dgCancelOnExit = 0x800,
        dgMultiSelect = 0x1000
    };

    explicit TDBGrid(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return source_; }
    // Binds the grid (none: unbound, titles over one blank row). The cursor follows the
    // dataset's current record and moving in the grid moves the dataset.
    void setDataSource(TDataSource* source);
    QString DataSourceName() const;
    void setDataSourceName(const QString& name);

    QStringList Columns() const { return columns_; }
    void setColumns(const QStringList& columns);
    QString Options() const;
    void setOptions(const QString& options);
    unsigned OptionBits() const { return options_; }
    QFont TitleFont() const { return titleFont_; }
    void setTitleFont(const QFont& font);
    QColor TitleFontColor() const { return titleColor_; }
    void setTitleFontColor(const QColor& color);

    TDataModel* dataModel() const { return model_; }
    // Height of the title row and of each record row, lines included.
    int titleRowHeight() const;
    int recordRowHeight() const;
    // Number of whole record rows the grid shows.
    int visibleRowCount() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void applyOptions();
    void applyColumns();
    void applyFonts();
    void moveToRow(int row);
    // Scrolls vertically, as little as needed, so that the current row is wholly shown.
    void keepCurrentRowInView();
    // Shows the column that the horizontal scroll bar stands on whole at the left edge.
    void alignFirstColumn();
    void deleteCurrentRecord();

    TDataModel* model_;
    QPointer<TDataSource> source_;
    QStringList columns_;
    unsigned options_;
    QFont titleFont_;
    QColor titleColor_;
};
