/*
 * Records one production entry of a shift and, for a new entry, its brigade. In a new entry (Tag
 * 1, showNew) the master closes up a product, then one of its open request lines, which fills the
 * quantity, the need and the line's first open operation; then a worker, hours, date and rejects.
 * Запись checks the boxes and inserts through shift::saveNew, then locks the entry and enables the
 * brigade, which Сохранить divides with a server function. In a change (Tag 2, showChange) the
 * record's own row is shown, only worker, hours, date and rejects can change, and the update runs
 * under a row lock. The handlers share the ids and prices held in the screen's fields and check
 * Tag to skip the lookup cascade during a change.
 */
#include "Unit11.h"

#include "Unit45.h"
#include "Unit5.h"
#include "Unit6.h"
#include "reserve.h"
#include "shift.h"
#include "zui_parts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

TForm11* Form11 = nullptr;

namespace {

// Products with open request lines (state 2), one row per item: the quantity still to make is the
// sum of cnt-done over its lines, and s_full_caption joins mark, that quantity and unit for
// LCB_id_doc.
const char* kAppSpec =
    "SELECT sum(as1.cnt-as1.done) as cnt_done, sum(as1.cnt) as sum_all, sum(as1.done) as done, id_ii, ii.marka as ii_s_caption, "
    "m.s_identification as msm_s_caption, format('%s - %s %s'::text, ii.marka, sum(as1.cnt-as1.done), m.s_identification) AS s_full_caption\n"
    "FROM mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m\n"
    "where id_ii = ii.id and m.id = ii.id_msm and as1.state=2\n"
    "group by id_ii, ii.marka, m.s_identification";

// The open lines (state 2) of the item :id_ii, one row per line with its request number and date
// in the caption; LCB_id_doc_item keys them by id_app_spec.
const char* kAppDocByGds =
    "SELECT as1.id_app_doc, as1.id as id_app_spec, (as1.cnt-as1.done) as cnt_done, (as1.cnt) as sum_all, (as1.done) as done, id_ii, "
    "ii.marka as ii_s_caption, m.s_identification as msm_s_caption, format('%s - %s %s, ЗВП №%s от %s'::text, ii.marka, "
    "(as1.cnt-as1.done), m.s_identification, ad.id, to_char(ad.d_date, 'dd.mm.yyyy')) AS s_full_caption\n"
    "from mnf_app.app_doc ad, mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m\n"
    "where id_ii = ii.id and m.id = ii.id_msm and as1.state=2 and ad.id=as1.id_app_doc and ii.id=:id_ii";

// The line of the record itself (not any line of its request with the same
// item), in any stage: a record of a line that is already produced can still
// have its worker, hours, day and rejects corrected.
const char* kVMnfRequisition =
    "SELECT as1.id_app_doc, as1.id as id_app_spec, (as1.cnt-as1.done) as cnt_done, (as1.cnt) as sum_all, (as1.done) as done, id_ii, "
    "ii.marka as ii_s_caption, m.s_identification as msm_s_caption, format('%s - %s %s'::text, ii.marka, (s.kol_vo), m.s_identification) "
    "AS s_full_caption, as1.cnt-as1.done+s.kol_vo as f_qty_need\n"
    "from mnf_app.app_doc ad, mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, accounts_dep.smena s\n"
    "where id_ii = ii.id and m.id = ii.id_msm and ad.id=as1.id_app_doc and as1.id = s.id_doc_item and ii.id=s.i_id "
    "and as1.id_app_doc = s.id_doc and s.id = :s_id";

// The request of record :s_id for the line box in a change; the request's id is selected under the
// name id_app_spec, the key the box reads, so showChange can set the box to it.
const char* kVMnfRequisitionItem =
    "select format('Заявка № %s от %s', doc.id::varchar, to_char(doc.d_date, 'dd.mm.yyyy')) as s_full_caption, doc.id as id_app_spec, "
    "smena.i_id\n"
    "from accounts_dep.smena smena inner join mnf_app.app_doc doc on doc.id = smena.id_doc\n"
    "where smena.id=:s_id";

// Operations of a request line that still have work (cnt > done), in process order; typeColumn
// goes into the select list as given, e.g. "ot.s_caption as vid_oper" gives the column DBText1
// shows.
QString tpOperationSql(const char* typeColumn) {
    return QStringLiteral(
               "select to2.*,%1, o.price from mnf_proc_tech.tp_operation to2\n"
               "left join mnf_operation.operation o on o.id=to2.operation_id\n"
               "left join mnf_operation.operation_type ot on ot.id = o.id_type\n"
               "where to2.app_spec_id =:app_spec_id and to2.cnt> to2.done order by to2.orderby")
        .arg(QLatin1String(typeColumn));
}

// The quantity still to make on one request line.
const char* kCntDone = "SELECT sum(as1.cnt-as1.done) as cnt_done FROM mnf_app.app_spec as1 where id = :app_spec_id";

// The operation :o_id with the product of its process and a mass of the process's material times
// :kolvo.
const char* kSmenaGdsUse =
    "select o.*, ii.marka, ii.id as id_gds, (select ii1.massa*:kolvo from cmn_inventory_items.inventory_items ii1 "
    "where ii1.id = pt.id_inventory_items) as massa\n"
    "from mnf_operation.operation o, mnf_proc_tech.proc_tech pt, cmn_inventory_items.inventory_items ii\n"
    "where o.id_proc_tech = pt.id and o.id = :o_id and ii.id = pt.id_gds";

// The highest record id of each worker.
const char* kSmenaMaxId = "select max(id) as max_id, w_id from accounts_dep.SMENA group by w_id";

// The brigade of record :s_id; the id selected is the person_temp row, which Button8Click deletes
// by.
const char* kFioSmenaGds =
    "select person_temp.id ,person.s_caption as s_caption from accounts_dep.person_temp person_temp\n"
    "inner join cmn_contractor.person person on person.id = person_temp.id_person\n"
    "where person_temp.id_smena = :s_id";

// Adds one person to a record's brigade.
const char* kInsPerson = "insert into accounts_dep.person_temp(id_smena, id_person) values(:s_id,:p_id)";

// Keys are bound as 64-bit integers; the server function takes an integer.
const char* kSaveAll = "select accounts_dep.divide_between_person(cast(:s_id as integer))";

}  // namespace

namespace {

// A decimal as the screen shows it: rounded to 4 places, a comma, no trailing zeros.
QString shown(double value) {
    // Rounds to four places before printing, so 1.5 prints "1.5000", loses its zeros to "1.5" and
    // is shown "1,5"; 12.34565 becomes "12,3457".
    QString t = QString::number(std::round(value * 10000.0) / 10000.0, 'f', 4);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    // A whole number is left with a bare point after its zeros go: "2.0000" becomes "2." and then
    // "2".
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    // A small negative value rounds to "-0.0000" and would otherwise be shown as "-0".
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The value of an SQL number from NumToSql, for the comparisons the screen makes itself.
double valueOf(const QString& sqlNumber) { return QString(sqlNumber).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

// The query is closed first so the new parameter value is the one the next open uses.
void reopenWith(zdb::Query* q, const char* param, const QVariant& value) {
    q->close();
    q->setParam(QLatin1String(param), value);
    q->open();
}

// Shown when the quantity entered exceeds what the line still needs (qty_need).
const QString kTooMany = QStringLiteral("Количество изделий не может быть больше требуемого!");
const QString kSaveFailed = QStringLiteral("Невозможно сохранить данные в БД!");

// A click on the read-only worker box opens the picker, as "..." does.
class ClickOpens : public QObject {
public:
    // Parented to the box, so the filter is destroyed with it.
    ClickOpens(QLineEdit* box, std::function<void()> open) : QObject(box), box_(box), open_(std::move(open)) {
        box->installEventFilter(this);
    }
    // Only a left-button release on an enabled box opens the picker; returning false still lets
    // the box handle the click.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::MouseButtonRelease && box_->isEnabled() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            zui::guard(open_);
        return false;
    }

private:
    QLineEdit* box_;
    std::function<void()> open_;
};

}  // namespace

TForm11::TForm11(QWidget* parent) : zui::TForm(parent) {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Заведение новой позиции (11)"));

    // Every query and command is owned by the screen and created before the widgets that are bound
    // to them.
    app_spec = ownQuery(this, "app_spec", QString::fromUtf8(kAppSpec));
    app_doc_by_gds = ownQuery(this, "app_doc_by_gds", QString::fromUtf8(kAppDocByGds));
    v_mnf_requisition = ownQuery(this, "v_mnf_requisition", QString::fromUtf8(kVMnfRequisition));
    v_mnf_requisition_item = ownQuery(this, "v_mnf_requisition_item", QString::fromUtf8(kVMnfRequisitionItem));
    // Two copies of the operations query: tp_operation names the type vid_oper for DBText1, tp_o
    // keeps the plain column.
    tp_operation = ownQuery(this, "tp_operation", tpOperationSql("ot.s_caption as vid_oper"));
    tp_o = ownQuery(this, "tp_o", tpOperationSql("ot.s_caption"));
    cnt_done = ownQuery(this, "cnt_done", QString::fromUtf8(kCntDone));
    smena_gds_use = ownQuery(this, "smena_gds_use", QString::fromUtf8(kSmenaGdsUse));
    smena_max_id = ownQuery(this, "smena_max_id", QString::fromUtf8(kSmenaMaxId));
    fio_smena_gds = ownQuery(this, "fio_smena_gds", QString::fromUtf8(kFioSmenaGds));
    ins_person = ownCommand(this, "ins_person", QString::fromUtf8(kInsPerson));
    save_all = ownCommand(this, "save_all", QString::fromUtf8(kSaveAll));
    SmenaIU = ownCommand(this, "SmenaIU");

    GroupBox1 = zparts::named(new QGroupBox(QStringLiteral("Закрыто мастером")), "GroupBox1");
    Label13 = zparts::label("Label13", QStringLiteral("Продукция"));
    LCB_id_doc = zparts::named(new zui::LookupBox, "LCB_id_doc");
    // The product and line boxes start on the new-entry queries; showChange swaps both sources and
    // puts them back after its modal run.
    LCB_id_doc->setListSource(app_spec, QStringLiteral("id_ii"), QStringLiteral("s_full_caption"));
    LCB_id_doc->setMinimumWidth(540);
    Label14 = zparts::label("Label14", QStringLiteral("Строка"));
    LCB_id_doc_item = zparts::named(new zui::LookupBox, "LCB_id_doc_item");
    LCB_id_doc_item->setListSource(app_doc_by_gds, QStringLiteral("id_app_spec"), QStringLiteral("s_full_caption"));
    Label1 = zparts::label("Label1", QStringLiteral("ФИО"));
    Edit1 = zparts::edit("Edit1", true);
    Button3 = zparts::ellipsis("Button3");
    Label2 = zparts::label("Label2", QStringLiteral("Операция"));
    // Shows the operation type of tp_operation's current row, nothing while the query is closed.
    DBText1 = zparts::dataText("DBText1", tp_operation, QStringLiteral("vid_oper"));
    Label3 = zparts::label("Label3", QStringLiteral("Кол-во"));
    Edit3 = zparts::edit("Edit3");
    Label7 = zparts::label("Label7", QStringLiteral("Время"));
    Edit6 = zparts::edit("Edit6");
    // Hours and rejects start at "0"; the editingFinished handlers below put "0" back when a box
    // is blanked.
    Edit6->setText(QStringLiteral("0"));
    Label5 = zparts::label("Label5", QStringLiteral("Дата"));
    DTimeP = zparts::named(new zui::DatePicker, "DTimeP");
    Label4 = zparts::label("Label4", QStringLiteral("Брак"));
    Edit4 = zparts::edit("Edit4");
    Edit4->setText(QStringLiteral("0"));
    Label11 = zparts::label("Label11", QStringLiteral("Цена база"));
    Edit7 = zparts::edit("Edit7");
    // Base price, final price and sum are shown only: Edit3Exit and showChange write them.
    Edit7->setEnabled(false);
    Label9 = zparts::label("Label9", QStringLiteral("Цена итог"));
    Edit8 = zparts::edit("Edit8");
    Edit8->setEnabled(false);
    Label8 = zparts::label("Label8", QStringLiteral("Сумма"));
    Edit5 = zparts::edit("Edit5");
    Edit5->setEnabled(false);
    Label10 = zparts::label("Label10", QString());
    // Quantity and prices may take a comma or point; hours and rejects take digits only, and
    // wholeNumber checks them again on save.
    for (QLineEdit* e : {Edit3, Edit5, Edit7, Edit8}) zui::setKeyFilter(e, zui::Keys::DigitsCommaPoint);
    for (QLineEdit* e : {Edit6, Edit4}) zui::setKeyFilter(e, zui::Keys::DigitsOnly);
    Button1 = zparts::button("Button1", QStringLiteral("Запись"));

    auto* fields = new QGridLayout(GroupBox1);
    zparts::addRow(fields, 0, Label13, LCB_id_doc);
    zparts::addRow(fields, 1, Label14, LCB_id_doc_item);
    zparts::addRow(fields, 2, Label1, Edit1, Button3);
    zparts::addRow(fields, 3, Label2, DBText1);
    zparts::addRow(fields, 4, Label3, Edit3);
    zparts::addRow(fields, 5, Label7, Edit6);
    zparts::addRow(fields, 6, Label5, DTimeP);
    zparts::addRow(fields, 7, Label4, Edit4);
    zparts::addRow(fields, 8, Label11, Edit7);
    zparts::addRow(fields, 9, Label9, Edit8);
    zparts::addRow(fields, 10, Label8, Edit5);
    fields->addWidget(Label10, 11, 0);
    fields->addWidget(Button1, 11, 1, Qt::AlignRight);

    Label6 = zparts::label("Label6", QStringLiteral("Бригада"));
    DBGrid2 = zparts::grid("DBGrid2", fio_smena_gds,
                           {{QStringLiteral("Фамилия Имя Отчество"), QStringLiteral("s_caption"), zui::DBGrid::Align::Auto, 260}},
                           300, 200);
    // The brigade grid and its buttons stay disabled until insertRecord has a record to attach
    // people to.
    DBGrid2->setEnabled(false);
    Button7 = zparts::button("Button7", QStringLiteral("Добавить"));
    Button8 = zparts::button("Button8", QStringLiteral("Удалить"));
    Button9 = zparts::button("Button9", QStringLiteral("Сохранить"));
    for (QPushButton* b : {Button7, Button8, Button9}) b->setEnabled(false);
    Button2 = zparts::button("Button2", QStringLiteral("Выход"));

    auto* brigade = new QVBoxLayout;
    brigade->addWidget(Label6);
    brigade->addWidget(DBGrid2, 1);
    brigade->addLayout(zparts::buttonRow({Button7, Button8}));

    auto* body = new QHBoxLayout;
    body->addWidget(GroupBox1);
    body->addLayout(brigade);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(zparts::buttonRow({Button9}, Button2));

    // Enter presses Запись, Esc presses Выход.
    setDefaultButton(Button1);
    setCancelButton(Button2);
    zui::wheelMovesFocusedLookup(this);
    new ClickOpens(Edit1, [this] { Button3Click(); });
    // Closing up the product box refills the lines; closing up the line box fills quantity, need
    // and operation and clears the worker.
    zui::on(LCB_id_doc, &zui::LookupBox::closeUp, this, &TForm11::LCB_id_docCloseUp);
    zui::on(LCB_id_doc_item, &zui::LookupBox::closeUp, this, &TForm11::LCB_id_doc_itemCloseUp);
    zui::on(Edit3, &QLineEdit::editingFinished, this, &TForm11::Edit3Exit);
    for (QLineEdit* e : {Edit6, Edit4})
        zui::on(e, &QLineEdit::editingFinished, this, [e] {
            if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
        });
    zui::on(Button1, &QPushButton::clicked, this, &TForm11::Button1Click);
    zui::on(Button3, &QPushButton::clicked, this, &TForm11::Button3Click);
    zui::on(Button7, &QPushButton::clicked, this, &TForm11::Button7Click);
    zui::on(Button8, &QPushButton::clicked, this, &TForm11::Button8Click);
    zui::on(Button9, &QPushButton::clicked, this, &TForm11::Button9Click);
    zui::on(Button2, &QPushButton::clicked, this, &TForm11::Button2Click);

    setupScreen(zui::Placement::CentredOnDesktop);
}

// Resets boxes, ids and prices, restores the new-entry sources and enables the product/line part
// before the modal run; Tag is set before showModal so FormActivate sees a new entry.
void TForm11::showNew(const QDate& date) {
    DTimeP->setDate(date);
    for (QLineEdit* e : {Edit1, Edit3, Edit5, Edit7, Edit8}) e->clear();
    Edit4->setText(QStringLiteral("0"));
    Edit6->setText(QStringLiteral("0"));
    setWindowTitle(QStringLiteral("Заведение новой позиции (11)"));
    Tag = 1;
    LCB_id_doc->setListSource(app_spec, QStringLiteral("id_ii"), QStringLiteral("s_full_caption"));
    LCB_id_doc_item->setListSource(app_doc_by_gds, QStringLiteral("id_app_spec"), QStringLiteral("s_full_caption"));
    app_spec->reopen();
    // Binds the line list to key 0 instead of a product, so no product's lines are offered until
    // LCB_id_docCloseUp binds the chosen one.
    reopenWith(app_doc_by_gds, "id_ii", 0);
    LCB_id_doc->setKeyValue(0);
    LCB_id_doc_item->setKeyValue(0);
    tp_operation->close();
    DBText1->setDataField(tp_operation, QStringLiteral("vid_oper"));  // a change showed the board's text there
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid2, Button7, Button8, Button9}) w->setEnabled(false);
    Label10->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{LCB_id_doc, LCB_id_doc_item, GroupBox1, Button1, Edit3}) w->setEnabled(true);
    // A worker is chosen for a line: choosing the line empties the worker anyway.
    Edit1->setEnabled(false);
    Button3->setEnabled(false);
    // A zero record id makes Button1Click insert and FormClose skip the brigade cleanup.
    record_id = 0;
    id_doc = id_doc_item = o_id = 0;
    qty_need = base_price = price = 0;
    Label13->setText(QStringLiteral("Продукция"));
    showModal();
}

// Fills the screen from one row of the shift list and runs it as a change (Tag 2); after the modal
// run it restores the new-entry sources and closes the record's queries.
void TForm11::showChange(const zdb::Dataset& row) {
    const auto field = [&row](const char* name) { return row.fieldByName(QLatin1String(name)); };
    setWindowTitle(QStringLiteral("Изменение данных о позиции (11)"));
    Tag = 2;
    // The record's own rate; Edit3Exit multiplies by it in a change instead of reading operation
    // prices.
    price = field("cena").asFloat();
    record_id = int(field("id").asInteger());
    Edit8->setText(shown(price));
    Edit7->clear();
    DTimeP->setDate(field("data").asDate());
    Edit1->setText(field("fio").asString().trimmed());
    Edit3->setText(field("kol_vo").asString().trimmed());
    Edit4->setText(field("brak").asString().trimmed());
    // Kept through FormActivate because Tag is 2 there.
    w_id = int(field("w_id").asInteger());
    i_id = int(field("i_id").asInteger());
    o_id = int(field("o_id").asInteger());
    Edit6->setText(field("time").asString().trimmed());
    // The worker picker names whoever is chosen: this record has no brigade step.
    record_worker = 0;
    brigade_member = 0;

    LCB_id_doc->setListSource(v_mnf_requisition, QStringLiteral("id_ii"), QStringLiteral("s_full_caption"));
    LCB_id_doc_item->setListSource(v_mnf_requisition_item, QStringLiteral("id_app_spec"), QStringLiteral("s_full_caption"));
    // Both record queries are bound to the record id and return its single row, from which the
    // boxes take their keys.
    reopenWith(v_mnf_requisition, "s_id", record_id);
    reopenWith(v_mnf_requisition_item, "s_id", record_id);
    LCB_id_doc->setKeyValue(v_mnf_requisition->fieldByName(QStringLiteral("id_ii")).asInteger());
    LCB_id_doc_item->setKeyValue(v_mnf_requisition_item->fieldByName(QStringLiteral("id_app_spec")).asInteger());
    // The line's remaining quantity plus this record's own quantity, since the record's quantity
    // is already counted as done: cnt 100, done 80 and a record of 30 give a need of 50.
    qty_need = v_mnf_requisition->fieldByName(QStringLiteral("f_qty_need")).asFloat();

    tp_operation->close();
    // The board's text is shown directly while tp_operation stays closed; showNew binds DBText1
    // back to the query.
    DBText1->setText(field("vid_oper").asString());
    smena_gds_use->close();
    smena_gds_use->setParam(QStringLiteral("o_id"), o_id);
    smena_gds_use->setParam(QStringLiteral("kolvo"), field("kol_vo").asFloat());
    smena_gds_use->open();

    // A change edits worker, hours, date and rejects; quantity, product, line and the brigade stay
    // locked.
    for (QWidget* w : std::initializer_list<QWidget*>{Button3, Button1, GroupBox1, Edit1, Edit4, Edit6}) w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit3, LCB_id_doc, LCB_id_doc_item, Button7, Button8, Button9, DBGrid2})
        w->setEnabled(false);
    // Sum of the stored quantity at the record's rate, shown with shown().
    Edit5->setText(shown(field("kol_vo").asFloat() * price));
    Label10->setText(QString::number(record_id));
    fio_smena_gds->close();

    showModal();

    // Runs after the modal loop ends: the new-entry state comes back for the next showNew.
    LCB_id_doc->setListSource(app_spec, QStringLiteral("id_ii"), QStringLiteral("s_full_caption"));
    LCB_id_doc_item->setListSource(app_doc_by_gds, QStringLiteral("id_app_spec"), QStringLiteral("s_full_caption"));
    Button3->setEnabled(true);
    Edit3->setEnabled(true);
    v_mnf_requisition->close();
    v_mnf_requisition_item->close();
}

// Every showing starts undivided; outside a change the worker, item and brigade state is cleared
// so nothing carries over from the previous entry.
void TForm11::FormActivate() {
    divided_ = false;
    if (Tag != 2) {
        brigade_member = 0;
        i_id = 0;
        w_id = 0;
        record_worker = 0;
    }
}

void TForm11::FormClose() {
    // A brigade that was not divided is discarded, however the screen closes;
    // the record itself stays.
    if (Tag == 1 && record_id != 0 && !divided_)
        DataModule6->cmd_all->execute(QStringLiteral("delete from accounts_dep.person_temp where id_smena = ") + QString::number(record_id));
    // Re-enables what insertRecord locked, so the next showing starts editable.
    GroupBox1->setEnabled(true);
    Button1->setEnabled(true);
    fio_smena_gds->close();
    tp_operation->close();
    // Leaves the brigade query bound to -1 rather than to the record just shown.
    fio_smena_gds->setParam(QStringLiteral("s_id"), -1);
}

// Ignored in a change. Binds the line list to the chosen item and closes the operations, since no
// line is chosen any more.
void TForm11::LCB_id_docCloseUp() {
    if (Tag == 2) return;
    const int item = int(LCB_id_doc->keyValue().toLongLong());
    app_doc_by_gds->close();
    app_doc_by_gds->setParam(QStringLiteral("id_ii"), item);
    i_id = item;
    tp_operation->close();
    app_doc_by_gds->open();
}

// Ignored in a change. Only a chosen line of a non-empty list fills the screen; the worker box is
// emptied in every case, so a worker always belongs to the current line.
void TForm11::LCB_id_doc_itemCloseUp() {
    if (Tag == 2) return;
    if (LCB_id_doc_item->hasChoice() && !app_doc_by_gds->isEmpty()) {
        Edit1->setEnabled(true);
        Button3->setEnabled(true);
        const auto field = [this](const char* name) { return app_doc_by_gds->fieldByName(QLatin1String(name)); };
        i_id = int(field("id_ii").asInteger());
        // The quantity is prefilled with what the line still needs, and that is also the most
        // Button1Click accepts.
        Edit3->setText(field("cnt_done").asString());
        qty_need = field("cnt_done").asFloat();
        id_doc = int(field("id_app_doc").asInteger());
        id_doc_item = int(field("id_app_spec").asInteger());
        reopenWith(tp_operation, "app_spec_id", id_doc_item);
        // The first open operation in process order is recorded; a line without open operations
        // gives 0.
        o_id = tp_operation->isEmpty() ? 0 : int(tp_operation->fieldByName(QStringLiteral("operation_id")).asInteger());
    }
    Edit1->clear();
    w_id = 0;
    brigade_member = 0;
}

// Blank hours and quantity become "0". A new entry takes the base price from the current operation
// (0 when none is open), copies it to the final price and shows the sum: a quantity of 2,5 at 12,4
// shows 31.
void TForm11::Edit3Exit() {
    if (Edit6->text().trimmed().isEmpty()) Edit6->setText(QStringLiteral("0"));
    if (Edit3->text().trimmed().isEmpty()) Edit3->setText(QStringLiteral("0"));
    if (Tag == 2) {
        // The record keeps its rate; the list of operations is not read for a change.
        Edit5->setText(shown(valueOf(DataModule6->NumToSql(Edit3->text(), false)) * price));
        return;
    }
    const bool current = tp_operation->active() && !tp_operation->isEmpty();
    base_price = current ? tp_operation->fieldByName(QStringLiteral("price")).asFloat() : 0;
    price = base_price;
    Edit8->setText(shown(price));
    Edit7->setText(shown(base_price));
    Edit5->setText(shown(valueOf(DataModule6->NumToSql(Edit3->text(), false)) * price));
}

// Returns the SQL text of a whole number: text holding the decimal delimiter or longer than nine
// characters throws with the box's text in the message; nine digits stay under the 32-bit integer
// limit.
QString TForm11::wholeNumber(const QLineEdit* box, const QString& refusal) const {
    const QString n = DataModule6->NumToSql(box->text(), false);
    if (n.contains(DataModule6->delim) || n.size() > 9) throw zdb::DbError(refusal.arg(box->text().trimmed()));
    return n;
}

// The quantity is read before Edit3Exit normalises the boxes and updates the prices.
void TForm11::Button1Click() {
    const QString quantity = DataModule6->NumToSql(Edit3->text(), false);
    Edit3Exit();
    // Worker, quantity, rejects, hours, product and line are all required before the number
    // checks.
    if (Edit1->text().trimmed().isEmpty() || Edit3->text().trimmed().isEmpty() || Edit4->text().trimmed().isEmpty() ||
        Edit6->text().trimmed().isEmpty() || !LCB_id_doc->hasChoice() || LCB_id_doc_item->hasChoice() == false)
        return zui::msg::error(QStringLiteral("Все поля должны быть заполнены!"));
    // Only the refusal matters here; insertRecord and changeRecord read the hours again.
    wholeNumber(Edit6, QStringLiteral("«%1»: время указывается целым числом часов"));
    const QString rejects = wholeNumber(Edit4, QStringLiteral("«%1»: брак указывается целым числом штук"));
    // Rejects above the quantity are refused: 3 rejects on a quantity of 2 stop the save.
    if (valueOf(rejects) > valueOf(quantity))
        return zui::msg::error(QStringLiteral("Брак не может быть больше количества!"));
    if (valueOf(quantity) > qty_need) return zui::msg::error(kTooMany);
    // A record already inserted is changed rather than inserted a second time.
    if (Tag == 2 || record_id != 0)
        changeRecord();
    else
        insertRecord(quantity);
}

namespace {

// The worker's timesheet cell of that day and shift: the hours of all the
// worker's records of the day, as the records stand in this transaction.
void refreshTimesheet(int worker, int shift, const QDate& day) {
    // The day is sent as dd.MM.yyyy text, read back by the matching to_date format.
    DataModule6->H_Tabel_ins->execute(QStringLiteral("select accounts_dep.h_tabel_refresh(%1, %2, to_date('%3', 'DD.MM.YYYY'))")
                                          .arg(worker)
                                          .arg(shift)
                                          .arg(day.toString(QStringLiteral("dd.MM.yyyy"))));
}

}  // namespace

void TForm11::insertRecord(const QString& quantity) {
    // Shifts 2 to 4 are taken as given; any other current shift, 0 or 5 say, is recorded as shift
    // 1.
    const int shiftNo = Form45->current_shift >= 2 && Form45->current_shift <= 4 ? Form45->current_shift : 1;
    const QString hours = wholeNumber(Edit6, QStringLiteral("«%1»: время указывается целым числом часов"));
    const QString rejects = wholeNumber(Edit4, QStringLiteral("«%1»: брак указывается целым числом штук"));
    // The screen shows the line's current operation and material as read now;
    // the save reads them again under its lock.
    reopenWith(tp_operation, "app_spec_id", id_doc_item);
    smena_gds_use->close();
    smena_gds_use->setParam(QStringLiteral("o_id"), o_id);
    smena_gds_use->setParam(QStringLiteral("kolvo"), valueOf(quantity));
    smena_gds_use->open();
    // One call writes the record and returns its id, the price it used and the material.
    const shift::Saved saved =
        shift::saveNew(*DataModule6->ADO_DB, {w_id, i_id, o_id, id_doc, id_doc_item, shiftNo, DTimeP->date(), quantity, hours, rejects});
    price = base_price = saved.price;
    id_gds = saved.material;

    // From here FormClose discards an undivided brigade; the record's own worker is remembered so
    // that pickPerson does not add them to the brigade.
    record_id = int(saved.id);
    record_worker = w_id;
    // The shift list is reread with the new record's id.
    Form45->rereadShift(saved.id);
    Label10->setText(QString::number(record_id));
    rereadBrigade();
    // The entry is locked and the brigade part opened: from now on only people are added, removed
    // or divided.
    for (QWidget* w : std::initializer_list<QWidget*>{Button9, DBGrid2, Button7, Button8}) w->setEnabled(true);
    GroupBox1->setEnabled(false);
    Button1->setEnabled(false);
}

// Changes the record in one transaction: the row is locked for update, refused when it is gone or
// accepted ("ok"), updated expecting exactly one row, and the timesheet cells it touches are
// refreshed before the commit.
void TForm11::changeRecord() {
    zdb::Connection* db = DataModule6->ADO_DB;
    const QString hours = wholeNumber(Edit6, QStringLiteral("«%1»: время указывается целым числом часов"));
    const QString rejects = wholeNumber(Edit4, QStringLiteral("«%1»: брак указывается целым числом штук"));
    const QDate day = DTimeP->date();
    {
        zdb::Transaction t(*db);
        zdb::Query record(db);
        record.setSql(QStringLiteral("select w_id, data, smena, ok from accounts_dep.smena where id=%1 for update").arg(record_id));
        record.open();
        if (record.isEmpty())
            throw zdb::DbError(QStringLiteral("Запись %1 не найдена: её удалили на другом рабочем месте").arg(record_id));
        if (record.fieldByName(QStringLiteral("ok")).asString().trimmed() == QLatin1String("ok"))
            throw zdb::DbError(QStringLiteral("Запись %1 уже принята: изменить её нельзя").arg(record_id));
        const int oldWorker = int(record.fieldByName(QStringLiteral("w_id")).asInteger());
        const int shift = int(record.fieldByName(QStringLiteral("smena")).asInteger());
        const QDate oldDay = record.fieldByName(QStringLiteral("data")).asDate();
        // The shift is not updated, so both timesheet refreshes use the shift read from the locked
        // row.
        reserve::writeRows(db,
                           QStringLiteral("update accounts_dep.SMENA set w_id=") + QString::number(w_id) + ", time=" + hours +
                               ", data=to_date('" + day.toString(QStringLiteral("dd.MM.yyyy")) + "', 'DD.MM.YYYY'), brak=" + rejects +
                               ", vvod=now() where id=" + QString::number(record_id),
                           1, QStringLiteral("Запись %1 не найдена").arg(record_id));
        // Both cells the change touches: no cell keeps hours that no record holds.
        refreshTimesheet(oldWorker, shift, oldDay);
        // A second cell only when the record moved: worker 5 to worker 7 on the same day refreshes
        // both workers' cells.
        if (oldWorker != w_id || oldDay != day) refreshTimesheet(w_id, shift, day);
        t.commit();
    }
    // Rereads the shift list after the commit, then closes.
    Form45->rereadShift(0, true);
    close();
}

void TForm11::rereadBrigade() { reopenWith(fio_smena_gds, "s_id", record_id); }

// Picks the entry's worker; Добавить is hidden in the picker.
void TForm11::Button3Click() { pickPerson(true); }

void TForm11::Button7Click() {
    // Only a person other than the record's own worker (picked 1) is added.
    if (pickPerson(false) != 1) return;
    try {
        ins_person->setParam(QStringLiteral("s_id"), record_id);
        ins_person->setParam(QStringLiteral("p_id"), brigade_member);
        ins_person->execute();
    } catch (const zdb::DbError& e) {
        // The brigade is left unreread when the insert fails.
        return zui::msg::error(kSaveFailed + QLatin1Char('\n') + e.text());
    }
    rereadBrigade();
}

void TForm11::Button8Click() {
    // Nothing to delete on a closed or empty brigade list.
    if (!fio_smena_gds->active() || fio_smena_gds->isEmpty()) return;
    const int n = zdb::rowsWritten(*DataModule6->ADO_DB,
                                   QStringLiteral("delete from accounts_dep.person_temp where id=") + zui::idOf(fio_smena_gds));
    // The list is reread before the refusal, so the grid shows the brigade as it now stands.
    rereadBrigade();
    if (n != 1) throw zdb::DbError(QStringLiteral("Член бригады уже удалён на другом рабочем месте"));
}

// Divides the record among its brigade inside a transaction; divided_ is set only after the
// commit, so FormClose keeps the brigade.
void TForm11::Button9Click() {
    try {
        zdb::Transaction t(*DataModule6->ADO_DB);
        save_all->setParam(QStringLiteral("s_id"), record_id);
        save_all->execute();
        t.commit();
        divided_ = true;
    } catch (const zdb::DbError& e) {
        // The brigade stays listed: the master may try again or leave with "Выход".
        return zui::msg::error(kSaveFailed + QLatin1Char('\n') + e.text());
    }
    // Closes only after a successful division.
    close();
}

void TForm11::Button2Click() {
    smena_gds_use->close();
    close();
}

// Shows Form5 as a picker with Tag 11 and returns Form5->picked: 1 when someone other than the
// record's worker was chosen (who becomes w_id and the brigade member), 0 for an empty list or
// that worker.
int TForm11::pickPerson(bool hideAdd) {
    unsigned look = zui::Look::ChooseCaption | zui::Look::HideDelete | zui::Look::ChooseDefault | zui::Look::ShowFilter;
    if (hideAdd) look |= zui::Look::HideAdd;
    Form5->showAsPicker(11, look, 0, [this](zdb::Dataset& people) {
        if (people.isEmpty()) {
            Form5->picked = 0;
            return true;
        }
        const int id = int(people.fieldByName(QStringLiteral("id")).asInteger());
        // The name is written only while no record's worker is set: for the entry's worker, not
        // for brigade additions.
        if (record_worker == 0) Edit1->setText(people.fieldByName(QStringLiteral("s_caption")).asString().trimmed());
        if (id == record_worker) {
            Form5->picked = 0;
        } else {
            w_id = id;
            brigade_member = id;
            Form5->picked = 1;
        }
        return true;
    });
    return Form5->picked;
}
