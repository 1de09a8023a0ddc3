/*
 * Gives the receipt-order list: a grid over DataModule6->stock_in whose buttons add or change an
 * order through Form39, delete an order, or open its lines in Form38. Add sets Form39's Tag to 1
 * with empty fields, and change sets it to 0 with the current row's values. In both cases the
 * dialog's lookup datasets are open only while the dialog is modal. Deletion first counts the
 * order's accepted lines with cnt_order_in. After the user confirms, the database delete repeats
 * that check, so a line accepted while the question is open still blocks it.
 */
#include "Unit37.h"

#include "Unit38.h"
#include "Unit39.h"
#include "Unit6.h"
#include "warehouse.h"
#include "zui_msg.h"

#include <QDate>
#include <QLineEdit>

// Global instance pointer in the style of the other forms; it is read elsewhere and stays null
// until something assigns it.
TForm37* Form37 = nullptr;

namespace {

// Counts only accepted lines, for the order bound to :id_stock_in; deleteReceiptOrder sets that
// parameter before each open.
const char* kCntOrderIn =
    "select count(si.id) as cnt from stk_stocks.spec_in si where si.id_stock_in = :id_stock_in and si.accept=true";

// Shared by both refusals in deleteReceiptOrder: the count checked before the question and the
// guarded delete after it.
const QString kHasAccepted = QStringLiteral("У ордера есть принятые строки спецификации!\nУдаление невозможно.");

// Index of the sixth, untitled grid column, which carries the cell button that opens the order's
// lines.
enum { kLines = 5 };

}  // namespace

using A = zui::DBGrid::Align;

TForm37::TForm37(QWidget* parent)
    : zui::GridScreen({"Form37", QStringLiteral("Приходные ордера (37)"), zui::Placement::AsDesigned, DataModule6->stock_in, 820, 420},
                      {{QStringLiteral("Дата"), QStringLiteral("date_in"), A::Auto, 90},
                       {QStringLiteral("№ ордера"), QStringLiteral("id")},
                       {QStringLiteral("№ сопр. док-та"), QStringLiteral("id_accomp_doc"), A::Auto, 110},
                       {QStringLiteral("Контрагент"), QStringLiteral("jp_caption"), A::Auto, 240},
                       {QStringLiteral("Склад"), QStringLiteral("dep_caption"), A::Auto, 160},
                       {QString(), QString(), A::Auto, 24}},
                      parent) {
    // The count query belongs to this form and is reused on each delete with a new parameter.
    cnt_order_in = ownQuery(this, "cnt_order_in", QString::fromUtf8(kCntOrderIn));
    zdb::Query* orders = DataModule6->stock_in;
    // Orders with lines still to accept stand out.
    DBGridEh1->setRowColors([orders](int row) {
        zui::DBGrid::RowColors c;
        const int open = orders->fieldIndex(QStringLiteral("cnt_accept"));
        if (open >= 0 && orders->value(row, open).toLongLong() > 0) c.background = QColor(255, 238, 238);
        return c;
    });
    DBGridEh1->setCellButton(kLines);
    // The first two columns toggle; the others sort ascending, newest day first within.
    sortOnTitle(0, QStringLiteral("date_in, id ASC"), QStringLiteral("date_in DESC, id ASC"));
    sortOnTitle(1, QStringLiteral("id ASC"), QStringLiteral("id DESC"));
    sortOnTitle(2, QStringLiteral("id_accomp_doc  ASC, date_in DESC"), QStringLiteral("id_accomp_doc, date_in DESC"));
    sortOnTitle(3, QStringLiteral("jp_caption ASC, date_in DESC"), QStringLiteral("jp_caption, date_in DESC"));
    sortOnTitle(4, QStringLiteral("dep_caption ASC, date_in DESC"), QStringLiteral("dep_caption, date_in DESC"));

    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    zui::on(Button1, &QPushButton::clicked, this, &TForm37::Button1Click);
    zui::on(Button2, &QPushButton::clicked, this, &TForm37::Button2Click);
    zui::on(Button3, &QPushButton::clicked, this, &TForm37::Button3Click);
    // A double click on a row and the cell button in column kLines lead to the same showLines.
    zui::on(DBGridEh1, &zui::DBGrid::rowDoubleClicked, this, &TForm37::showLines);
    zui::on(DBGridEh1, &zui::DBGrid::cellButtonClicked, this, [this](int column) {
        if (column == kLines) showLines();
    });
}

// Tag 1 tells Form39 to insert a new order; -1 leaves both lookups with nothing chosen, and the
// date starts at today.
void TForm37::Button1Click() {
    Form39->Tag = 1;
    Form39->Edit1->clear();
    Form39->Edit2->clear();
    Form39->DateTimePicker1->setDate(QDate::currentDate());
    Form39->LCB_jur_person->setKeyValue(-1);
    Form39->LCB_department->setKeyValue(-1);
    // The lookup lists are opened only for the time the dialog is modal and are closed once it
    // returns.
    Form39->jur_person->open();
    Form39->department->open();
    Form39->showModal();
    Form39->jur_person->close();
    Form39->department->close();
}

// Tag 0 means editing the current order; the lookups are opened before their key values are set
// from the row's id_jur_pers and id_department.
void TForm37::Button2Click() {
    if (!hasRows()) return;
    zdb::Query* orders = DataModule6->stock_in;
    Form39->Tag = 0;
    Form39->jur_person->open();
    Form39->department->open();
    Form39->Edit1->setText(orders->fieldByName(QStringLiteral("id")).asString());
    Form39->Edit2->setText(currentText(QStringLiteral("id_accomp_doc")));
    Form39->DateTimePicker1->setDate(orders->fieldByName(QStringLiteral("date_in")).asDate());
    Form39->LCB_jur_person->setKeyValue(int(currentInt(QStringLiteral("id_jur_pers"))));
    Form39->LCB_department->setKeyValue(int(currentInt(QStringLiteral("id_department"))));
    Form39->showModal();
    Form39->jur_person->close();
    Form39->department->close();
}

void TForm37::Button3Click() {
    if (!hasRows()) return;
    deleteReceiptOrder(DataModule6->stock_in, cnt_order_in, QStringLiteral("Удалить ордер (будут удалены все строки спецификации)?"));
}

// Returns at once on a closed or empty dataset. With accepted lines it shows the refusal before
// asking anything. Otherwise it remembers the row number and asks the question, and only a yes
// reaches the guarded delete. The list is re-read and put back on the saved row number even when
// that delete refuses, and the refusal is then shown.
void deleteReceiptOrder(zdb::Dataset* orders, zdb::Query* cnt_order_in, const QString& question) {
    if (!orders->active() || orders->isEmpty()) return;
    const qlonglong id = orders->fieldByName(QStringLiteral("id")).asInteger();
    cnt_order_in->close();
    cnt_order_in->setParam(QStringLiteral("id_stock_in"), id);
    cnt_order_in->open();
    const qlonglong accepted = cnt_order_in->fieldByName(QStringLiteral("cnt")).asInteger();
    cnt_order_in->close();
    if (accepted != 0) return zui::msg::error(kHasAccepted);
    const int recNo = orders->recNo();
    if (!zui::msg::question(question)) return;
    // A line accepted meanwhile must not go with the order.
    const bool deleted = zwh::deleteOrderUnlessAccepted(*DataModule6->ADO_DB, id);
    orders->reopen();
    zui::restoreRow(orders, recNo);
    if (!deleted) zui::msg::error(kHasAccepted);
}

// Stores the current order's id in Form38 and binds it as the lines query parameter; the lines
// dataset is open only while Form38 is modal.
void TForm37::showLines() {
    if (!hasRows()) return;
    Form38->id_stock_in_sel = currentId();
    Form38->Tag = 1;
    Form38->spec_in->setParam(QStringLiteral("id_stock_in"), Form38->id_stock_in_sel);
    Form38->spec_in->open();
    Form38->showModal();
    Form38->spec_in->close();
}
