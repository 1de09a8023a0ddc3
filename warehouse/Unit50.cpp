/*
 * Lists stock rows with a positive count in departments of type 0 or 1, and hands each change to
 * another screen: receipt orders go to Form51, shipments to Form80 and moves to Form56. Of these,
 * only the shipment path rereads the list afterwards in this file.
 */
#include "Unit50.h"

#include "Unit51.h"
#include "Unit56.h"
#include "Unit6.h"
#include "Unit80.h"

TForm50* Form50 = nullptr;

namespace {

// balance is the part not reserved: a count of 10 with a reserve of 3 gives 7. Rows with a count
// of 0 or below are not listed.
const char* kStock =
    "select s.*, (s.count - s.reserve) as balance, ii.marka as ii_caption, d.s_caption d_caption\n"
    "from stk_stocks.stock s, cmn_inventory_items.inventory_items ii, cmn_department.department d\n"
    "where s.id_ii = ii.id and s.id_stock =d.id and s.count>0 and (d.\"type\" =0 or d.\"type\" =1)";

}  // namespace

using A = zui::DBGrid::Align;

TForm50::TForm50(QWidget* parent)
    : zui::GridScreen({"Form50", QStringLiteral("Склад ГП (50)"), zui::Placement::CentredOnDesktop, nullptr, 1020, 420},
                      {{QStringLiteral("Продукция"), QStringLiteral("ii_caption"), A::Auto, 270},
                       {QStringLiteral("Склад"), QStringLiteral("d_caption"), A::Auto, 200},
                       {QStringLiteral("Кол-во"), QStringLiteral("count"), A::Auto, 80},
                       {QStringLiteral("Резерв"), QStringLiteral("reserve"), A::Auto, 80},
                       {QStringLiteral("Остаток"), QStringLiteral("balance"), A::Auto, 80},
                       {QStringLiteral("Себестоимость"), QStringLiteral("price")},
                       {QStringLiteral("МТР"), QStringLiteral("gds_price"), A::Auto, 80},
                       {QStringLiteral("Работа"), QStringLiteral("job_price"), A::Auto, 80}},
                      parent) {
    stock = ownQuery(this, "stock", QString::fromUtf8(kStock));
    setList(stock);
    Button1 = addButton("Button1", QStringLiteral("Приход"));
    Button3 = addButton("Button3", QStringLiteral("Расход"));
    Button2 = addButton("Button2", QStringLiteral("Перемещение"));
    setDefaultButton(Button1);
    zui::on(Button1, &QPushButton::clicked, this, &TForm50::Button1Click);
    zui::on(Button2, &QPushButton::clicked, this, &TForm50::Button2Click);
    zui::on(Button3, &QPushButton::clicked, this, &TForm50::Button3Click);
}

// Form51's order list is opened for the modal run and closed after it. Tag is set to 0 and both of
// its buttons are made visible first.
void TForm50::Button1Click() {
    Form51->Tag = 0;
    Form51->stock_in->open();
    Form51->Button1->setVisible(true);
    Form51->Button3->setVisible(true);
    Form51->showModal();
    Form51->stock_in->close();
}

// Within the finished-goods and blanks warehouses.
void TForm50::Button2Click() { Form56->moveFrom(stock, {0, 1}); }

void TForm50::Button3Click() {
    Form80->Tag = 0;
    Form80->shipment->open();
    Form80->showModal();
    Form80->shipment->close();
    // A shipment lowers stock counts, so the list is reread afterwards, keeping the cursor row.
    zui::reopenKeepingRow(stock);
}
