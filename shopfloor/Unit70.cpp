/*
 * Shows one month two ways: the timesheet, with each worker's hours per day and shift plus totals,
 * and piecework pay, with each worker's shift records summed. The screen owns three queries:
 * h_tabel and smena_pay feed the two grid tabs, and department fills the department lookup. The
 * month box and the year box lead to readMonth. readMonth sets the parameters, hides the days
 * after the month's end, colours weekends, reopens both lists and then calls FilterChange.
 * FilterChange applies the department and name filters to both lists and refreshes the totals
 * line. Buttons compare the timesheet with the shift records through Form72, open a worker's
 * records through Form71, and print the tab in view.
 */
#include "Unit70.h"

#include "Unit6.h"
#include "Unit71.h"
#include "Unit72.h"
#include "zui_msg.h"
#include "zui_parts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

TForm70* Form70 = nullptr;

namespace {

// Yields "nullif(h.d1, 0) as d1, …, nullif(h.d31, 0) as d31", so a zero becomes null and the cell
// shows empty.
QString dayColumns() {
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QStringLiteral("nullif(h.d%1, 0) as d%1").arg(d);
    return days.join(QStringLiteral(", "));
}

// Yields "array[h.d1,…,h.d31]"; unnest with ordinality numbers each element with its day, 1 to 31.
QString dayArray() {
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QStringLiteral("h.d%1").arg(d);
    return QStringLiteral("array[") + days.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Empty cells for days without hours keep the month readable; the totals count
// the month's own days only.
QString timesheetSql() {
    // :days cuts the lateral sum at the month's length. In a 28-day February, :days is 28 and the
    // values in d29 to d31 add neither days nor hours. A day counts as worked only with hours
    // above 0. The left join keeps workers without a department, as 0 and an empty caption.
    // Sorting by name, then w_id, then shift keeps each worker's rows together.
    return QStringLiteral(
               "select h.id, h.w_id, h.smena, p.s_caption as fio, coalesce(p.id_department, 0) as id_department, "
               "coalesce(d.s_caption, '') as dep_caption, case h.smena when 4 then 'Перераб.' else h.smena::text end as smena_caption, "
               "%1, t.days_worked, t.hours "
               "from accounts_dep.h_tabel h join cmn_contractor.person p on p.id = h.w_id "
               "left join cmn_department.department d on d.id = p.id_department "
               "cross join lateral (select count(*) filter (where c.v > 0) as days_worked, coalesce(sum(c.v), 0) as hours "
               "from unnest(%2) with ordinality c(v, n) where c.n <= :days) t "
               "where h.month = :month and h.year = :year order by p.s_caption, h.w_id, h.smena")
        .arg(dayColumns(), dayArray());
}

// Records marked "ta" are never listed, so they are not paid either; the
// amount of a record is that of the shift lists: good units at its rate. The
// records are summed per worker before the names join them, so that a month of
// a big plant is not sorted by name row by row.
const char* kPaySql =
    "select a.w_id, p.s_caption as fio, coalesce(p.id_department, 0) as id_department, coalesce(d.s_caption, '') as dep_caption, "
    "a.kol_vo, a.brak, a.hours, a.summa, a.summa_ok, a.cnt_no "
    "from (select s.w_id, sum(s.kol_vo) as kol_vo, sum(s.brak) as brak, sum(s.time) as hours, "
    "sum(round((s.kol_vo - s.brak) * s.cena, 2)) as summa, "
    "coalesce(sum(round((s.kol_vo - s.brak) * s.cena, 2)) filter (where s.ok = 'ok'), 0) as summa_ok, "
    "count(*) filter (where s.ok is distinct from 'ok') as cnt_no "
    "from accounts_dep.smena s where s.data >= :d_from and s.data < :d_to and s.ok is distinct from 'ta' group by s.w_id) a "
    "join cmn_contractor.person p on p.id = a.w_id "
    "left join cmn_department.department d on d.id = p.id_department order by p.s_caption, a.w_id";

// The pseudo row id 0 ("all departments") is sorted first by ord 0 and has parent −1. Real rows
// leave out id 0 so that key stays unique. FilterChange reads key 0 as no department filter.
const char* kDepartmentSql =
    "select 0 as id, 'Все подразделения' as s_caption, -1 as id_parent, 0 as ord "
    "union all select id, s_caption, id_parent, 1 from cmn_department.department where id <> 0 order by ord, s_caption";

// Background of weekend day columns in the timesheet grid.
const QColor kDayOff(214, 222, 240);

// The department and every department under it.
QSet<qlonglong> departmentTree(zdb::Dataset* list, qlonglong root) {
    // Every row of the catalogue goes into a parent-to-children map, and the tree is then walked
    // breadth-first from root. With 5 as the parent of 7, and 7 the parent of 9, root 5 gives {5,
    // 7, 9}. The root is always in the result, even if it has no children.
    std::multimap<qlonglong, qlonglong> children;
    const int id = list->fieldIndex(QStringLiteral("id"));
    const int parent = list->fieldIndex(QStringLiteral("id_parent"));
    for (int row = 0; row < list->recordCount(); ++row)
        children.emplace(list->value(row, parent).toLongLong(), list->value(row, id).toLongLong());
    QSet<qlonglong> tree{root};
    QList<qlonglong> todo{root};
    while (!todo.isEmpty()) {
        const qlonglong at = todo.takeFirst();
        for (auto [i, end] = children.equal_range(at); i != end; ++i)
            if (!tree.contains(i->second)) {  // a loop in the catalogue must not hang the screen
                // Marking before queueing means each id is queued at most once.
                tree.insert(i->second);
                todo << i->second;
            }
    }
    return tree;
}

double sumOf(const zdb::Dataset* list, const char* field) {
    const int col = list->fieldIndex(QLatin1String(field));
    double sum = 0;
    // The field's values on rows 0 to recordCount−1, added as doubles.
    for (int row = 0; row < list->recordCount(); ++row) sum += list->value(row, col).toDouble();
    return sum;
}

}  // namespace

QString monthName(int month) {
    static const char* const names[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                        "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    // Month 1 is "Январь"; anything outside 1 to 12 gives an empty string. The month box is filled
    // from here, so index i is month i+1.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

std::pair<QDate, QDate> monthBounds(int month, int year) {
    const QDate first(year, month, 1);
    // A half-open range: the first of the month and the first of the next. For month 12 of year Y
    // it is Y-12-01 and (Y+1)-01-01, because addMonths rolls the year. smena_pay and tabel_check
    // use it as ">= from and < to".
    return {first, first.addMonths(1)};
}

TForm70::TForm70(QWidget* parent) : zui::TForm(parent) {
    setObjectName(QStringLiteral("Form70"));
    setWindowTitle(QStringLiteral("Табель (70)"));

    h_tabel = ownQuery(this, "h_tabel", timesheetSql());
    smena_pay = ownQuery(this, "smena_pay", QString::fromUtf8(kPaySql));
    department = ownQuery(this, "department", QString::fromUtf8(kDepartmentSql));

    ComboBox1 = zparts::named(new QComboBox, "ComboBox1");
    for (int m = 1; m <= 12; ++m) ComboBox1->addItem(monthName(m));
    SpinEdit1 = zparts::named(new QSpinBox, "SpinEdit1");
    SpinEdit1->setRange(2000, 2100);
    LCB_department = zparts::named(new zui::LookupBox, "LCB_department");
    LCB_department->setListSource(department, QStringLiteral("id"), QStringLiteral("s_caption"));
    LCB_department->setMinimumWidth(240);
    Edit1 = zparts::edit("Edit1");
    Edit1->setPlaceholderText(QStringLiteral("часть фамилии"));

    using A = zui::DBGrid::Align;
    DBGridEh1 = zparts::grid("DBGridEh1", h_tabel,
                             {{QStringLiteral("Работник"), QStringLiteral("fio"), A::Auto, 185},
                              {QStringLiteral("Подразделение"), QStringLiteral("dep_caption"), A::Auto, 110},
                              {QStringLiteral("Смена"), QStringLiteral("smena_caption"), A::Centre, 58}},
                             1000, 420);
    // The whole month with its totals fits the width of the screen.
    for (int d = 1; d <= 31; ++d) DBGridEh1->addColumn(QString::number(d), QStringLiteral("d%1").arg(d), A::Centre, 25);
    DBGridEh1->addColumn(QStringLiteral("Дней"), QStringLiteral("days_worked"), A::Auto, 42);
    DBGridEh1->addColumn(QStringLiteral("Часов"), QStringLiteral("hours"), A::Auto, 48);
    // The sum of the column widths is 185+110+58+31·25+42+48 = 1218. Adding both frame edges and
    // the vertical scroll bar keeps a 31-day month from needing a horizontal scroll bar.
    DBGridEh1->setMinimumWidth(DBGridEh1->horizontalHeader()->length() + 2 * DBGridEh1->frameWidth() +
                               DBGridEh1->verticalScrollBar()->sizeHint().width());
    DBGridEh1->setTitlesAlignment(Qt::AlignCenter);

    DBGridEh2 = zparts::grid("DBGridEh2", smena_pay,
                             {{QStringLiteral("Работник"), QStringLiteral("fio"), A::Auto, 250},
                              {QStringLiteral("Подразделение"), QStringLiteral("dep_caption"), A::Auto, 200},
                              {QStringLiteral("Кол-во"), QStringLiteral("kol_vo"), A::Auto, 80},
                              {QStringLiteral("Брак"), QStringLiteral("brak"), A::Auto, 60},
                              {QStringLiteral("Часы"), QStringLiteral("hours"), A::Auto, 60},
                              {QStringLiteral("Сдельно (р.)"), QStringLiteral("summa"), A::Auto, 110},
                              {QStringLiteral("Принято (р.)"), QStringLiteral("summa_ok"), A::Auto, 110},
                              {QStringLiteral("Не принято записей"), QStringLiteral("cnt_no"), A::Auto, 145}},
                             1000, 420);
    DBGridEh2->setTitlesAlignment(Qt::AlignCenter);
    // The lambda captures the query pointer rather than this.
    zdb::Query* pay = smena_pay;
    // Workers with records still to accept stand out.
    DBGridEh2->setRowColors([pay](int row) {
        zui::DBGrid::RowColors c;
        // The index is looked up on each call and checked for ≥ 0, so a list without the column is
        // drawn plainly. Rows with at least one record not accepted get a pale red background.
        const int open = pay->fieldIndex(QStringLiteral("cnt_no"));
        if (open >= 0 && pay->value(row, open).toLongLong() > 0) c.background = QColor(255, 238, 238);
        return c;
    });
    Label1 = zparts::label("Label1", {});

    auto* payPage = new QWidget;
    auto* payLayout = new QVBoxLayout(payPage);
    payLayout->setContentsMargins(0, 0, 0, 0);
    payLayout->addWidget(DBGridEh2, 1);
    payLayout->addWidget(Label1);
    PageControl1 = zparts::named(new QTabWidget, "PageControl1");
    PageControl1->addTab(DBGridEh1, QStringLiteral("Табель"));
    PageControl1->addTab(payPage, QStringLiteral("Сдельная оплата"));

    Button1 = zparts::button("Button1", QStringLiteral("Сверка с записями"));
    Button2 = zparts::button("Button2", QStringLiteral("Записи работника"));
    Button3 = zparts::button("Button3", QStringLiteral("Печать"));
    Button4 = zparts::button("Button4", QStringLiteral("Выход"));

    auto* top = new QHBoxLayout;
    top->addWidget(zparts::label("Label2", QStringLiteral("Месяц:")));
    top->addWidget(ComboBox1);
    top->addWidget(SpinEdit1);
    top->addSpacing(24);
    top->addWidget(zparts::label("Label3", QStringLiteral("Подразделение:")));
    top->addWidget(LCB_department);
    top->addSpacing(12);
    top->addWidget(zparts::label("Label4", QStringLiteral("ФИО:")));
    top->addWidget(Edit1);
    top->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(zparts::buttonRow({Button1, Button2, Button3}, Button4));

    zui::on(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm70::MonthChange);
    zui::on(SpinEdit1, &QSpinBox::valueChanged, this, &TForm70::MonthChange);
    zui::on(LCB_department, &zui::LookupBox::choiceChanged, this, &TForm70::FilterChange);
    zui::on(Edit1, &QLineEdit::textChanged, this, &TForm70::FilterChange);
    zui::on(Button1, &QPushButton::clicked, this, &TForm70::Button1Click);
    zui::on(Button2, &QPushButton::clicked, this, &TForm70::Button2Click);
    zui::on(Button3, &QPushButton::clicked, this, &TForm70::Button3Click);
    zui::on(DBGridEh1, &zui::DBGrid::rowDoubleClicked, this, &TForm70::Button2Click);
    zui::on(DBGridEh2, &zui::DBGrid::rowDoubleClicked, this, &TForm70::Button2Click);
    zparts::closesScreen(this, Button4);

    // Sets the current month quietly; the screen is not visible yet, so nothing is read until
    // FormActivate.
    showMonthOf(QDate::currentDate());
    setupScreen(zui::Placement::ResizableAsDesigned);
}

// The month box's index starts at 0.
int TForm70::month() const { return ComboBox1->currentIndex() + 1; }
int TForm70::year() const { return SpinEdit1->value(); }

void TForm70::showMonthOf(const QDate& day) {
    // Setting both boxes can signal MonthChange once per box, the first time with the new month
    // and the old year. setting_ makes MonthChange ignore both.
    setting_ = true;
    ComboBox1->setCurrentIndex(day.month() - 1);
    SpinEdit1->setValue(day.year());
    setting_ = false;
}

void TForm70::showMonth(const QDate& day) {
    showMonthOf(day);
    showModal();
}

void TForm70::FormActivate() {
    // The catalogue is reread first, because FilterChange, called through readMonth, builds the
    // department tree from it. On the first opening the lookup has no key and starts at 0, "all
    // departments"; later openings keep the last choice.
    department->reopen();
    if (!LCB_department->keyValue().isValid()) LCB_department->setKeyValue(0);
    readMonth();
}

// Lists that the menu opens are read afresh at the next opening.
void TForm70::FormClose() {
    h_tabel->close();
    smena_pay->close();
    department->close();
}

void TForm70::MonthChange() {
    // A hidden screen does not read; FormActivate reads on showing, and showMonthOf's own changes
    // are skipped through setting_.
    if (setting_ || !isVisible()) return;
    readMonth();
}

void TForm70::readMonth() {
    zui::BusyCursor busy;
    const auto [from, to] = monthBounds(month(), year());
    h_tabel->close();
    h_tabel->setParam(QStringLiteral("month"), month());
    h_tabel->setParam(QStringLiteral("year"), year());
    // The number of days in the chosen month, used by the timesheet SQL to cut its totals.
    h_tabel->setParam(QStringLiteral("days"), from.daysInMonth());
    smena_pay->close();
    smena_pay->setParam(QStringLiteral("d_from"), from);
    smena_pay->setParam(QStringLiteral("d_to"), to);
    // Columns are set for the new month before the lists open.
    dressDays();
    h_tabel->open();
    smena_pay->open();
    // FilterChange comes after both opens, because it skips lists that are not active.
    FilterChange();
}

void TForm70::dressDays() {
    const QDate first(year(), month(), 1);
    for (int d = 1; d <= 31; ++d) {
        const int column = kDay1 + d - 1;
        // In a 30-day month, the column for day 31 is hidden. Hidden days get no colour, and
        // weekdays get an empty RowColors, which clears a colour left by an earlier month.
        const bool inMonth = d <= first.daysInMonth();
        DBGridEh1->setColumnVisible(column, inMonth);
        zui::DBGrid::RowColors c;
        if (inMonth && first.addDays(d - 1).dayOfWeek() >= Qt::Saturday) c = {kDayOff, QColor(Qt::black)};
        DBGridEh1->setColumnColors(column, c);
    }
}

void TForm70::FilterChange() {
    QStringList parts;
    const qlonglong dep = LCB_department->keyValue().toLongLong();
    // Key 0 adds no department condition. Otherwise the condition is an OR over the whole subtree,
    // for example department 5 with child 7 gives "(id_department=5 or id_department=7)". Sorting
    // keeps the text the same from call to call. Both queries select id_department and fio, which
    // this filter needs.
    if (dep != 0 && department->active()) {
        QStringList any;
        for (qlonglong id : departmentTree(department, dep)) any << QStringLiteral("id_department=%1").arg(id);
        any.sort();
        parts << QLatin1Char('(') + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    const QString name = Edit1->text().trimmed();
    if (!name.isEmpty()) parts << zui::FilterBox::contains(QStringLiteral("fio"))(name);
    for (zdb::Query* list : {h_tabel, smena_pay}) {
        if (!list->active()) continue;
        list->setFilter(parts.join(QStringLiteral(" and ")));
        // With no conditions, filtering is turned off rather than given an empty filter.
        list->setFiltered(!parts.isEmpty());
    }
    showTotals();
}

void TForm70::showTotals() {
    // Without pay data the line is cleared.
    if (!smena_pay->active()) return Label1->clear();
    // The Russian locale prints the sums with a comma as the decimal mark.
    const QLocale ru(QLocale::Russian);
    Label1->setText(QStringLiteral("Итого сдельно: %1 р., из них принято: %2 р.; не принято записей: %3")
                        .arg(ru.toString(sumOf(smena_pay, "summa"), 'f', 2), ru.toString(sumOf(smena_pay, "summa_ok"), 'f', 2))
                        .arg(qlonglong(sumOf(smena_pay, "cnt_no"))));
}

int TForm70::checkTimesheet() {
    zui::BusyCursor busy;
    const auto [from, to] = monthBounds(month(), year());
    // Form72's tabel_check gets the month, the year and the half-open day range. It is left open
    // for Form72 to show; its row count is the number of cells that differ.
    zdb::Query* cells = Form72->tabel_check;
    cells->close();
    cells->setParam(QStringLiteral("month"), month());
    cells->setParam(QStringLiteral("year"), year());
    cells->setParam(QStringLiteral("d_from"), from);
    cells->setParam(QStringLiteral("d_to"), to);
    cells->open();
    return cells->recordCount();
}

void TForm70::Button1Click() {
    // With no differences, the query is closed at once and only a message is shown. Otherwise it
    // stays open while Form72 is shown, and is closed after that.
    const int differ = checkTimesheet();
    const QString when = ComboBox1->currentText() + QLatin1Char(' ') + QString::number(year());
    if (differ == 0) {
        Form72->tabel_check->close();
        return zui::msg::info(QStringLiteral("Табель за %1 совпадает с записями смен.").arg(when));
    }
    Form72->Label1->setText(QStringLiteral("Табель за %1: ячеек, расходящихся с записями смен: %2").arg(when).arg(differ));
    Form72->showModal();
    Form72->tabel_check->close();
}

void TForm70::Button2Click() {
    // Tab 0 is the timesheet and tab 1 the pay; both lists have w_id and fio, and the worker is
    // taken from the current row of the tab in view.
    zdb::Query* list = PageControl1->currentIndex() == 0 ? h_tabel : smena_pay;
    if (!list->active() || list->isEmpty()) return;
    Form71->showWorker(int(list->fieldByName(QStringLiteral("w_id")).asInteger()), list->fieldByName(QStringLiteral("fio")).asString().trimmed(),
                       month(), year());
}

namespace {

// Who the paper was printed for: the month and the filters in force.
void filtersOn(zui::PaperDocument& doc, const TForm70& f) {
    // The department is always printed; with key 0 it is the caption of the "all departments" row.
    // The name appears only when one is typed.
    doc.field(QStringLiteral("Подразделение:"), f.LCB_department->currentText());
    if (!f.Edit1->text().trimmed().isEmpty()) doc.field(QStringLiteral("ФИО:"), f.Edit1->text().trimmed());
}

}  // namespace

zui::PaperDocument TForm70::timesheetPaper() const {
    using K = zui::PaperDocument::Kind;
    zui::PaperDocument doc(QStringLiteral("Табель учёта рабочего времени за %1 %2 г.").arg(monthName(month())).arg(year()));
    doc.landscape();
    filtersOn(doc, *this);
    // Unlike the grid, which hides days past the month's end, the paper gets only the month's own
    // days.
    const int days = QDate(year(), month(), 1).daysInMonth();
    std::vector<zui::PaperDocument::Column> columns{{QStringLiteral("Работник")}, {QStringLiteral("Смена")}};
    // Columns and field names are built in step, so the n-th column shows the n-th field.
    QStringList fields{QStringLiteral("fio"), QStringLiteral("smena_caption")};
    for (int d = 1; d <= days; ++d) {
        columns.push_back({QString::number(d), K::Number});
        fields << QStringLiteral("d%1").arg(d);
    }
    columns.push_back({QStringLiteral("Дней"), K::Number, true});
    columns.push_back({QStringLiteral("Часов"), K::Number, true});
    fields << QStringLiteral("days_worked") << QStringLiteral("hours");
    doc.columns(std::move(columns));
    // Without an open list, the paper has its title, filters, columns and signatures but no rows.
    if (h_tabel->active()) doc.lines(*h_tabel, fields);
    doc.signature(QStringLiteral("Мастер"));
    doc.signature(QStringLiteral("Табельщик"));
    return doc;
}

zui::PaperDocument TForm70::payPaper() const {
    using K = zui::PaperDocument::Kind;
    zui::PaperDocument doc(QStringLiteral("Ведомость сдельной оплаты за %1 %2 г.").arg(monthName(month())).arg(year()));
    doc.landscape();  // full names on one line
    filtersOn(doc, *this);
    doc.columns({{QStringLiteral("Работник")},
                 {QStringLiteral("Кол-во"), K::Number, true},
                 {QStringLiteral("Брак"), K::Number, true},
                 {QStringLiteral("Часы"), K::Number, true},
                 {QStringLiteral("Сдельно (р.)"), K::Money, true},
                 {QStringLiteral("Принято (р.)"), K::Money, true},
                 {QStringLiteral("Не принято записей"), K::Number, true}});
    // The field list follows the column order above, one for one.
    if (smena_pay->active())
        doc.lines(*smena_pay, {QStringLiteral("fio"), QStringLiteral("kol_vo"), QStringLiteral("brak"), QStringLiteral("hours"),
                               QStringLiteral("summa"), QStringLiteral("summa_ok"), QStringLiteral("cnt_no")});
    doc.signature(QStringLiteral("Мастер"));
    doc.signature(QStringLiteral("Экономист"));
    return doc;
}

void TForm70::Button3Click() {
    // Prints whichever tab is in view: 0 is the timesheet, otherwise the pay sheet.
    zui::printPreview(PageControl1->currentIndex() == 0 ? timesheetPaper() : payPaper(), this);
}
