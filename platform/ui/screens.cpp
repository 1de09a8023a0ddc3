/*
 * Base screens built from shared pieces. GridScreen shows one dataset in a grid, with an exit
 * button and a row that takes extra buttons. ListScreen adds Add, Change and Delete buttons, an
 * optional filter box, and a picker mode that runs the screen modally with a choice callback.
 * EditorScreen lays out labelled input rows and writes SQL, optionally only while the row still
 * holds what the list read. DocumentScreen stacks header fields bound to a documents dataset, a
 * lines grid, and buttons, in the order they are added. The free helpers reopen or delete from a
 * dataset while keeping the cursor near its old row.
 */
#include "zui_screens.h"

#include "zui_msg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zui {

void restoreRow(zdb::Dataset* list, int recNo) {
    if (!list->active() || list->isEmpty()) return;
    list->setRecNo(recNo);  // clamped: after deleting the last row, the new last one
}

// The row number is read before reopen(), which loses the position.
void reopenKeepingRow(zdb::Dataset* list) {
    const int recNo = list->recNo();
    list->reopen();
    restoreRow(list, recNo);
}

// A recNo of 0 means the current row. After the reopen, the row with the given id is preferred; an
// id of 0 or less, or an id no longer present, falls back to the row number.
void reopenAt(zdb::Dataset* list, qlonglong id, int recNo) {
    if (recNo == 0) recNo = list->recNo();
    list->reopen();
    if (list->isEmpty()) return;
    if (id > 0 && list->locate(QStringLiteral("id"), id)) return;
    restoreRow(list, recNo);
}

// Returns the current id as decimal text, ready to be put into SQL.
QString idOf(const zdb::Dataset* list) { return QString::number(list->fieldByName(QStringLiteral("id")).asInteger()); }

// An empty or inactive list returns false without asking. The SQL runs only when the user answers
// yes, and the row position is restored either way. The return value is the answer.
bool deleteCurrentRow(zdb::Dataset* list, const QString& sql, const QString& question) {
    if (!list->active() || list->isEmpty()) return false;
    const int recNo = list->recNo();
    const bool yes = msg::question(question, QStringLiteral("Удаление"));
    if (yes) {
        list->connection()->execute(sql);
        list->reopen();
    }
    restoreRow(list, recNo);
    return yes;
}

// ---- grid screen -------------------------------------------------------------

GridScreen::GridScreen(const Setup& s, std::initializer_list<Column> columns, QWidget* parent)
    : TForm(parent), list_(s.list) {
    setObjectName(QLatin1String(s.name));
    setWindowTitle(s.caption);

    // The total starts at 30, and a column without a width counts as 80. Widths 100 and 0 give 30
    // + 100 + 80 = 210, and the grid takes the larger of this and s.width.
    int widths = 30;  // the row of the vertical scroll bar and the frame
    for (const Column& c : columns) widths += c.width > 0 ? c.width : 80;
    DBGridEh1 = zparts::grid("DBGridEh1", list_, columns, std::max(s.width, widths), s.height);
    Button4 = zparts::button("Button4", QStringLiteral("Выход"));

    row_ = new QHBoxLayout;
    // addToRow and addSpacingToRow insert at successive positions counted by rowCount_, so added
    // items keep their order ahead of this stretch, and the exit button stays at the right.
    row_->addStretch(1);
    row_->addWidget(Button4);
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(DBGridEh1, 1);
    layout_->addLayout(row_);

    zparts::closesScreen(this, Button4);
    // Only columns registered through sortOnTitle react. If the current sort contains DESC, the
    // first string of the pair is applied; otherwise the second is.
    on(DBGridEh1, &DBGrid::titleClicked, this, [this](int column) {
        auto it = titleSorts_.find(column);
        if (it == titleSorts_.end() || !list_->active()) return;
        list_->setSort(list_->sort().contains(QLatin1String("DESC")) ? it->second.first : it->second.second);
    });

    setupScreen(s.placement);
}

// Both the screen's list and the grid's dataset are switched; the sorts registered for the titles
// remain.
void GridScreen::setList(zdb::Dataset* list) {
    list_ = list;
    DBGridEh1->setDataset(list);
}

QPushButton* GridScreen::addButton(const char* name, const QString& caption) {
    QPushButton* b = zparts::button(name, caption);
    addToRow(b);
    return b;
}

void GridScreen::addToRow(QWidget* widget) { row_->insertWidget(rowCount_++, widget); }

void GridScreen::addSpacingToRow(int width) { row_->insertSpacing(rowCount_++, width); }

// Widgets and layouts go above the grid, in the order they are added, counted by aboveCount_.
void GridScreen::addAbove(QWidget* widget) { layout_->insertWidget(aboveCount_++, widget); }

void GridScreen::addAbove(QLayout* layout) { layout_->insertLayout(aboveCount_++, layout); }

// Guards the current* accessors, which return an empty string or 0 when there is no row.
bool GridScreen::hasRows() const { return list_ && list_->active() && !list_->isEmpty(); }

int GridScreen::currentId() const { return hasRows() ? int(list_->fieldByName(QStringLiteral("id")).asInteger()) : 0; }

QString GridScreen::currentText(const QString& field) const {
    return hasRows() ? list_->fieldByName(field).asString().trimmed() : QString();
}

qlonglong GridScreen::currentInt(const QString& field) const {
    return hasRows() ? list_->fieldByName(field).asInteger() : 0;
}

// Does nothing on an empty list. The editor may reopen the list, so the row number is restored
// afterwards.
void GridScreen::changeKeepingRow(const std::function<void()>& showEditor) {
    if (!hasRows()) return;
    const int recNo = list_->recNo();
    showEditor();
    restoreRow(list_, recNo);
}

void GridScreen::sortOnTitle(int column, const QString& whenDesc, const QString& otherwise) {
    titleSorts_[column] = {whenDesc, otherwise};
}

// ---- list screen -------------------------------------------------------------

ListScreen::ListScreen(const Setup& s, std::initializer_list<Column> columns, QWidget* parent)
    : GridScreen({s.name, s.caption, s.placement, s.list, s.width, s.height}, columns, parent), deleteSql_(s.deleteSql) {
    // The three buttons land left of the exit button, in this order.
    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    Edit1 = zparts::edit("Edit1");
    Edit1->setFixedWidth(180);
    // Edit1 always exists. Without a filter box it is kept hidden, so showAsPicker's ShowFilter
    // can still show it. A FilterBox is attached only when a filter field and a list are both
    // given.
    if (s.filterBox) {
        addSpacingToRow(12);
        addToRow(Edit1);
        if (!s.filterField.isEmpty() && list()) new FilterBox(Edit1, list(), FilterBox::startsWith(s.filterField), s.keys);
    } else {
        Edit1->setParent(this);
        Edit1->hide();
    }

    // Enter triggers Add, and a double click on a row acts as Change.
    setDefaultButton(Button1);
    on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    on(DBGridEh1, &DBGrid::rowDoubleClicked, this, [this] { Button2Click(); });
}

// Without a choice callback this edits the row. In picker mode the callback gets the dataset, and
// a true result closes the screen; the row position is restored in both cases.
void ListScreen::Button2Click() {
    if (!choice_) return changeRow();
    const int recNo = list()->recNo();
    const Choice choice = choice_;  // the caller may show screens that show this one
    if (choice(*list())) close();
    restoreRow(list(), recNo);
}

// deleteSql_ holds a %1 that is filled with the current id. Without SQL or without rows nothing
// happens.
void ListScreen::Button3Click() {
    if (deleteSql_.isEmpty()) return;
    if (!hasRows()) return;
    deleteCurrentRow(list(), deleteSql_.arg(currentId()));
}

// Opens the dataset and adjusts buttons and the filter according to the look bits. It then
// installs the choice and shows the screen modally. Afterwards it reverts only what the undo bits
// ask for, always closes the dataset, and returns the modal result.
int ListScreen::showAsPicker(int tag, unsigned look, unsigned undo, Choice choice) {
    Tag = tag;
    zdb::Dataset* ds = list();
    ds->open();
    if (look & Look::ChooseCaption) {
        Button2->setText(QStringLiteral("Выбрать"));
        Button2->setVisible(true);
    }
    if (look & Look::HideAdd) Button1->setVisible(false);
    if (look & Look::HideDelete) Button3->setVisible(false);
    if (look & Look::ChooseDefault) setDefaultButton(Button2);
    if (look & Look::ShowFilter) {
        Edit1->setVisible(true);
        Edit1->clear();
    }
    Choice previous = std::exchange(choice_, std::move(choice));
    // The destructor puts the previous choice back on every exit, exceptions included, so a nested
    // picker leaves the outer one's callback intact.
    struct Restore {
        Choice& slot;
        Choice saved;
        ~Restore() { slot = std::move(saved); }
    } restore{choice_, std::move(previous)};
    const int result = showModal();
    if (undo & Undo::Buttons) {
        Button1->setVisible(true);
        Button3->setVisible(true);
        Button2->setText(QStringLiteral("Изменить"));
    }
    // The default button is cleared only if it is still Button2.
    if ((undo & Undo::ChooseDefault) && defaultButton() == Button2) setDefaultButton(nullptr);
    if (undo & Undo::HideFilter) Edit1->setVisible(false);
    if (undo & Undo::Filter) ds->setFiltered(false);
    ds->close();
    return result;
}

void ListScreen::focusFilterIfVisible() {
    if (Edit1->isVisible()) Edit1->setFocus();
}

// ---- editor ------------------------------------------------------------------

EditorScreen::EditorScreen(const Setup& s, QWidget* parent) : TForm(parent), db_(s.db) {
    setObjectName(QLatin1String(s.name));
    setWindowTitle(s.caption);

    auto* layout = new QVBoxLayout(this);
    rows_ = new QGridLayout;
    rows_->setColumnStretch(1, 1);
    // A group box is used when there is a group caption or framed is set. Column 1 of the rows
    // grid takes the spare width.
    if (s.group.isEmpty() && !s.framed) {
        layout->addLayout(rows_);
    } else {
        group_ = zparts::named(new QGroupBox(s.group, this), "GroupBox1");
        group_->setLayout(rows_);
        layout->addWidget(group_);
    }
    // The stretch pushes the buttons to the bottom.
    layout->addStretch(1);

    Button1 = zparts::button("Button1", QStringLiteral("Записать"));
    Button2 = zparts::button("Button2", s.cancelCaption);
    layout->addLayout(zparts::editorButtons(Button1, Button2));

    if (s.saveIsDefault) setDefaultButton(Button1);
    zparts::closesScreen(this, Button2);
    on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    wheelMovesFocusedLookup(this);

    setupScreen(s.placement);
}

// Each call appends one grid row. The label goes in column 0 as the buddy of box, the box in
// column 1, and an extra widget in column 2. An empty label adds no caption and returns nullptr.
QLabel* EditorScreen::addRow(const QString& label, QWidget* box, QWidget* extra) {
    const int r = rows_->rowCount();
    QLabel* caption = nullptr;
    if (!label.isEmpty()) {
        caption = new QLabel(label, this);
        caption->setBuddy(box);
        rows_->addWidget(caption, r, 0);
    }
    rows_->addWidget(box, r, 1);
    if (extra) rows_->addWidget(extra, r, 2);
    return caption;
}

QLineEdit* EditorScreen::addEdit(const char* name, const QString& label, int minWidth) {
    auto* e = zparts::edit(name);
    e->setMinimumWidth(minWidth);
    addRow(label, e);
    return e;
}

std::pair<QLineEdit*, QPushButton*> EditorScreen::addPicked(const char* editName, const char* buttonName,
                                                            const QString& label, int minWidth) {
    auto* e = zparts::edit(editName, true);
    e->setMinimumWidth(minWidth);
    auto* b = zparts::ellipsis(buttonName);
    addRow(label, e, b);
    return {e, b};
}

LookupBox* EditorScreen::addLookup(const char* name, const QString& label, zdb::Dataset* list, const QString& keyField,
                                   const QString& listField) {
    auto* b = zparts::named(new LookupBox(this), name);
    b->setListSource(list, keyField, listField);
    addRow(label, b);
    return b;
}

// An invalid or null key gives 0.
int EditorScreen::keyOr0(const LookupBox* box) {
    const QVariant key = box->keyValue();
    return key.isValid() && !key.isNull() ? key.toInt() : 0;
}

// The first blank field (spaces count as blank) shows a single error and stops the check.
bool EditorScreen::filled(std::initializer_list<const QLineEdit*> required) {
    for (const QLineEdit* e : required) {
        if (e->text().trimmed().isEmpty()) {
            msg::error(QStringLiteral("Все поля должны быть заполнены!"));
            return false;
        }
    }
    return true;
}

// The list is reopened so it shows the written row, then the editor closes.
void EditorScreen::writeAndClose(const QString& sql, zdb::Dataset* list) {
    db_->execute(sql);
    if (list) list->reopen();
    close();
}

namespace {

// The condition that a column still holds what a list read of it.
QString sameAsRead(const QString& column, const zdb::Field& f) {
    // Builds an SQL condition comparing the column with the value read. Null becomes "is null",
    // and floats are compared as numeric. Dates go as quoted ISO text with a cast, so an integer
    // field "qty" holding 5 gives "qty = 5".
    if (f.isNull()) return column + QStringLiteral(" is null");
    switch (f.type()) {
    case zdb::FieldType::Integer:
        return column + QStringLiteral(" = ") + QString::number(f.asInteger());
    case zdb::FieldType::Float:
        return column + QStringLiteral(" = ") + f.value().toString() + QStringLiteral("::numeric");
    case zdb::FieldType::Boolean:
        return column + (f.asBoolean() ? QStringLiteral(" = true") : QStringLiteral(" = false"));
    case zdb::FieldType::Date:
        return column + QStringLiteral(" = ") + zdb::quoted(f.asDate().toString(Qt::ISODate)) + QStringLiteral("::date");
    case zdb::FieldType::DateTime:
        return column + QStringLiteral(" = ") + zdb::quoted(f.asDateTime().toString(Qt::ISODateWithMs)) +
               QStringLiteral("::timestamp");
    case zdb::FieldType::Text:
        break;
    }
    // Text, and any type not listed above, is compared as text against the quoted value.
    return column + QStringLiteral("::text = ") + zdb::quoted(f.value().toString());
}

}  // namespace

// Each pair is an SQL column and the dataset field read for it. The list is cleared first, so on
// an empty list the later update runs with no extra conditions.
void EditorScreen::rememberRow(const zdb::Dataset* list, std::initializer_list<std::pair<QString, QString>> columns) {
    remembered_.clear();
    if (!list->active() || list->isEmpty()) return;
    for (const auto& [column, field] : columns) remembered_ << sameAsRead(column, list->fieldByName(field));
}

// The update must end with a where clause, because each condition is joined with " and ". For
// example, "... where id = 7 and qty = 5". No rows written means the row changed since it was
// read: an error is shown and false is returned.
bool EditorScreen::updateRemembered(const QString& update) {
    QString sql = update;
    for (const QString& c : remembered_) sql += QStringLiteral(" and ") + c;
    if (zdb::rowsWritten(*db_, sql) > 0) return true;
    msg::error(QStringLiteral("Строка изменена или удалена на другом рабочем месте. Изменение не записано: "
                              "закройте окно и откройте строку заново."));
    return false;
}

void EditorScreen::updateRememberedAndClose(const QString& update, zdb::Dataset* list) {
    if (!updateRemembered(update)) return;
    if (list) list->reopen();
    close();
}

// ---- document screen ---------------------------------------------------------

DocumentScreen::DocumentScreen(const Setup& s, QWidget* parent) : TForm(parent) {
    // The header group box comes first. Later calls add below it, in call order: header rows, the
    // lines label, the lines grid, and the buttons.
    setObjectName(QLatin1String(s.name));
    setWindowTitle(s.caption);
    layout_ = new QVBoxLayout(this);
    auto* header = new QGroupBox(s.headerCaption, this);
    fields_ = new QGridLayout(header);
    fields_->setColumnStretch(1, 1);
    layout_->addWidget(header);
    setupScreen(s.placement);
}

DBText* DocumentScreen::headerField(const char* name, const QString& label, const QString& field, int minWidth) {
    // The field is created with no dataset. bindHeader binds every field recorded here, so it must
    // run after the headerField calls.
    DBText* text = zparts::dataText(name, nullptr, field, minWidth);
    zparts::addRow(fields_, fields_->rowCount(), new QLabel(label), text);
    headerFields_.emplace_back(text, field);
    return text;
}

void DocumentScreen::bindHeader(zdb::Dataset* documents) {
    documents_ = documents;
    for (auto& [text, field] : headerFields_) text->setDataField(documents, field);
}

// Returns an empty string when no document row is present.
QString DocumentScreen::headerValue(const QString& field) const {
    if (!documents_ || !documents_->active() || documents_->isEmpty()) return {};
    return documents_->fieldByName(field).asString().trimmed();
}

QPushButton* DocumentScreen::printButton(const char* name, std::function<PaperDocument()> build) {
    QPushButton* b = zparts::button(name, QStringLiteral("Печать"));
    // The document is built at click time, so it reflects the data as it is then.
    on(b, &QPushButton::clicked, this, [this, build = std::move(build)] { printPreview(build(), this); });
    return b;
}

void DocumentScreen::linesLabel(const QString& text) { layout_->addWidget(new QLabel(text, this)); }

DBGrid* DocumentScreen::linesGrid(const char* name, zdb::Dataset* lines, std::initializer_list<Column> columns,
                                  int minWidth, int minHeight) {
    DBGrid* grid = zparts::grid(name, lines, columns, minWidth, minHeight);
    layout_->addWidget(grid, 1);
    return grid;
}

// The exit button closes the screen, and enter, when given, becomes the default button.
void DocumentScreen::buttons(std::initializer_list<QWidget*> left, QPushButton* exit, QPushButton* enter) {
    layout_->addLayout(zparts::buttonRow(left, exit));
    if (enter) setDefaultButton(enter);
    zparts::closesScreen(this, exit);
}

}  // namespace zui
