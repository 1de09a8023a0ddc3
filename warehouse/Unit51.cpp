/*
 * Lists finished-goods receipt orders, newest first, for warehouses of type 0 or 1; the delivering
 * department is shown as jp_caption. New orders are made in Form54 and orders are deleted through
 * deleteReceiptOrder. An order's contents open in Form53, which reads the current row of stock_in.
 */
#include "Unit51.h"

#include "Unit37.h"
#include "Unit53.h"
#include "Unit54.h"
#include "Unit6.h"

TForm51* Form51 = nullptr;

namespace {

const char* kStockIn =
    "select si.*, d.s_caption as dep_caption, d1.s_caption as jp_caption\n"
    "from stk_stocks.stock_in si, cmn_department.department d, cmn_department.department d1\n"
    "where si.id_department = d.id and si.id_jur_pers = d1.id and (d.\"type\" =0 or d.\"type\" =1) order by si.id DESC";

// Counts the accepted lines of one order; deleteReceiptOrder uses it to refuse deleting an order
// that has any.
const char* kCntOrderIn =
    "select count(si.id) as cnt from stk_stocks.spec_in si where si.id_stock_in = :id_stock_in and si.accept=true";

// Index of the last, untitled column; date, number, department and warehouse take 0 to 3.
enum { kContents = 4 };

}  // namespace

using A = zui::DBGrid::Align;

TForm51::TForm51(QWidget* parent)
    : zui::GridScreen({"Form51", QStringLiteral("Приход ГП (51)"), zui::Placement::CentredOnDesktop, nullptr, 680, 400},
                      {{QStringLiteral("Дата"), QStringLiteral("date_in"), A::Auto, 90},
                       {QStringLiteral("№ ордера"), QStringLiteral("id")},
                       {QStringLiteral("Подразделение"), QStringLiteral("jp_caption"), A::Auto, 220},
                       {QStringLiteral("Склад"), QStringLiteral("dep_caption"), A::Auto, 200},
                       {QString(), QString(), A::Auto, 24}},
                      parent) {
    stock_in = ownQuery(this, "stock_in", QString::fromUtf8(kStockIn));
    cnt_order_in = ownQuery(this, "cnt_order_in", QString::fromUtf8(kCntOrderIn));
    setList(stock_in);
    DBGridEh1->setCellButton(kContents);
    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    setDefaultButton(Button1);
    zui::on(Button1, &QPushButton::clicked, this, &TForm51::Button1Click);
    zui::on(Button3, &QPushButton::clicked, this, &TForm51::Button3Click);
    zui::on(DBGridEh1, &zui::DBGrid::rowDoubleClicked, this, &TForm51::showOrder);
    zui::on(DBGridEh1, &zui::DBGrid::cellButtonClicked, this, [this](int column) {
        if (column == kContents) showOrder();
    });
}

void TForm51::Button1Click() {
    Form54->Tag = 1;
    Form54->dep_from->open();
    Form54->dep_in->open();
    // written is reset before the run, so afterwards it holds the id of an order saved in this
    // run, and the list is reread onto it.
    Form54->written = 0;
    Form54->showModal();
    Form54->dep_from->close();
    Form54->dep_in->close();
    // Onto the new order.
    zui::reopenAt(stock_in, Form54->written);
}

void TForm51::Button3Click() {
    if (!hasRows()) return;
    deleteReceiptOrder(stock_in, cnt_order_in, QStringLiteral("Удалить заявку?"));
}

void TForm51::showOrder() {
    if (!hasRows()) return;
    // Form53 shows the current row's order when it activates; Tag is set to 1 before it.
    Form53->Tag = 1;
    Form53->showModal();
}
