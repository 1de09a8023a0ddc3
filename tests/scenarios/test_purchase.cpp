// The purchase path: a line short of a bought material makes a purchase
// request at the reserve; the buyer gives it a counterparty, a price and the
// stage "Закупка"; the storekeeper fills a receipt order from it and accepts
// it at a weighted-average price; the reserve then succeeds.
#include "scenario_fixture.h"

#include "Unit1.h"
#include "Unit34.h"
#include "Unit36.h"
#include "Unit37.h"
#include "Unit38.h"
#include "Unit39.h"
#include "Unit60.h"
#include "Unit61.h"
#include "Unit62.h"
#include "Unit65.h"
#include "Unit66.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace zui::testing;

TEST_F(Scenario, PurchasePathFromAShortLineToItsReserve) {
    // 1000 feet (item 42, unpainted) need 1000 x 0.2 = 200 of tube 20х20 (item 13);
    // row 4 of warehouse 9 holds 150 at 64: 50 short.
    const int doc = newRequest(3);
    const int line = newLine(doc, 42, 0, "1000", "35");
    invariants("the request");

    // 1. The reserve makes the purchase request of the 50 and reserves nothing.
    reserve(line);
    EXPECT_EQ(messages.texts(), QStringList{"Создана заявка на закупку МТР"});
    EXPECT_EQ(effects(line), "issue - | line 0 | buy 13x50 | blanks - | reserve 12:38 13:1.6 14:1.6");
    const int request = scalar(QString("select id from stk_purchase.purchase_doc where id_app_spec = %1").arg(line)).toInt();
    const int wanted = scalar(QString("select id from stk_purchase.purchase_spec where id_purchase_doc = %1").arg(request)).toInt();
    ASSERT_GT(wanted, 3);
    EXPECT_EQ(stock("4"), "4:150/0");
    invariants("the reserve that buys");

    // 2. The buyer: "Трубный двор" (7) as the counterparty, 70 a unit, then the stage "Закупка".
    Form60->purchase_doc->open();
    modals.on("Form60", [&](zui::TForm&) {
        ASSERT_TRUE(Form60->purchase_doc->locate("id", request));
        modals.on("Form61", [this](zui::TForm&) {
            modals.on("Form34", [](zui::TForm&) {
                ASSERT_TRUE(DataModule6->jur_person->locate("id", 7));
                click(Form34->Button2);
            });
            click(Form61->Button3);
            click(Form61->Button1);
        });
        click(Form60->Button2);
        modals.on("Form62", [&](zui::TForm&) {
            ASSERT_TRUE(Form62->purchase_spec->locate("id", wanted));
            modals.on("Form66", [](zui::TForm&) {
                typeText(Form66->Edit1, "70");
                click(Form66->Button1);
            });
            clickCellButton(Form62->DBGridEh1, Form62->purchase_spec->currentRow(), 3);
            doubleClickRow(Form62->DBGridEh1, Form62->purchase_spec->currentRow());
            EXPECT_EQ(Form62->purchase_spec->fieldByName("s_state").asString(), "Закупка");
        });
        doubleClickRow(Form60->DBGridEh1, Form60->purchase_doc->currentRow());
    });
    menuItem("Снабжение", "Закупка")->trigger();
    Form60->purchase_doc->close();
    EXPECT_EQ(text(QString("select d.id_jur_person || ' ' || s.id_gds || ' x' || s.cnt::float8 || ' @' || s.gds_price::float8 || ' state ' || "
                           "s.state from stk_purchase.purchase_doc d join stk_purchase.purchase_spec s on s.id_purchase_doc = d.id "
                           "where s.id = %1").arg(wanted)),
              "7 13 x50 @70 state 1");
    invariants("the purchase request");

    // 3. and 4. A receipt order from "Трубный двор" into warehouse 9, filled from the
    // purchase line, and its line accepted: row 4 holds 150 + 50 = 200 at
    // (150 x 64 + 50 x 70) / 200 = 13100 / 200 = 65.5.
    int order = 0;
    modals.on("Form36", [&](zui::TForm&) {
        modals.on("Form37", [&](zui::TForm&) {
            modals.on("Form39", [](zui::TForm&) {
                chooseLookup(Form39->LCB_jur_person, 7);
                chooseLookup(Form39->LCB_department, 9);
                typeText(Form39->Edit2, "5521");
                click(Form39->Button1);
            });
            click(Form37->Button1);
            order = int(DataModule6->stock_in->fieldByName("id").asInteger());
            modals.on("Form38", [&](zui::TForm&) {
                modals.on("Form65", [&](zui::TForm&) {
                    ASSERT_TRUE(Form65->purchase_spec->locate("id", wanted));
                    clickRow(Form65->DBGridEh1, Form65->purchase_spec->currentRow());
                    click(Form65->Button1);
                });
                click(Form38->Button2);
                ASSERT_EQ(Form38->spec_in->recordCount(), 1);
                EXPECT_EQ(text(QString("select id_gds || ' x' || cnt_gds::float8 || ' @' || price::float8 || ' ' || accept "
                                       "from stk_stocks.spec_in where id_stock_in = %1").arg(order)),
                          "13 x50 @70 false");
                invariants("the receipt order filled");
                doubleClickRow(Form38->DBGridEh1, Form38->spec_in->currentRow());
            });
            doubleClickRow(Form37->DBGridEh1, DataModule6->stock_in->currentRow());
        });
        click(Form36->Button1);
    });
    menuItem("Склады", "Склад сырья и заготовок")->trigger();
    ASSERT_GT(order, 7);
    EXPECT_EQ(text(QString("select id_jur_pers || ' ' || id_department || ' ' || id_accomp_doc from stk_stocks.stock_in where id = %1").arg(order)),
              "7 9 5521");
    EXPECT_EQ(text(QString("select accept from stk_stocks.spec_in where id_stock_in = %1").arg(order)), "true");
    EXPECT_EQ(text("select string_agg(id || ':' || count::float8 || '/' || reserve::float8 || '@' || price::float8, ' ') "
                   "from stk_stocks.stock where id_ii = 13"),
              "4:200/0@65.5");
    invariants("the acceptance");

    // 5. The reserve again: all 200 of row 4, the line at stage 1.
    messages.clear();
    reserve(line);
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(effects(line), "issue 13x200 | line 1R | buy 13x50 | blanks - | reserve 4:200 12:38 13:1.6 14:1.6");
    EXPECT_EQ(stock("4"), "4:200/200");
    invariants("the reserve that succeeds");
}
