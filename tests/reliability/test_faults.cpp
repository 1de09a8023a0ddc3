// Every user action that writes more than one statement, failing at each of
// its writes in turn: nothing of it stays, and the screen shows the
// database's text. Add a new action as one row of the table.
#include "Unit1.h"
#include "Unit11.h"
#include "Unit3.h"
#include "Unit36.h"
#include "Unit37.h"
#include "Unit38.h"
#include "Unit41.h"
#include "Unit42.h"
#include "Unit44.h"
#include "Unit45.h"
#include "Unit46.h"
#include "Unit47.h"
#include "Unit48.h"
#include "Unit50.h"
#include "Unit51.h"
#include "Unit53.h"
#include "Unit5.h"
#include "Unit55.h"
#include "Unit56.h"
#include "Unit57.h"
#include "Unit59.h"
#include "Unit60.h"
#include "Unit62.h"
#include "Unit63.h"
#include "Unit65.h"
#include "Unit80.h"
#include "Unit81.h"
#include "Unit83.h"
#include "fault_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace zui::testing;

namespace {

using Script = std::function<void(zui::TForm&)>;
using Drive = std::function<void(FaultTest&)>;
using Setup = std::function<void(FaultTest&)>;

// Returns a setup that runs the given statements as one text through the fixture's database. The
// lambda keeps only the pointer, so the argument must live as long as the action does, as the
// string literals of the table below do.
Setup sqlSetup(const char* statements) {
    return [statements](FaultTest& t) { t.db().execute(QString::fromUtf8(statements)); };
}

// ---- planning ----------------------------------------------------------------

// A double click on the line in the production requests.
Drive reserve55(int line) {
    // The Form55 handler is registered before the screen opens. Then its rows are opened, the
    // screen is shown modally, and the rows are closed again. The drive runs once for counting and
    // once per write, so each run has to leave the dataset closed as it found it.
    return [line](FaultTest& t) {
        t.modals.on("Form55", [&t, line](zui::TForm&) {
            // ASSERT_TRUE here returns from this handler only: if line 'line' is missing, the
            // gesture is never pressed.
            ASSERT_TRUE(Form55->app_spec->locate("id", line));
            // Only the double click goes through press, so opening the screen and locating the row
            // are not counted as part of the action and are never made to fail.
            t.press([] { doubleClickRow(Form55->DBGridEh1, Form55->app_spec->currentRow()); });
        });
        Form55->app_spec->open();
        Form55->showModal();
        Form55->app_spec->close();
    };
}

// "Резерв" in the reserve per product, opened from current production.
Drive reserve48(int product, int line) {
    // Both handlers are set up front. The product's double click in Form46 is plain navigation
    // that brings up Form48, and Form48's Button1 is the one step run through press.
    return [product, line](FaultTest& t) {
        t.modals.on("Form46", [product](zui::TForm&) {
            ASSERT_TRUE(Form46->app_spec->locate("id_ii", product));
            doubleClickRow(Form46->DBGridEh1, Form46->app_spec->currentRow());
        });
        t.modals.on("Form48", [&t, line](zui::TForm&) {
            ASSERT_TRUE(DataModule6->app_spec->locate("id", line));
            t.press([] { click(Form48->Button1); });
        });
        Form46->app_spec->open();
        Form46->showModal();
        Form46->app_spec->close();
    };
}

// Follows the same path as reserve55, but the screen comes up through showFromBoard with no open
// or close around it. The pressed step is Button1 instead of a double click.
Drive clearing(int line) {
    return [line](FaultTest& t) {
        t.modals.on("Form55", [&t, line](zui::TForm&) {
            ASSERT_TRUE(Form55->app_spec->locate("id", line));
            t.press([] { click(Form55->Button1); });
        });
        Form55->showFromBoard();
    };
}

// "Маркетинг" → "Заявки", the request current.
void inRequests(FaultTest& t, int doc, Script script) {
    // The request 'doc' is made current in DataModule6->app_doc before the script runs, so every
    // script acts on it. The screen itself is reached through the menu item, as the user reaches
    // it.
    t.modals.on("Form41", [doc, script](zui::TForm& f) {
        ASSERT_TRUE(DataModule6->app_doc->locate("id", doc));
        script(f);
    });
    menuItem("Маркетинг", "Заявки")->trigger();
}

// Goes one level deeper. Inside the requests screen, the Form42 handler is set before the double
// click on the current request opens its lines, and the script receives that lines screen.
void inRequestLines(FaultTest& t, int doc, Script script) {
    inRequests(t, doc, [&t, script](zui::TForm&) {
        t.modals.on("Form42", script);
        doubleClickRow(Form41->DBGridEh1, DataModule6->app_doc->currentRow());
    });
}

// ---- supply ------------------------------------------------------------------

void inPurchaseLines(FaultTest& t, int doc, Script script) {
    // purchase_doc is opened before Form60 shows, so request 'doc' can be located in it, and it is
    // closed after the modal returns.
    Form60->purchase_doc->open();
    t.modals.on("Form60", [&t, doc, script](zui::TForm&) {
        ASSERT_TRUE(Form60->purchase_doc->locate("id", doc));
        t.modals.on("Form62", script);
        doubleClickRow(Form60->DBGridEh1, Form60->purchase_doc->currentRow());
    });
    Form60->showModal();
    Form60->purchase_doc->close();
}

// ---- warehouse ---------------------------------------------------------------

void inStock(FaultTest& t, Script script) {
    // The warehouse stock dataset is open only while the stock screen is shown.
    DataModule6->stock->open();
    t.modals.on("Form36", script);
    Form36->showModal();
    DataModule6->stock->close();
}

// Form36's Button1 opens the orders screen. The handler positions DataModule6->stock_in on 'order'
// before handing the screen to the script.
void inOrders(FaultTest& t, int order, Script script) {
    inStock(t, [&t, order, script](zui::TForm&) {
        t.modals.on("Form37", [order, script](zui::TForm& f) {
            ASSERT_TRUE(DataModule6->stock_in->locate("id", order));
            script(f);
        });
        click(Form36->Button1);
    });
}

// The stock screen is never shown here: Button3Click is called directly on Form36 to bring up the
// issue lines of Form47.
void inIssueLines(FaultTest& t, int issueLine, Script script) {
    t.modals.on("Form47", [issueLine, script](zui::TForm& f) {
        ASSERT_TRUE(DataModule6->spec_out->locate("id", issueLine));
        script(f);
    });
    Form36->Button3Click();
}

// ---- shop floor --------------------------------------------------------------

// A new record of brackets of line 100 by Иванов on 9.02.2026, shift 1;
// 'then' runs in the entry screen.
void newRecord(FaultTest& t, const QString& quantity, const std::function<void()>& then) {
    // The handlers are registered in the order the screens appear. Form45 picks the day and starts
    // a new record with Button1, then Form11 fills that record.
    t.modals.on("Form45", [](zui::TForm&) {
        pickDate(Form45->DateT, QDate(2026, 2, 9));
        click(Form45->Button1);
    });
    t.modals.on("Form11", [&t, quantity, then](zui::TForm&) {
        chooseLookup(Form11->LCB_id_doc, 41);
        chooseLookup(Form11->LCB_id_doc_item, 100);
        // The worker picker's handler is set before Button3 opens it; the handler finds the
        // surname and confirms with Button2.
        t.modals.on("Form5", [](zui::TForm&) {
            typeText(Form5->Edit1, "Иванов");
            click(Form5->Button2);
        });
        click(Form11->Button3);
        Form11->Edit3->setText(quantity);
        Form11->Edit6->setText("8");
        Form11->Edit4->setText("0");
        // 'then' runs last, with every box filled, and decides whether the save is pressed through
        // press or is only setup.
        then();
    });
    Form45->showModal();
}

// Must run while Form11 is shown. Button7 brings up the worker picker, and the chosen person is
// added to the record's brigade.
void addToBrigade(FaultTest& t, const QString& surname) {
    t.modals.on("Form5", [surname](zui::TForm&) {
        typeText(Form5->Edit1, surname);
        click(Form5->Button2);
    });
    click(Form11->Button7);
}

// ---- finished goods --------------------------------------------------------------

// The finished-goods stock as the menu opens it.
void inFinishedStock(FaultTest& t, const std::function<void()>& act) {
    // The finished-goods stock is open while Form50 is shown, and 'act' runs inside that screen,
    // where the screens below are reached by its buttons.
    t.modals.on("Form50", [act](zui::TForm&) { act(); });
    Form50->stock->open();
    Form50->showModal();
    Form50->stock->close();
}

// The contents of a finished-goods order, through "Приход" and a double click.
void inFinishedOrder(FaultTest& t, int order, const Script& script) {
    // Form50's Button1 opens the orders. The order is located, Form53's handler is set, and a
    // double click opens the order's contents for the script.
    inFinishedStock(t, [&t, order, script] {
        t.modals.on("Form51", [&t, order, script](zui::TForm&) {
            ASSERT_TRUE(Form51->stock_in->locate("id", order));
            t.modals.on("Form53", script);
            doubleClickRow(Form51->DBGridEh1, Form51->stock_in->currentRow());
        });
        click(Form50->Button1);
    });
}

// The shipments through "Расход".
void inShipments(FaultTest& t, const Script& script) {
    // Button3 of Form50 opens the shipments screen Form80, which is handed to the script as it is.
    inFinishedStock(t, [&t, script] {
        t.modals.on("Form80", script);
        click(Form50->Button3);
    });
}

}  // namespace

// An empty subclass whose only purpose is to give TEST_F a fixture name of its own.
class Faults : public FaultTest {};

TEST_F(Faults, EachWriteOfAnActionFailingLeavesNothingAndShowsTheDatabaseText) {
    // Line 100 recorded once, as the setup of the actions that change or divide a record.
    const auto recorded = [](FaultTest& t) {
        // The record is saved with a plain click, not through press. Its writes belong to the
        // setup, so only the later change is counted and failed.
        t.issuedLine();
        newRecord(t, "4", [] { click(Form11->Button1); });
    };
    // Each row holds the name, the setup, the drive and the answers to the questions the gesture
    // raises, in that order; {true} answers a single confirmation with yes.
    const std::vector<Action> actions = {
        // planning
        {"reserve with enough stock (production requests)", {}, reserve55(1)},
        {"reserve making a request for blanks", {}, reserve55(3)},
        {"reserve buying the paint after the question", {}, reserve55(4), {true}},
        {"reserve buying material and paint (reserve per product)", {}, reserve48(43, 5)},
        {"reserve spread over two warehouses", sqlSetup("update stk_stocks.stock set count=100 where id=1; "
                                                        "insert into stk_stocks.stock (id, id_stock, id_ii, count, reserve, price) "
                                                        "values (20, 10, 10, 36, 0, 78.5)"),
         reserve48(41, 1)},
        {"clearing the works of a half-made line", {}, clearing(7)},
        {"deleting a request with its lines",
         [](FaultTest&) {},
         [](FaultTest& t) { inRequests(t, 1, [&t](zui::TForm&) { t.press([] { click(Form41->Button3); }); }); },
         {true}},
        {"deleting a request line",
         {},
         [](FaultTest& t) {
             inRequestLines(t, 1, [&t](zui::TForm&) {
                 ASSERT_TRUE(Form42->app_spec->locate("id", 1));
                 t.press([] { click(Form42->Button3); });
             });
         },
         {true}},
        {"a new request line",
         {},
         [](FaultTest& t) {
             // Form42's Button1 opens the new-line editor Form44. Inside it, Button5 opens the
             // item picker, which is set to choose item 44; then paint 22, count 5 and price 700
             // are filled before the save is pressed.
             inRequestLines(t, 1, [&t](zui::TForm&) {
                 t.modals.on("Form44", [&t](zui::TForm&) {
                     t.modals.on("Form3", [](zui::TForm&) {
                         ASSERT_TRUE(DataModule6->inventory_items->locate("id", 44));
                         click(Form3->Button2);
                     });
                     click(Form44->Button5);
                     chooseLookup(Form44->LCB_ral, 22);
                     typeText(Form44->Edit3, "5");
                     typeText(Form44->Edit1, "700");
                     t.press([] { click(Form44->Button1); });
                 });
                 click(Form42->Button1);
             });
         }},
        // supply
        {"a purchase request from the needs",
         sqlSetup("update cmn_inventory_items.inventory_items set massa = 1 where id = 42;"
                  "insert into mnf_app.app_spec (id_app_doc, id_ii, cnt, id_gds) values (1, 42, 900, 10), (1, 42, 50, 13)"),
         [](FaultTest& t) {
             // person_id is set before the needs are opened, and the needs dataset stays open only
             // for the time of the modal.
             Form59->person_id = 4;
             Form59->gds_needed->open();
             // Form62 gets an empty handler through always, so no step is taken in it whenever the
             // gesture brings it up.
             t.modals.always("Form62", [](zui::TForm&) {});
             t.modals.on("Form59", [&t](zui::TForm&) {
                 // The needs for goods 10 and 13, made by the setup's two request lines, are both
                 // selected, the second with Ctrl held, so the request is built from two rows.
                 ASSERT_TRUE(Form59->gds_needed->locate("id_gds", 10));
                 clickRow(Form59->DBGridEh1, Form59->gds_needed->currentRow());
                 ASSERT_TRUE(Form59->gds_needed->locate("id_gds", 13));
                 clickRow(Form59->DBGridEh1, Form59->gds_needed->currentRow(), Qt::ControlModifier);
                 t.press([] { click(Form59->Button1); });
             });
             Form59->showModal();
             Form59->gds_needed->close();
         }},
        {"a new purchase line",
         {},
         [](FaultTest& t) {
             // Purchase document 4 gets a new line: item 11 through the picker, count 25 and price
             // 12.5. The save is the pressed step.
             inPurchaseLines(t, 4, [&t](zui::TForm&) {
                 t.modals.on("Form63", [&t](zui::TForm&) {
                     t.modals.on("Form3", [](zui::TForm&) {
                         ASSERT_TRUE(DataModule6->inventory_items->locate("id", 11));
                         click(Form3->Button2);
                     });
                     click(Form63->Button5);
                     typeText(Form63->Edit3, "25");
                     typeText(Form63->Edit1, "12.5");
                     t.press([] { click(Form63->Button1); });
                 });
                 click(Form62->Button1);
             });
         }},
        {"purchase lines taken into a receipt order",
         {},
         [](FaultTest& t) {
             // Form38 is prepared by hand before showModal: the selected order, the spec_in
             // parameter and the open dataset all point at order 4.
             inOrders(t, 4, [&t](zui::TForm&) {
                 Form38->id_stock_in_sel = 4;
                 Form38->spec_in->setParam("id_stock_in", 4);
                 Form38->spec_in->open();
                 t.modals.on("Form38", [&t](zui::TForm&) {
                     t.modals.on("Form65", [&t](zui::TForm&) {
                         ASSERT_TRUE(Form65->purchase_spec->locate("id", 1));
                         clickRow(Form65->DBGridEh1, Form65->purchase_spec->currentRow());
                         ASSERT_TRUE(Form65->purchase_spec->locate("id", 5));
                         clickRow(Form65->DBGridEh1, Form65->purchase_spec->currentRow(), Qt::ControlModifier);
                         t.press([] { click(Form65->Button1); });
                     });
                     click(Form38->Button2);
                 });
                 Form38->showModal();
                 Form38->spec_in->close();
             });
         }},
        // warehouse
        {"deleting a receipt order with its lines", sqlSetup("update stk_stocks.spec_in set accept = false where id = 9"),
         [](FaultTest& t) { inOrders(t, 4, [&t](zui::TForm&) { t.press([] { click(Form37->Button3); }); }); },
         {true}},
        {"accepting a receipt line",
         sqlSetup("delete from stk_stocks.stock where id_ii = 13;"
                  "insert into stk_stocks.stock (id_stock, count, reserve, price, id_ii) values (9, 30, 0, 12, 13), (8, 10, 0, 12, 13);"
                  "insert into stk_stocks.spec_in (id, id_stock_in, id_gds, id_msm, cnt_gds, price) values (100, 4, 13, 2, 10, 20)"),
         [](FaultTest& t) {
             inOrders(t, 4, [&t](zui::TForm&) {
                 t.modals.on("Form38", [&t](zui::TForm&) {
                     ASSERT_TRUE(Form38->spec_in->locate("id", 100));
                     t.press([] { doubleClickRow(Form38->DBGridEh1, Form38->spec_in->currentRow()); });
                 });
                 doubleClickRow(Form37->DBGridEh1, DataModule6->stock_in->currentRow());
             });
         }},
        {"a first receipt of an item", sqlSetup("delete from stk_stocks.stock where id_ii = 13;"
                                                "insert into stk_stocks.spec_in (id, id_stock_in, id_gds, id_msm, cnt_gds, price) "
                                                "values (100, 4, 13, 2, 10, 20)"),
         [](FaultTest& t) {
             // Same path as the acceptance above, but the setup leaves no stock row for item 13,
             // so the acceptance finds no existing row for it.
             inOrders(t, 4, [&t](zui::TForm&) {
                 t.modals.on("Form38", [&t](zui::TForm&) {
                     ASSERT_TRUE(Form38->spec_in->locate("id", 100));
                     t.press([] { doubleClickRow(Form38->DBGridEh1, Form38->spec_in->currentRow()); });
                 });
                 doubleClickRow(Form37->DBGridEh1, DataModule6->stock_in->currentRow());
             });
         }},
        {"a move to a warehouse without a row",
         sqlSetup("delete from stk_stocks.stock where id_ii = 13;"
                  "insert into stk_stocks.stock (id_stock, count, reserve, price, id_ii) values (9, 30, 10, 12, 13)"),
         [](FaultTest& t) {
             // The stock row is found by the pair item 13, warehouse 9, given as a list in the
             // order of the ';'-separated fields.
             inStock(t, [&t](zui::TForm&) {
                 ASSERT_TRUE(DataModule6->stock->locate("id_ii;id_stock", QVariantList{13, 9}));
                 t.modals.on("Form56", [&t](zui::TForm&) {
                     // After the setup, warehouse 8 has no row for item 13. Edit4 is cleared
                     // before typing so that it holds 5 alone.
                     chooseLookup(Form56->LCB_stk_to, 8);
                     Form56->Edit4->clear();
                     typeText(Form56->Edit4, "5");
                     t.press([] { click(Form56->Button1); });
                 });
                 click(Form36->Button2);
             });
         }},
        {"choosing a warehouse that takes the reserve from another row",
         {},
         [](FaultTest& t) {
             inIssueLines(t, 1, [&t](zui::TForm&) {
                 t.modals.on("Form57", [&t](zui::TForm&) {
                     chooseLookup(Form57->LCB_stk_id, 9);
                     t.press([] { click(Form57->Button1); });
                     // If the pressed save leaves Form57 on screen, as a failed write may, Button2
                     // is clicked outside press to leave it.
                     if (Form57->isVisible()) click(Form57->Button2);
                 });
                 clickCellButton(Form47->DBGridEh1, DataModule6->spec_out->currentRow(), 1);
             });
         }},
        {"issuing a request line", sqlSetup("update stk_stocks.spec_out set id_stock_out = 10 where id in (1, 2)"),
         [](FaultTest& t) {
             inIssueLines(t, 1, [&t](zui::TForm&) {
                 t.press([] { doubleClickRow(Form47->DBGridEh1, DataModule6->spec_out->currentRow()); });
             });
         }},
        // finished goods
        {"taking two produced lines into an empty order", sqlSetup("update mnf_app.app_spec set accept_stock = 1 where id in (8, 31)"),
         [](FaultTest& t) { inFinishedOrder(t, 7, [&t](zui::TForm&) { t.press([] { click(Form53->Button3); }); }); }},
        {"shipping more of a line taken in",
         {},
         [](FaultTest& t) {
             inShipments(t, [&t](zui::TForm&) {
                 ASSERT_TRUE(Form80->shipment->locate("id", 1));
                 t.modals.on("Form81", [&t](zui::TForm&) {
                     t.modals.on("Form83", [&t](zui::TForm&) {
                         chooseLookup(Form83->LCB_app_spec, 30);
                         Form83->Edit3->clear();
                         typeText(Form83->Edit3, "5");
                         t.press([] { click(Form83->Button1); });
                         // As with Form57, a screen still shown after a failed save is left
                         // through Button2, outside press.
                         if (Form83->isVisible()) click(Form83->Button2);
                     });
                     click(Form81->Button1);
                 });
                 doubleClickRow(Form80->DBGridEh1, Form80->shipment->currentRow());
             });
         }},
        {"deleting a shipment, its quantities back in stock",
         {},
         [](FaultTest& t) {
             // Shipment 1 is current when Button3 is pressed; the row's {true} answers the
             // confirmation.
             inShipments(t, [&t](zui::TForm&) {
                 ASSERT_TRUE(Form80->shipment->locate("id", 1));
                 t.press([] { click(Form80->Button3); });
             });
         },
         {true}},
        // shop floor
        {"a new shift record", [](FaultTest& t) { t.issuedLine(); },
         [](FaultTest& t) { newRecord(t, "4", [&t] { t.press([] { click(Form11->Button1); }); }); }},
        {"a change of a shift record to another worker and day", recorded,
         [](FaultTest& t) {
             // The record written by 'recorded' is found in DataModule6->Smena1 on 9.02.2026 and
             // opened for change with Button2.
             t.modals.on("Form45", [](zui::TForm&) {
                 pickDate(Form45->DateT, QDate(2026, 2, 9));
                 ASSERT_TRUE(DataModule6->Smena1->locate("id_doc_item", 100));
                 click(Form45->Button2);
             });
             // In the change, the worker becomes Смирнов, the day 11.02.2026 and the hours 6. Only
             // Button1 is pressed.
             t.modals.on("Form11", [&t](zui::TForm&) {
                 t.modals.on("Form5", [](zui::TForm&) {
                     typeText(Form5->Edit1, "Смирнов");
                     click(Form5->Button2);
                 });
                 click(Form11->Button3);
                 pickDate(Form11->DTimeP, QDate(2026, 2, 11));
                 Form11->Edit6->setText("6");
                 t.press([] { click(Form11->Button1); });
             });
             Form45->showModal();
         }},
        {"dividing a record between its brigade", [](FaultTest& t) { t.issuedLine(); },
         [](FaultTest& t) {
             // The record and its brigade are written before; the division is the action.
             newRecord(t, "1", [&t] {
                 click(Form11->Button1);
                 addToBrigade(t, "Смирнов");
                 t.press([] { click(Form11->Button9); });
             });
         }},
        // the menu window
        {"emptying the database", {},
         [](FaultTest& t) { t.press([] { menuItem("База", "Очистить базу")->trigger(); }); }, {true}},
    };
    // Each row goes through check, which runs the drive once to count the writes and again for
    // each of them. A drive must therefore be repeatable, which is why the drives above close the
    // datasets they open.
    for (const Action& a : actions) check(a);
}
