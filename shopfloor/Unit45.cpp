/*
 * Builds the shop floor's daily board: a date, a weekend box, three shift buttons plus overtime,
 * and a grid that shows one of DataModule6's four shift lists. A date change sets the "data"
 * parameter on all four lists and reopens them. The radio buttons only switch the grid's list
 * through selectShift, which also sets current_shift. selectedShift reads current_shift, so
 * "Добавить", "Изменить" and title sorting always act on the list in view. After Form11 adds or
 * changes a record, rereadShift reopens that list, keeps its sort order and places the cursor.
 */
#include "Unit45.h"

#include "Unit11.h"
#include "Unit55.h"
#include "Unit6.h"
#include "Unit70.h"
#include "zui_parts.h"
#include "zui_screens.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForm45* Form45 = nullptr;

namespace {

// Qt::Saturday is 6 and Qt::Sunday is 7, so both weekend days match; a Friday (5) does not.
bool weekend(const QDate& date) { return date.dayOfWeek() >= Qt::Saturday; }

// The lists take the day as a date-time at midnight.
QDateTime shiftDate(const QDate& date) { return QDateTime(date, QTime(0, 0)); }

}  // namespace

TForm45::TForm45(QWidget* parent) : zui::TForm(parent) {
    setObjectName(QStringLiteral("Form45"));
    setWindowTitle(QStringLiteral("Производство (45)"));

    CBox1 = zparts::named(new QCheckBox(QStringLiteral("Выходной")), "CBox1");
    DateT = zparts::named(new zui::DatePicker, "DateT");
    RadioButton1 = zparts::named(new QRadioButton(QStringLiteral("Смена №1")), "RadioButton1");
    RadioButton2 = zparts::named(new QRadioButton(QStringLiteral("Смена №2")), "RadioButton2");
    RadioButton3 = zparts::named(new QRadioButton(QStringLiteral("Смена №3")), "RadioButton3");
    RadioButton4 = zparts::named(new QRadioButton(QStringLiteral("Переработка")), "RadioButton4");

    using A = zui::DBGrid::Align;
    DBGrid2 = zparts::grid("DBGrid2", DataModule6->Smena1,
                           {{QStringLiteral("Фамилия И.О."), QStringLiteral("fio"), A::Auto, 230},
                            {QStringLiteral("Марка изделия"), QStringLiteral("marka"), A::Auto, 250},
                            {QStringLiteral("Операция"), QStringLiteral("vid_oper"), A::Auto, 100},
                            {QStringLiteral("Вид"), QStringLiteral("nmn"), A::Auto, 140},
                            {QStringLiteral("Цвет"), QStringLiteral("s_caption_color"), A::Centre, 80},
                            {QStringLiteral("Часы"), QStringLiteral("time"), A::Auto, 50},
                            {QStringLiteral("Кол-во"), QStringLiteral("kol_vo"), A::Auto, 60},
                            {QStringLiteral("Брак"), QStringLiteral("brak"), A::Auto, 50},
                            {QStringLiteral("Итого (р.)"), QStringLiteral("summa"), A::Auto, 80},
                            {QStringLiteral("Премия (%)"), QStringLiteral("prize")},
                            {QStringLiteral("OK"), QStringLiteral("ok"), A::Centre, 40},
                            {QStringLiteral("Заведен"), QStringLiteral("vvod"), A::Centre, 85},
                            {QStringLiteral("№ ЗВП"), QStringLiteral("id_doc"), A::Auto, 60}},
                           1240, 420);
    // Column 9 counts from 0 in the list above and is "Премия (%)", so inserting a column before
    // it moves the hidden one.
    DBGrid2->setColumnVisible(9, false);
    DBGrid2->setTitlesAlignment(Qt::AlignCenter);
    DBGrid2->setTitlesBold(true);

    Button1 = zparts::button("Button1", QStringLiteral("Добавить"));
    Button2 = zparts::button("Button2", QStringLiteral("Изменить"));
    Button8 = zparts::button("Button8", QStringLiteral("Обновить"));
    Button7 = zparts::button("Button7", QStringLiteral("Заявки"));
    Button9 = zparts::button("Button9", QStringLiteral("Табель за месяц"));
    Button4 = zparts::button("Button4", QStringLiteral("Выход"));

    auto* top = new QHBoxLayout;
    top->addWidget(DateT);
    top->addWidget(CBox1);
    top->addSpacing(24);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) top->addWidget(r);
    top->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(zparts::buttonRow({Button1, Button2, Button8, Button7, Button9}, Button4));

    // The selected shift is shown bold: each button keeps room for that.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        QFont bold = r->font();
        bold.setBold(true);
        // The width is the bold text plus whatever the button adds around its text (indicator and
        // padding, found from sizeHint minus the plain text width), plus 8 pixels, so bolding the
        // selected shift never clips it or shifts the row.
        r->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(r->text()) + r->sizeHint().width() -
                           QFontMetrics(r->font()).horizontalAdvance(r->text()) + 8);
    }
    DateT->setMinimumWidth(120);
    // Checked before the toggled signals are connected, so no handler runs here; selectShift is
    // called directly to paint the first button as selected.
    RadioButton1->setChecked(true);
    selectShift(1);

    zui::on(DateT, &zui::DatePicker::changed, this, &TForm45::DateTChange);
    // toggled fires both on the button that loses its check and on the one that gains it; reacting
    // only to 'on' runs selectShift once per switch.
    zui::on(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton1Click(); });
    zui::on(RadioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton2Click(); });
    zui::on(RadioButton3, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton3Click(); });
    zui::on(RadioButton4, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton4Click(); });
    zui::on(DBGrid2, &zui::DBGrid::titleClicked, this, &TForm45::DBGrid2TitleClick);
    zui::on(Button1, &QPushButton::clicked, this, &TForm45::Button1Click);
    zui::on(Button2, &QPushButton::clicked, this, &TForm45::Button2Click);
    zui::on(Button8, &QPushButton::clicked, this, &TForm45::Button8Click);
    zui::on(Button7, &QPushButton::clicked, this, &TForm45::Button7Click);
    zui::on(Button9, &QPushButton::clicked, this, &TForm45::Button9Click);
    zparts::closesScreen(this, Button4);

    setupScreen(zui::Placement::CentredOnMainWindow);
}

zdb::Query* TForm45::selectedShift() const { return DataModule6->smena(current_shift); }

void TForm45::closeShifts() {
    for (int shift = 1; shift <= 4; ++shift) DataModule6->smena(shift)->close();
}

// Each activation goes back to today. All four lists get the date, but only Smena1 is opened here.
void TForm45::FormActivate() {
    const QDate today = QDate::currentDate();
    DateT->setDate(today);
    if (weekend(today)) CBox1->setChecked(true);
    closeShifts();
    for (int shift = 1; shift <= 4; ++shift) DataModule6->smena(shift)->setParam(QStringLiteral("data"), shiftDate(today));
    DataModule6->Smena1->open();
}

// All four lists are reopened, not just the one in view, so switching shifts afterwards needs no
// reading. The weekend box follows the date both ways: a Saturday checks it, a Monday clears it.
void TForm45::DateTChange() {
    zui::BusyCursor busy;
    closeShifts();
    const QDate date = DateT->date();
    for (int shift = 1; shift <= 4; ++shift) {
        zdb::Query* list = DataModule6->smena(shift);
        list->setParam(QStringLiteral("data"), shiftDate(date));
        list->open();
    }
    CBox1->setChecked(weekend(date));
    DBGrid2->setFocus();
}

void TForm45::selectShift(int shift) {
    current_shift = shift;
    // The grid is rebound before painting, so the buttons and the rows always show the same shift.
    DBGrid2->setDataset(DataModule6->smena(shift));
    QRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
    for (int i = 0; i < 4; ++i) {
        QRadioButton* r = buttons[i];
        const bool selected = i + 1 == shift;
        // Only the selected button gets a green fill, and autofill is on only for it; bold marks
        // it as well.
        QPalette p;  // the inherited look for the others
        if (selected) p.setColor(r->backgroundRole(), QColor(0, 255, 0));
        r->setPalette(p);
        r->setAutoFillBackground(selected);
        QFont f = r->font();
        f.setBold(selected);
        r->setFont(f);
    }
}

void TForm45::RadioButton1Click() { selectShift(1); }
void TForm45::RadioButton2Click() { selectShift(2); }
void TForm45::RadioButton3Click() { selectShift(3); }
void TForm45::RadioButton4Click() { selectShift(4); }

// The lists keep their current date parameter; this only reads them again.
void TForm45::Button8Click() {
    zui::BusyCursor busy;
    closeShifts();
    for (int shift = 1; shift <= 4; ++shift) DataModule6->smena(shift)->open();
}

void TForm45::Button7Click() { Form55->showFromBoard(); }

void TForm45::Button9Click() { Form70->showMonth(DateT->date()); }

void TForm45::rereadShift(qlonglong id, bool keepRow) {
    // Sort and row number are taken before closing, since reopening loses both; the sort is put
    // back after open, before the cursor moves.
    zdb::Query* list = selectedShift();
    const QString sort = list->sort();
    const int recNo = list->recNo();
    list->close();
    list->open();
    list->setSort(sort);
    // On an empty list there is no row to place the cursor on.
    if (list->isEmpty()) return;
    // An id of 0 skips the search; an id not in this shift's list falls through to keepRow or the
    // first row.
    if (id > 0 && list->locate(QStringLiteral("id"), id)) return;
    if (keepRow)
        zui::restoreRow(list, recNo);
    else
        list->first();
}

void TForm45::Button1Click() {
    Form11->showNew(DateT->date());
    // Form11's record_id names the record just entered, so the cursor lands on it when it belongs
    // to the shift in view.
    rereadShift(Form11->record_id);
}

void TForm45::Button2Click() {
    zdb::Query* list = selectedShift();
    if (list->active() && !list->isEmpty() && list->fieldByName(QStringLiteral("ok")).asString().trimmed() != QLatin1String("ok"))
        Form11->showChange(*list);
    rereadShift();
}

// A click on a title sorts by that column, a second one the other way round.
void TForm45::DBGrid2TitleClick(int column) {
    const QString field = DBGrid2->columnField(column);
    // Columns without a field are ignored.
    if (field.isEmpty()) return;
    zdb::Query* list = selectedShift();
    const QString ascending = field + QStringLiteral(" ASC");
    // Only an exact "field ASC" turns into DESC. Clicking "Кол-во" gives "kol_vo ASC", a second
    // click "kol_vo DESC", and a third "kol_vo ASC" again; a click on another column always starts
    // ascending.
    list->setSort(list->sort() == ascending ? field + QStringLiteral(" DESC") : ascending);
}
