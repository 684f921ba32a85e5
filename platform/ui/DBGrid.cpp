/*
 * Shows a data source's records in a table view that draws its own titles, indicator column and
 * cells and never opens an editor. The bound source, field names and titles go to the TDataModel,
 * while column widths, fonts and option bits stay in the grid, which pushes them into the two
 * headers. The painting classes read those bits, the title font and the row height back from the
 * grid each time they draw. Navigation keys end in moveToRow, which moves the selection model's
 * current index; its signal, like the model's own, repaints the indicator and scrolls the row into
 * view. The constructor must set the model before it binds or connects the selection model,
 * because setModel creates a new one.
 */
#include "platform/ui/DBGrid.h"

#include "platform/data/DataModel.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/MessageDialogs.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

const int kIndicatorWidth = 11; // the indicator column, without its line
const int kCellIndent = 2;      // text inset from the cell's left and top edges

// Serves both directions: Options() writes names in this order and setOptions() looks them up
// here, so an option missing from the table can be neither set nor reported by name.
const struct {
    const char* name;
    unsigned bit;
} kOptionNames[] = {
    {"dgEditing", TDBGrid::dgEditing},
    {"dgAlwaysShowEditor", TDBGrid::dgAlwaysShowEditor},
    {"dgTitles", TDBGrid::dgTitles},
    {"dgIndicator", TDBGrid::dgIndicator},
    {"dgColumnResize", TDBGrid::dgColumnResize},
    {"dgColLines", TDBGrid::dgColLines},
    {"dgRowLines", TDBGrid::dgRowLines},
    {"dgTabs", TDBGrid::dgTabs},
    {"dgRowSelect", TDBGrid::dgRowSelect},
    {"dgAlwaysShowSelection", TDBGrid::dgAlwaysShowSelection},
    {"dgConfirmDelete", TDBGrid::dgConfirmDelete},
    {"dgCancelOnExit", TDBGrid::dgCancelOnExit},
    {"dgMultiSelect", TDBGrid::dgMultiSelect},
};

// Fixed cells: raised face, black lines to the right and below as the grid's options ask.
void drawFixedCell(QPainter& p, const QRect& r, const TDBGrid* grid) {
    const unsigned options = grid->OptionBits();
    const bool colLine = options & TDBGrid::dgColLines;
    const bool rowLine = options & TDBGrid::dgRowLines;
    p.fillRect(r, clBtnFace());
    QRect face = r;
    p.setPen(clBlack()); // the grid's own line colour, whatever the system colours
    if (colLine) {
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        // QRect's right() is the last pixel inside the rectangle, so the line takes one column
        // from the cell. An indicator cell 12 pixels wide at x = 0 has its line at x = 11 and
        // leaves a face of 11 pixels, which is kIndicatorWidth.
        face.setRight(r.right() - 1);
    }
    if (rowLine) {
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        face.setBottom(r.bottom() - 1);
    }
    // The bevel goes round the reduced face, inside the black lines rather than over them.
    frame3D(p, face, clBtnHighlight(), clBtnShadow());
}

// The title row: titles at the cell's inset in the title font.
class TitleHeader : public QHeaderView {
public:
    TitleHeader(TDBGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        drawFixedCell(*p, rect, grid_);
        p->setFont(grid_->TitleFont());
        // An invalid colour stands for "no colour of its own" and gives the system text colour.
        p->setPen(grid_->TitleFontColor().isValid() ? grid_->TitleFontColor() : clWindowText());
        const QString title =
            model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
        // Keeps a long title off the last pixel column and row of its own cell and out of the next
        // cell.
        p->setClipRect(rect.adjusted(0, 0, -1, -1));
        drawUiText(*p, rect.adjusted(kCellIndent, kCellIndent, -1, -1),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title);
        p->setClipping(false);
    }
    void paintEvent(QPaintEvent* e) override {
        QHeaderView::paintEvent(e);
        // Above the indicator column: an empty fixed cell (the corner widget is off).
        QPainter p(viewport());
        // The x position in the viewport where the last title ends. With 300 pixels of columns
        // scrolled by 100, used is 200, and a viewport 250 wide is filled from 200 to its right
        // edge.
        const int used = length() - offset();
        if (used < viewport()->width()) {
            // A factor of 100 leaves the colour unchanged, so the strip matches the empty area
            // below it.
            p.fillRect(QRect(used, 0, viewport()->width() - used, height()),
                       clWindow().darker(100));
        }
    }

private:
    // Not owned: the grid is also this header's parent and deletes it.
    TDBGrid* grid_;
};

// The indicator column: a triangle at the current record; one blank cell while there are none.
class IndicatorHeader : public QHeaderView {
public:
    IndicatorHeader(TDBGrid* grid) : QHeaderView(Qt::Vertical, grid), grid_(grid) {}

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        drawFixedCell(*p, rect, grid_);
        const QModelIndex current = grid_->currentIndex();
        // With no valid current index no row gets a triangle.
        if (current.isValid() && current.row() == logicalIndex) {
            // For a cell at 0, 0 that is 12 wide and 17 high, cx is 5 and cy is 8: the triangle
            // has its corners at (3, 4), (7, 8) and (3, 12) and points right.
            const int cx = rect.left() + (rect.width() - 1) / 2;
            const int cy = rect.top() + (rect.height() - 1) / 2;
            const QPoint tri[3] = {QPoint(cx - 2, cy - 4), QPoint(cx + 2, cy),
                                   QPoint(cx - 2, cy + 4)};
            p->setPen(clWindowText());
            p->setBrush(clWindowText());
            p->drawPolygon(tri, 3);
        }
    }
    void paintEvent(QPaintEvent* e) override {
        QHeaderView::paintEvent(e);
        // Without records the header has no sections to paint. This cell has the height of the
        // blank row that TDBGrid::paintEvent draws, so the two line up.
        if (count() == 0) {
            QPainter p(viewport());
            drawFixedCell(p, QRect(0, 0, width(), grid_->recordRowHeight()), grid_);
        }
    }

private:
    TDBGrid* grid_;
};

// Cells: text at the inset, highlighted across the current row.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(TDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        // Keyboard focus is not required: an active window is enough, and dgAlwaysShowSelection
        // keeps the highlight in an inactive one.
        const bool active = (option.state & QStyle::State_Active) ||
                            (grid_->OptionBits() & TDBGrid::dgAlwaysShowSelection);
        const bool highlight = selected && (active || grid_->hasFocus());
        // No widget is passed to the colour functions, so these are the application's colours; a
        // palette set on the grid alone does not change its cells.
        p->fillRect(option.rect, highlight ? clHighlight() : clWindow());
        p->setFont(option.font);
        p->setPen(highlight ? clHighlightText() : clWindowText());
        const QString text = index.data(Qt::DisplayRole).toString();
        // A model that gives no alignment yields 0, which draws as left. Right is the one other
        // case told apart below, so centred text also starts at the left.
        const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        const QRect textRect = option.rect.adjusted(kCellIndent, kCellIndent, -kCellIndent, 0);
        p->save();
        // Text is never elided, so the clip is what stops a long value from running into the next
        // column.
        p->setClipRect(option.rect);
        drawUiText(*p, textRect,
                   Qt::TextSingleLine | Qt::AlignTop |
                       (align & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft),
                   text);
        p->restore();
    }

private:
    TDBGrid* grid_;
};

// The cell above the indicator column is a fixed cell like the titles.
class CornerPainter : public QObject {
public:
    CornerPainter(TDBGrid* grid) : QObject(grid), grid_(grid) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Other events pass through to the button. For a paint event, returning true keeps the
        // button from drawing itself over the cell.
        if (event->type() != QEvent::Paint) return false;
        auto* w = static_cast<QWidget*>(watched);
        QPainter p(w);
        drawFixedCell(p, w->rect(), grid_);
        return true;
    }

private:
    TDBGrid* grid_;
};

} // namespace

TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent), model_(new TDataModel(this)),
      options_(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
               dgConfirmDelete | dgCancelOnExit),
      titleFont_(uiFont(QStringLiteral("MS Sans Serif"), 11)), titleColor_(clWindowText()) {
    setHorizontalHeader(new TitleHeader(this));
    setVerticalHeader(new IndicatorHeader(this));
    setModel(model_);
    // Must follow setModel, which replaces the selection model. The connections below hold on to
    // this same selection model, so exchanging it later would leave them listening to the old one.
    model_->bindSelection(selectionModel());
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves the focus out of the grid instead of from cell to cell.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    // QTableView has no accessor for its corner button, so it is found by type. At this point the
    // grid has added no button of its own that could be found instead.
    if (auto* corner = findChild<QAbstractButton*>())
        corner->installEventFilter(new CornerPainter(this));
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // Sideways by whole columns, as the original grid scrolls: the first column shown is whole.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Qt's automatic scrolling would follow the current cell sideways too; keepCurrentRowInView
    // takes its place and moves rows alone.
    setAutoScroll(false);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(2);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // Lets narrow columns keep the width they ask for; Qt would otherwise raise them to the
    // style's minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The triangle leaves one row and appears in another, so the whole indicator column is
    // repainted. Both the model's signal and the selection model's are needed, since either side
    // can report the move.
    connect(model_, &TDataModel::currentRowChanged, verticalHeader()->viewport(),
            [this] { verticalHeader()->viewport()->update(); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, verticalHeader()->viewport(),
            [this] { verticalHeader()->viewport()->update(); });
    // A newly opened or rebound dataset starts at the first rows and the first column; whatever
    // moves the cursor then brings its row into view.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    });
    connect(model_, &TDataModel::currentRowChanged, this, &TDBGrid::keepCurrentRowInView);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TDBGrid::keepCurrentRowInView);
    applyFonts();
    applyOptions();
}

void TDBGrid::setDataSource(TDataSource* source) {
    source_ = source;
    model_->setDataSource(source);
    // Widths are applied after the rebinding, so that any sections rebuilt by it do not stay at
    // the header's default size.
    applyColumns();
}

QString TDBGrid::DataSourceName() const {
    return source_ ? source_->QualifiedName() : QString();
}

void TDBGrid::setDataSourceName(const QString& name) {
    // An empty name unbinds the grid without a lookup.
    setDataSource(name.isEmpty() ? nullptr : FindDataSource(name));
}

void TDBGrid::setColumns(const QStringList& columns) {
    columns_ = columns;
    QStringList names;
    // Entry i describes column i throughout. "NAME|Customer|120" gives field NAME, title
    // "Customer" and width 120; a missing title gives an empty one.
    for (const QString& c : columns) names << c.section(QLatin1Char('|'), 0, 0);
    model_->setFieldNames(names);
    for (int i = 0; i < columns.size(); ++i)
        model_->setHeaderData(i, Qt::Horizontal, columns[i].section(QLatin1Char('|'), 1, 1));
    applyColumns();
}

// Works from the stored column entries, so it overwrites widths the user has dragged. That happens
// on each change of columns, options or data source.
void TDBGrid::applyColumns() {
    const int line = (options_ & dgColLines) ? 1 : 0;
    for (int i = 0; i < columns_.size(); ++i) {
        bool ok = false;
        const int width = columns_[i].section(QLatin1Char('|'), 2, 2).toInt(&ok);
        // The stated width excludes the line: 120 becomes 121 with column lines on. A missing or
        // unreadable width counts as 64, hence 65.
        horizontalHeader()->resizeSection(i, (ok ? width : 64) + line);
    }
}

QString TDBGrid::Options() const {
    QStringList names;
    for (const auto& o : kOptionNames)
        if (options_ & o.bit) names << QString::fromLatin1(o.name);
    return names.join(QLatin1Char(','));
}

void TDBGrid::setOptions(const QString& options) {
    // Starts from nothing, so options left out of the string are switched off. Names are
    // case-sensitive, spaces around them are dropped and unknown ones are ignored: "dgTitles,
    // dgRowSelect" gives 0x4 | 0x100 = 0x104.
    unsigned bits = 0;
    for (const QString& part : options.split(QLatin1Char(','), Qt::SkipEmptyParts))
        for (const auto& o : kOptionNames)
            if (part.trimmed() == QLatin1String(o.name)) bits |= o.bit;
    options_ = bits;
    applyOptions();
}

void TDBGrid::setTitleFont(const QFont& font) {
    titleFont_ = pixelFont(font);
    applyFonts();
}

void TDBGrid::setTitleFontColor(const QColor& color) {
    titleColor_ = color;
    horizontalHeader()->viewport()->update();
}

int TDBGrid::titleRowHeight() const {
    // A font 13 pixels high gives 13 + 4 + 1 = 18 with row lines on; the same font in a record row
    // gives 17.
    return QFontMetrics(titleFont_).height() + 4 + ((options_ & dgRowLines) ? 1 : 0);
}

int TDBGrid::recordRowHeight() const {
    return QFontMetrics(font()).height() + 3 + ((options_ & dgRowLines) ? 1 : 0);
}

int TDBGrid::visibleRowCount() const {
    // The division drops a partly shown row: 100 pixels at 17 per row count as 5. The minimum of 1
    // keeps Page Up and Page Down moving in a very low grid.
    return qMax(1, viewport()->height() / recordRowHeight());
}

void TDBGrid::applyFonts() {
    horizontalHeader()->setFixedHeight(titleRowHeight());
    verticalHeader()->setDefaultSectionSize(recordRowHeight());
}

void TDBGrid::applyOptions() {
    horizontalHeader()->setVisible(options_ & dgTitles);
    verticalHeader()->setVisible(options_ & dgIndicator);
    verticalHeader()->setFixedWidth(kIndicatorWidth + ((options_ & dgColLines) ? 1 : 0));
    setShowGrid(options_ & (dgColLines | dgRowLines));
    setGridStyle(Qt::SolidLine);
    setSelectionBehavior((options_ & dgRowSelect) ? SelectRows : SelectItems);
    setSelectionMode((options_ & dgMultiSelect) ? ExtendedSelection : SingleSelection);
    horizontalHeader()->setSectionResizeMode((options_ & dgColumnResize) ? QHeaderView::Interactive
                                                                         : QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(options_ & dgColumnResize);
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
    // Column widths and row heights include the lines, so both must be worked out again from the
    // new option bits.
    applyColumns();
    applyFonts();
    viewport()->update();
}

void TDBGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // Row heights are set explicitly and do not follow the font by themselves.
    if (event->type() == QEvent::FontChange) applyFonts();
}

bool TDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    Q_UNUSED(index);
    Q_UNUSED(trigger);
    Q_UNUSED(event);
    return false; // no cell editor ever opens
}

// Replaces Qt's search, which would jump to a row beginning with the typed text.
void TDBGrid::keyboardSearch(const QString&) {}

void TDBGrid::moveToRow(int row) {
    const int rows = model_->rowCount();
    // Also guards the clamp below, whose upper bound would be -1 with no rows.
    if (rows == 0) return;
    // Callers may pass any row: with 10 records, Page Down from row 8 by 5 asks for 13 and lands
    // on 9.
    row = qBound(0, row, rows - 1);
    // Keeps the current column. Without a current cell the column is -1, which becomes 0.
    const QModelIndex target = model_->index(row, qMax(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    // Needed even though the selection signal does the same: when the row does not change no
    // signal comes, yet the user may have scrolled it out of view.
    keepCurrentRowInView();
}

void TDBGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dx) alignFirstColumn();
}

void TDBGrid::updateGeometries() {
    QTableView::updateGeometries();
    // A layout update, for example after a resize, can set the header's offset again without a
    // scroll, so the alignment is repeated here.
    alignFirstColumn();
}

void TDBGrid::alignFirstColumn() {
    // Qt puts the last column flush with the right edge at the end of the range, cutting the
    // first; the original grid keeps the first column shown whole there too.
    QHeaderView* header = horizontalHeader();
    // Scrolling per item makes this a column position, not pixels. With columns of 65, 121 and 65
    // in a viewport of 200, the last value is 1: Qt would set the offset to 251 - 200 = 51, and
    // the code below sets 65, where the second column starts.
    const int value = horizontalScrollBar()->value();
    if (header->count() == 0 || value >= header->count()) return;
    // The bar counts columns in the order shown, which differs from the model's order once the
    // user has moved one.
    const int offset = header->sectionPosition(header->logicalIndex(value));
    if (header->offset() == offset) return;
    header->setOffset(offset);
    // Cells take their x positions from the header's offset, so they must be redrawn along with
    // it.
    viewport()->update();
}

void TDBGrid::keepCurrentRowInView() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    // The scroll range must know the rows the model has now, not those before a reset.
    executeDelayedItemsLayout();
    // Only rows: the column shown first stays as the user scrolled it.
    const int column = qMax(0, horizontalHeader()->logicalIndexAt(0));
    scrollTo(model_->index(current.row(), column), EnsureVisible);
}

void TDBGrid::deleteCurrentRecord() {
    TTable* table = source_ && source_->isActive() ? source_->DataSet() : nullptr;
    // Tested before the question, so the user is not asked about a record that does not exist.
    if (!table || table->IsEmpty()) return;
    if ((options_ & dgConfirmDelete) &&
        MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, {mbOK, mbCancel}, 0) != mrOk)
        return;
    table->Delete();
}

void TDBGrid::keyPressEvent(QKeyEvent* event) {
    // Falls back on the model's row when the view has no current cell.
    const int current = currentIndex().isValid() ? currentIndex().row() : model_->currentRow();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool rowSelect = options_ & dgRowSelect;
    switch (event->key()) {
    case Qt::Key_Up:
        moveToRow(current - 1);
        return;
    case Qt::Key_Down:
        moveToRow(current + 1); // never appends past the last record
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // With whole rows selected, Left and Right step through the records; otherwise QTableView
        // moves between cells.
        if (rowSelect) {
            moveToRow(current + (event->key() == Qt::Key_Left ? -1 : 1));
            return;
        }
        break;
    case Qt::Key_Home:
        moveToRow(0);
        return;
    case Qt::Key_End:
        moveToRow(model_->rowCount() - 1);
        return;
    case Qt::Key_PageUp:
        moveToRow(current - visibleRowCount());
        return;
    case Qt::Key_PageDown:
        moveToRow(current + visibleRowCount());
        return;
    case Qt::Key_Delete:
        if (ctrl) {
            guard([this] { deleteCurrentRecord(); });
            return;
        }
        break;
    case Qt::Key_Insert:
        return; // no editing: nothing is ever appended
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        event->ignore();
        QTableView::keyPressEvent(event);
        return;
    default:
        break;
    }
    // A space is printable too, so it does not reach QTableView's selection handling. Keys without
    // text, or with a control character as text, go on to the call below.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->ignore(); // typed characters are not taken: they reach the accelerators
        return;
    }
    QTableView::keyPressEvent(event);
}

void TDBGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (model_->rowCount() > 0) return;
    // Unbound or empty: one blank row under the titles.
    QPainter p(viewport());
    const int h = recordRowHeight();
    // Where the last column ends after sideways scrolling; the blank row and its lines stop there.
    const int right = horizontalHeader()->length() - horizontalHeader()->offset();
    p.fillRect(QRect(0, 0, right, h), clWindow());
    p.setPen(palette().color(QPalette::Mid));
    if (options_ & dgRowLines) p.drawLine(0, h - 1, right - 1, h - 1);
    if (options_ & dgColLines) {
        for (int i = 0; i < horizontalHeader()->count(); ++i) {
            // The last pixel of the column, where drawFixedCell puts the line in the title above:
            // a column at 0 that is 65 wide has its line at 64.
            const int x = horizontalHeader()->sectionViewportPosition(i) +
                          horizontalHeader()->sectionSize(i) - 1;
            p.drawLine(x, 0, x, h - 1);
        }
    }
}
