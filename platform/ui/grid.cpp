/*
 * Shows a zdb::Dataset in a read-only, whole-row QTableView. DatasetModel answers each cell
 * directly from the dataset by row and resolved field index. It is reset when the dataset reports
 * a change, except a pure row move while the row count still matches. GridDelegate draws an
 * optional "..." button in a cell, and the mouse handlers track a press on it in pressedButton_
 * and emit cellButtonClicked on release over the same cell. The grid's current row and the
 * dataset's cursor follow each other both ways, with syncing_ stopping the echo while
 * followDataset moves the view.
 */
#include "zui_grid.h"
#include "zui_export.h"
#include "zui_guard.h"
#include "zui_print.h"

#include "zdb.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zui {

// ---- Model: O(1) per cell, straight from the dataset's view --------------------

class DatasetModel : public QAbstractTableModel {
public:
    // One configured column: fieldIndex is -1 for an unbound (empty field) or unknown field,
    // button turns on the "..." button, and colors applies only where the row function gives none.
    struct Column {
        QString title;
        QString field;
        DBGrid::Align align = DBGrid::Align::Auto;
        bool button = false;
        int fieldIndex = -1;  // resolved at each reset
        DBGrid::RowColors colors;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // QPointer turns null if the dataset is destroyed, so data() never touches a deleted dataset.
    QPointer<zdb::Dataset> dataset;
    std::vector<Column> columns;
    // Optional per-row colour function; when empty, rows have no colours of their own.
    DBGrid::RowColorFn colors;
    Qt::Alignment titleAlign = Qt::AlignLeft | Qt::AlignVCenter;
    bool titleBold = false;

    // The row count taken at the last reset, not the dataset's live count.
    int rows() const { return rows_; }
    // Lets a RowMoved change skip the reset only when the row count has not changed as well.
    bool inStep() const { return rows_ == (dataset ? dataset->recordCount() : 0); }

    // Rereads the count and re-resolves every field name, since field positions may differ after
    // the dataset changes; it also drops the cached row colours.
    void reset() {
        beginResetModel();
        rows_ = dataset ? dataset->recordCount() : 0;
        for (auto& c : columns) c.fieldIndex = (dataset && !c.field.isEmpty()) ? dataset->fieldIndex(c.field) : -1;
        colorRow_ = -1;
        endResetModel();
    }

    // Resolves the field at once and appends with begin/endInsertColumns, so the view gains a
    // section without a full reset.
    void addColumn(Column c) {
        const int at = int(columns.size());
        beginInsertColumns({}, at, at);
        c.fieldIndex = (dataset && !c.field.isEmpty()) ? dataset->fieldIndex(c.field) : -1;
        columns.push_back(std::move(c));
        endInsertColumns();
    }

    // Clears the colour cache and repaints every cell; with no rows or columns there is nothing to
    // signal, since index(-1, ...) would be invalid.
    void colorsChanged() {
        colorRow_ = -1;
        if (rows_ > 0 && !columns.empty()) emit dataChanged(index(0, 0), index(rows_ - 1, int(columns.size()) - 1));
    }

    // A flat table: nothing below a valid parent.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(columns.size()); }

    // No editable flag, so cells are never edited in place.
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !dataset) return {};
        const Column& c = columns[size_t(index.column())];
        switch (role) {
        case Qt::DisplayRole:
            // Shows the dataset's formatted text; an unbound column shows nothing.
            return c.fieldIndex >= 0 ? QVariant(dataset->text(index.row(), c.fieldIndex)) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment(c) | Qt::AlignVCenter);
        case Qt::BackgroundRole: {
            // A row background outranks a column background.
            const QColor& bg = rowColors(index.row()).background;
            if (bg.isValid()) return bg;
            return c.colors.background.isValid() ? QVariant(c.colors.background) : QVariant();
        }
        case Qt::ForegroundRole: {
            // A row's background goes with its own text colour, a column's with the column's.
            const DBGrid::RowColors& row = rowColors(index.row());
            if (row.text.isValid()) return row.text;
            // For example, a row with a red background and no text colour over a column with white
            // text gets the default text colour, not white.
            if (row.background.isValid()) return {};
            return c.colors.text.isValid() ? QVariant(c.colors.text) : QVariant();
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= int(columns.size())) return {};
        switch (role) {
        case Qt::DisplayRole: return columns[size_t(section)].title;
        case Qt::TextAlignmentRole: return QVariant::fromValue(titleAlign);
        case Qt::FontRole:
            if (titleBold) {
                QFont f = QApplication::font("QHeaderView");
                f.setBold(true);
                return f;
            }
            return {};
        default: return {};
        }
    }

    // An explicit alignment wins; Auto right-aligns Integer and Float fields and left-aligns
    // everything else, including unbound columns.
    Qt::Alignment alignment(const Column& c) const {
        switch (c.align) {
        case DBGrid::Align::Left: return Qt::AlignLeft;
        case DBGrid::Align::Centre: return Qt::AlignHCenter;
        case DBGrid::Align::Right: return Qt::AlignRight;
        case DBGrid::Align::Auto: break;
        }
        // fieldIndex is -1 whenever no dataset is set, so the dataset is read only when present;
        // the upper bound guards an index resolved before the dataset's fields changed.
        if (c.fieldIndex >= 0 && c.fieldIndex < dataset->fieldCount()) {
            const auto type = dataset->columns()[size_t(c.fieldIndex)].type;
            if (type == zdb::FieldType::Integer || type == zdb::FieldType::Float) return Qt::AlignRight;
        }
        return Qt::AlignLeft;
    }

    // Cells are painted row by row, so one row's answer serves all its cells.
    const DBGrid::RowColors& rowColors(int row) const {
        // colorRow_ and colorCache_ are mutable because data() is const; reset and colorsChanged
        // set colorRow_ to -1 to force a fresh call.
        if (row != colorRow_) {
            colorRow_ = row;
            colorCache_ = {};
            if (colors) {
                // Painting must go on whatever the screen's function does.
                try {
                    colorCache_ = colors(row);
                } catch (...) {
                }
            }
        }
        return colorCache_;
    }

private:
    // The view sees only this snapshot, so rows added to the dataset appear only after a reset.
    int rows_ = 0;
    mutable int colorRow_ = -1;
    mutable DBGrid::RowColors colorCache_;
};

// ---- Delegate: text plus the ellipsis button -------------------------------------

class GridDelegate : public QStyledItemDelegate {
public:
    // The grid owns the delegate as its QObject parent.
    explicit GridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // The button is as wide as the cell is high, clamped to 12–20 px and inset by 1 px; for a cell
    // 24 high spanning x 0–99 on the right, w = 20 and x = 99 − 20 = 79.
    static QRect buttonRect(const QRect& cell, bool left) {
        const int w = std::min(20, std::max(12, cell.height()));
        const int x = left ? cell.left() + 1 : cell.right() - w;
        return QRect(x, cell.top() + 1, w, std::max(1, cell.height() - 2));
    }

    // A column with no field puts its button at the left edge; cellButtonRect applies the same
    // rule, and hit-testing stays right only while the two agree.
    bool buttonOnLeft(int column) const { return grid_->columnField(column).isEmpty(); }

    // Plain cells use the default painting; a button cell is drawn in three passes: the
    // background, the shortened text, then the button.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!grid_->hasCellButton(index.column())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool left = buttonOnLeft(index.column());
        const QRect button = buttonRect(option.rect, left);

        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        QStyle* style = grid_->style();
        // Background over the whole cell, text beside the button.
        QStyleOptionViewItem bg = cell;
        // Drawing without text first puts the row's background and selection under the button too.
        bg.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &bg, painter, grid_);
        cell.rect = left ? option.rect.adjusted(button.width() + 2, 0, 0, 0) : option.rect.adjusted(0, 0, -button.width() - 2, 0);
        // The text pass has no focus frame and no background, since the first pass already drew
        // them.
        cell.state &= ~QStyle::State_HasFocus;
        cell.backgroundBrush = Qt::NoBrush;
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, grid_);

        QStyleOptionButton b;
        b.initFrom(grid_);
        b.rect = button;
        b.text = QStringLiteral("...");
        b.state = QStyle::State_Enabled;
        // Drawn sunken while the grid holds this cell as pressed.
        b.state |= (grid_->pressedButton_ == index) ? QStyle::State_Sunken : QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButton, &b, painter, grid_);
    }

private:
    DBGrid* grid_;
};

// ---- Grid -------------------------------------------------------------------------

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DatasetModel(this)), delegate_(new GridDelegate(this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    // Whole-row single selection with no editing.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // Sorting stays off, because every view row is used as the dataset row of the same number.
    setSortingEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Uniform rows and no row header: scrolling cost does not grow with the list.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are one line of the font plus 6 px of padding.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) { emit titleClicked(section); });

    // A user move of the current row moves the dataset cursor through guard; this is skipped while
    // followDataset is moving the view, so the two never echo each other.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (syncing_ || !current.isValid() || !model_->dataset) return;
        if (model_->dataset->currentRow() != current.row()) guard([&] { model_->dataset->setCurrentRow(current.row()); });
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        // Making the row current first means rowDoubleClicked handlers find the dataset on the
        // clicked row.
        makeRowCurrent(index.row());
        emit rowDoubleClicked();
    });

    // Every list goes to a spreadsheet and to paper the same way, whatever its screen.
    exportAction_ = new QAction(QStringLiteral("Экспорт в Excel или CSV..."), this);
    exportAction_->setObjectName(QStringLiteral("exportAction"));
    exportAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    printAction_ = new QAction(QStringLiteral("Печать..."), this);
    printAction_->setObjectName(QStringLiteral("printAction"));
    printAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    for (QAction* a : {exportAction_, printAction_}) {
        // The shortcuts act only while the grid or its children have focus, so two grids in one
        // window don't clash.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setShortcutVisibleInContextMenu(true);
        addAction(a);
    }
    // Right-click shows the grid's actions, including any added to it later.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    on(exportAction_, &QAction::triggered, this, [this] { exportGridAs(this); });
    on(printAction_, &QAction::triggered, this, [this] { printGrid(this); });
}

DBGrid::~DBGrid() = default;

// Drops all connections from the old dataset before wiring the new one.
void DBGrid::setDataset(zdb::Dataset* dataset) {
    if (model_->dataset) disconnect(model_->dataset, nullptr, this, nullptr);
    model_->dataset = dataset;
    if (dataset) {
        connect(dataset, &zdb::Dataset::changed, this, [this](zdb::Dataset::Change change) {
            // A cursor move with an unchanged row count only repositions the view; any other
            // change rebuilds the model first.
            if (change != zdb::Dataset::Change::RowMoved || !model_->inStep()) model_->reset();
            followDataset();
        });
        connect(dataset, &QObject::destroyed, this, [this] {
            model_->dataset = nullptr;
            model_->reset();
        });
    }
    // Also runs when dataset is null, so the grid empties.
    model_->reset();
    followDataset();
}

zdb::Dataset* DBGrid::dataset() const { return model_->dataset; }

// A negative width means automatic sizing: title width plus 24 px, at least 48, so a title 100 px
// wide gets 124. The field is resolved inside the model, and the new column's index is returned.
int DBGrid::addColumn(const QString& title, const QString& field, Align align, int width) {
    model_->addColumn({title, field, align, false, -1});
    const int column = int(model_->columns.size()) - 1;
    if (width < 0) width = std::max(48, horizontalHeader()->fontMetrics().horizontalAdvance(title) + 24);
    setColumnWidth(column, width);
    return column;
}

int DBGrid::columnCount() const { return int(model_->columns.size()); }

QString DBGrid::columnTitle(int column) const {
    return (column >= 0 && column < columnCount()) ? model_->columns[size_t(column)].title : QString();
}

Qt::Alignment DBGrid::columnAlignment(int column) const {
    if (column < 0 || column >= columnCount()) return Qt::AlignLeft;
    return model_->alignment(model_->columns[size_t(column)]);
}

// Lists columns in visual order, since the user can move sections, and leaves out hidden,
// zero-width and unbound columns; export uses this list.
QList<int> DBGrid::shownColumns() const {
    QList<int> shown;
    for (int v = 0; v < horizontalHeader()->count(); ++v) {
        const int c = horizontalHeader()->logicalIndex(v);
        if (c < 0 || c >= columnCount() || isColumnHidden(c) || columnWidth(c) <= 0) continue;
        if (model_->columns[size_t(c)].field.isEmpty()) continue;
        shown << c;
    }
    return shown;
}

// Calls the function directly, bypassing the paint cache; a throw gives no colours.
DBGrid::RowColors DBGrid::rowColors(int viewRow) const {
    if (!model_->colors) return {};
    try {
        return model_->colors(viewRow);
    } catch (...) {
        return {};
    }
}

QString DBGrid::columnField(int column) const {
    return (column >= 0 && column < columnCount()) ? model_->columns[size_t(column)].field : QString();
}

// Out-of-range columns are ignored; only a repaint is needed, since the model's data does not
// change.
void DBGrid::setCellButton(int column, bool on) {
    if (column < 0 || column >= columnCount()) return;
    model_->columns[size_t(column)].button = on;
    viewport()->update();
}

bool DBGrid::hasCellButton(int column) const {
    return column >= 0 && column < columnCount() && model_->columns[size_t(column)].button;
}

// Empty when the column has no button or the cell has no visible rectangle; otherwise it is the
// same rectangle the delegate paints.
QRect DBGrid::cellButtonRect(int viewRow, int column) const {
    if (!hasCellButton(column)) return {};
    const QRect cell = visualRect(model_->index(viewRow, column));
    if (cell.isEmpty()) return {};
    return GridDelegate::buttonRect(cell, columnField(column).isEmpty());
}

// Repaints every cell so the new colours show at once.
void DBGrid::setRowColors(RowColorFn colors) {
    model_->colors = std::move(colors);
    model_->colorsChanged();
}

void DBGrid::setColumnColors(int column, RowColors colors) {
    if (column < 0 || column >= columnCount()) return;
    model_->columns[size_t(column)].colors = colors;
    model_->colorsChanged();
}

// Extended selection lets the user pick several rows; followDataset resyncs the current row
// without clearing their selection.
void DBGrid::setMultiSelect(bool on) {
    multiSelect_ = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    followDataset();
}

// Ascending view rows, which are also dataset rows.
QList<int> DBGrid::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DBGrid::setColumnsResizable(bool on) {
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

// Vertical centring is always added to the alignment given.
void DBGrid::setTitlesAlignment(Qt::Alignment alignment) {
    model_->titleAlign = alignment | Qt::AlignVCenter;
    horizontalHeader()->viewport()->update();
}

void DBGrid::setTitlesBold(bool bold) {
    model_->titleBold = bold;
    horizontalHeader()->viewport()->update();
}

// Puts the grid's current row where the dataset's cursor stands.
void DBGrid::followDataset() {
    // Out of range covers no dataset, a cursor at -1, or a cursor beyond the row count cached at
    // the last reset; single-selection mode then clears its selection.
    zdb::Dataset* ds = model_->dataset;
    const int row = ds ? ds->currentRow() : -1;
    syncing_ = true;
    if (row < 0 || row >= model_->rows()) {
        if (!multiSelect_) selectionModel()->clearSelection();
    } else {
        // Keeps the current column; when there is none or it is hidden, it takes the first visible
        // column in visual order, falling back to 0.
        int column = currentIndex().column();
        if (column < 0 || isColumnHidden(column)) {
            column = 0;
            for (int v = 0; v < horizontalHeader()->count(); ++v) {
                const int logical = horizontalHeader()->logicalIndex(v);
                if (!isColumnHidden(logical)) {
                    column = logical;
                    break;
                }
            }
        }
        const QModelIndex index = model_->index(row, column);
        if (index.isValid()) {
            // A multi-selection is the user's; moving the cursor from code keeps it.
            selectionModel()->setCurrentIndex(index, multiSelect_ ? QItemSelectionModel::NoUpdate
                                                                  : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(index);
        }
    }
    syncing_ = false;
}

// An invalid row is ignored; each step runs only when it changes something. The selection change
// itself triggers the handler that moves the dataset, so the second check usually finds the cursor
// already there.
void DBGrid::makeRowCurrent(int viewRow) {
    const QModelIndex index = model_->index(viewRow, std::max(0, currentIndex().column()));
    if (!index.isValid()) return;
    if (currentIndex().row() != viewRow)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (model_->dataset && model_->dataset->currentRow() != viewRow)
        guard([&] { model_->dataset->setCurrentRow(viewRow); });
}

// Whole rows are selected, so Home and End go to the first and the last row.
QModelIndex DBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // With an empty model the row is -1, so the index is invalid and the default behaviour is used
    // instead.
    if (action == MoveHome || action == MoveEnd) {
        const int row = action == MoveHome ? 0 : model_->rows() - 1;
        const QModelIndex index = model_->index(row, std::max(0, currentIndex().column()));
        if (index.isValid()) return index;
    }
    return QTableView::moveCursor(action, modifiers);
}

// Returns a persistent index, so a reset between press and release invalidates it rather than
// leaving it pointing at another row.
QPersistentModelIndex DBGrid::buttonAt(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !hasCellButton(index.column())) return {};
    return cellButtonRect(index.row(), index.column()).contains(pos) ? QPersistentModelIndex(index) : QPersistentModelIndex();
}

// A press on a cell button focuses the grid, makes its row current and marks it pressed for sunken
// painting; the base class never sees it, so no selection drag starts.
void DBGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPersistentModelIndex button = buttonAt(event->position().toPoint());
        if (button.isValid()) {
            if (!hasFocus()) setFocus(Qt::MouseFocusReason);
            makeRowCurrent(button.row());
            pressedButton_ = button;
            viewport()->update();
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

// Releasing always clears the pressed state; the click fires only when the release lands on the
// same button, so dragging off cancels it.
void DBGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (pressedButton_.isValid()) {
        const QPersistentModelIndex pressed = pressedButton_;
        pressedButton_ = QPersistentModelIndex();
        viewport()->update();
        event->accept();
        if (buttonAt(event->position().toPoint()) == pressed) emit cellButtonClicked(pressed.column());
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // A quick second press on a cell button is another press, not a double click on the row.
    if (event->button() == Qt::LeftButton && buttonAt(event->position().toPoint()).isValid()) {
        // Handled as a press, so the following release fires another click.
        mousePressEvent(event);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void DBGrid::mouseMoveEvent(QMouseEvent* event) {
    // While a button is held, moves are swallowed so the base view does not extend a selection.
    if (pressedButton_.isValid()) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

}  // namespace zui
