/*
 * Lists the lines of DataModule6->spec_out and issues the current one to production through a
 * zwh::Issue, whose three queries are also exposed as fields. Before issuing, the line's warehouse
 * must be chosen through Form57, reached from the grid's cell button. Accepted lines and lines
 * with id_nom 7 are skipped. Closing the screen clears the list's filter and closes it.
 */
#include "Unit47.h"

#include "Unit57.h"
#include "Unit6.h"
#include "zui_msg.h"

TForm47* Form47 = nullptr;

using A = zui::DBGrid::Align;

TForm47::TForm47(QWidget* parent)
    : zui::GridScreen({"Form47", QStringLiteral("Потребность ТМЦ (47)"), zui::Placement::CentredOnDesktop, DataModule6->spec_out, 980, 420},
                      {{QStringLiteral("Марка"), QStringLiteral("marka"), A::Auto, 220},
                       {QStringLiteral("Склад отгрузки"), QStringLiteral("s_caption"), A::Auto, 180},
                       {QStringLiteral("Количество"), QStringLiteral("cnt_gds"), A::Auto, 90},
                       {QStringLiteral("Ед. изм."), QStringLiteral("msm_caption")},
                       {QStringLiteral("Дата"), QStringLiteral("d_datetime"), A::Auto, 150},
                       {QStringLiteral("Заявка"), QStringLiteral("id_app_doc")},
                       {QStringLiteral("Стр. спец."), QStringLiteral("id_app_spec")},
                       {QStringLiteral("Отпущено"), QStringLiteral("yesno")}},
                      parent),
      issue_(this, DataModule6->ADO_DB) {
    tp_operation = issue_.tp_operation;
    ral_stk = issue_.ral_stk;
    ral_price = issue_.ral_price;
    // Column 1 is "Склад отгрузки"; its button picks the warehouse.
    DBGridEh1->setCellButton(1);
    Button1 = addButton("Button1", QStringLiteral("Отгрузить"));
    setDefaultButton(Button1);
    zui::on(Button1, &QPushButton::clicked, this, &TForm47::Button1Click);
    zui::on(DBGridEh1, &zui::DBGrid::rowDoubleClicked, this, &TForm47::Button1Click);
    zui::on(DBGridEh1, &zui::DBGrid::cellButtonClicked, this, [this](int) { DBGridEh1CellButtonClick(); });
}

void TForm47::DBGridEh1CellButtonClick() {
    zdb::Query* so = DataModule6->spec_out;
    if (so->isEmpty() || so->fieldByName(QStringLiteral("accept")).asBoolean()) return;
    // Form57 lists the warehouses for this line's item, so its query is opened with ii_id and
    // closed again after the modal screen.
    Form57->stk_id->setParam(QStringLiteral("id_ii"), so->fieldByName(QStringLiteral("ii_id")).asInteger());
    Form57->stk_id->open();
    // Each line starts with the box empty: "Выбрать" then takes the first warehouse.
    Form57->LCB_stk_id->setKeyValue(QVariant());
    Form57->showModal();
    Form57->stk_id->close();
}

void TForm47::Button1Click() {
    zdb::Query* so = DataModule6->spec_out;
    if (so->isEmpty()) return;
    // A paint line goes out with its material line.
    if (so->fieldByName(QStringLiteral("id_nom")).asInteger() == 7 || so->fieldByName(QStringLiteral("accept")).asBoolean()) return;
    // A line without a warehouse stops here, before issue() is called.
    if (so->fieldByName(QStringLiteral("id_stock_out")).asInteger() == 0) {
        zui::msg::error(QStringLiteral("Необходимо указать склад отгрузки ТМЦ!"));
        return;
    }
    const zwh::Issue::Result r = issue_.issue(so->fieldByName(QStringLiteral("id")).asInteger());
    using R = zwh::Issue::Result;
    // Reread in any case: another workstation may have issued or changed the line.
    if (r == R::Issued || r == R::NothingToDo) zui::reopenKeepingRow(so);
    switch (r) {
    case R::NoWarehouse: zui::msg::error(QStringLiteral("Необходимо указать склад отгрузки ТМЦ!")); break;
    case R::NoPaintWarehouse: zui::msg::error(QStringLiteral("Необходимо указать склад отгрузки для краски!")); break;
    case R::NoOperations: zui::msg::error(QStringLiteral("Нет опреаций!")); break;
    default: break;
    }
}

void TForm47::FormClose() {
    // The list is shared through DataModule6, so its filter is dropped and it is closed, not left
    // filtered for the next screen that opens it.
    DataModule6->spec_out->setFiltered(false);
    DataModule6->spec_out->close();
}
