// The finished-goods warehouse through its screens: the take-in of produced
// request lines into an order, all of them or none, with the product's unit
// costs weighted over its whole stock; shipments to the customer of a
// request; moves. After every case the stock rules hold over the whole stock
// table, and no request line has shipped more than it took in.
#include "Unit50.h"
#include "Unit51.h"
#include "Unit53.h"
#include "Unit54.h"
#include "Unit56.h"
#include "Unit80.h"
#include "Unit81.h"
#include "Unit82.h"
#include "Unit83.h"
#include "stock_fixture.h"
#include "supply.h"
#include "warehouse.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace zui::testing;

// Product ids. The take-in cases give each of them colour id 20, except kFoot, which gets 0.
constexpr int kBracket = 41;  // painted (RAL 9016 on the lines below)
constexpr int kFoot = 42;     // unpainted
constexpr int kShelf = 44;
constexpr int kFence = 43;

// Demo: lines 8 (shelf blanks, 10, work 75) and 31 (2 fences, work 174) wait
// to be taken in; line 30 (40 shelves) was taken in by order 6 and 25 of it
// went out with shipment 1 from warehouse 7, whose row 18 holds the other 15.
constexpr int kShipment = 1;
// A request line id, not a quantity: it is the line ship() chooses and the id shelves() prints
// first on each shipment line.
constexpr int kShipped = 30;
constexpr int kShelfRow = 18;

// The exact error shown when the save finds the order already filled by another session.
const QString kFilledElsewhere = QStringLiteral("Ордер уже заполнен на другом рабочем месте. Ничего не принято.");

class FinishedGoods : public StockTest {
protected:
    void TearDown() override {
        // For each request line, the sum shipped over every shipment must not exceed the sum of
        // its accepted order lines. Offending lines are joined into one string such as "30:
        // shipped 41", so an empty string means none.
        EXPECT_EQ(text("select coalesce(string_agg(x.id_app_spec || ': shipped ' || x.s, ', '), '') from "
                       "(select id_app_spec, sum(cnt) as s from stk_stocks.shipment_spec group by id_app_spec) x "
                       "where x.s > (select coalesce(sum(si.cnt_gds), 0) from stk_stocks.spec_in si "
                       "where si.id_app_spec = x.id_app_spec and si.accept)"),
                  "");
        StockTest::TearDown();
    }

    // A produced line of request 4 (stage 3, not taken in) with shift records worth 'work'.
    void produced(int id, int product, const QString& done, const QString& work, const QString& gds, int ral) {
        // %3 appears twice, so QString::arg puts 'done' into both cnt and done. The line is
        // accepted, at stage 3 of request 4, with gds_price holding the materials cost.
        sql(QString("insert into mnf_app.app_spec (id, id_app_doc, id_ii, cnt, done, id_ral, id_gds, state, accept, gds_price) "
                    "values (%1, 4, %2, %3, %3, %4, 11, 3, true, %5)")
                .arg(id).arg(product).arg(done).arg(ral).arg(gds));
        // One shift record with quantity 1 and price 'work' carries the line's whole work cost. It
        // starts as 'no', and a successful take-in turns it to 'ok'.
        sql(QString("insert into accounts_dep.smena (w_id, i_id, kol_vo, cena, data, ok, id_doc, id_doc_item) "
                    "values (11, %1, 1, %2, current_date, 'no', 4, %3)").arg(product).arg(work).arg(id));
    }
    // The product's rows, "warehouse:count:cost:work:materials" by warehouse.
    QString stockOf(int product) {
        // The float8 casts make the numbers print in shortest form, such as 92.5. coalesce gives
        // an empty string for a product with no rows.
        return text(QString("select coalesce(string_agg(id_stock || ':' || count::float8 || ':' || price::float8 || ':' || "
                            "job_price::float8 || ':' || gds_price::float8, ' ' order by id_stock), '') "
                            "from stk_stocks.stock where id_ii = %1").arg(product));
    }
    // Replaces the product's rows with "(warehouse, count, cost, work, materials), ...".
    void setStock(int product, const QString& rows) {
        sql(QString("delete from stk_stocks.stock where id_ii = %1").arg(product));
        // 'rows' is pasted into a VALUES list, so it must be literal tuples such as "(7, 30, 90,
        // 40, 50)". An empty string leaves the product with no stock at all.
        if (!rows.isEmpty())
            sql(QString("insert into stk_stocks.stock (id_stock, count, price, job_price, gds_price, id_ii) "
                        "select w, c, p, j, g, %1 from (values %2) v(w, c, p, j, g)").arg(product).arg(rows));
    }
    QString costPrice(int product) {
        return text(QString("select cost_price::float8 from cmn_inventory_items.inventory_items where id = %1").arg(product));
    }
    // The line's mark and work cost, "accept_stock:job_price".
    QString markOf(int line) {
        // As the cases below show, accept_stock reads 0 when unmarked, 1 when marked on the screen
        // and 2 once taken in. job_price is the work cost stored with the mark.
        return text(QString("select accept_stock || ':' || job_price::float8 from mnf_app.app_spec where id = %1").arg(line));
    }
    qlonglong emptyOrder(int warehouse) {
        // Creates an order into 'warehouse' with no lines yet, which Form53 opens as the list of
        // produced lines, and returns its id.
        return zdb::insertedId(db(), QString("insert into stk_stocks.stock_in (date_in, id_accomp_doc, id_jur_pers, id_department) "
                                             "values (current_date, '0', 5, %1)").arg(warehouse));
    }

    // The stock list as the menu opens it.
    void inStock(const std::function<void()>& act) {
        // The handler is registered before showModal so that it is in place when Form50 appears.
        // The stock dataset is opened before the modal and closed after it.
        modals.on("Form50", [act](zui::TForm&) { act(); });
        Form50->stock->open();
        Form50->showModal();
        Form50->stock->close();
    }
    // The orders through "Приход".
    void inOrders(const std::function<void()>& act) {
        // Nested: 'act' runs inside Form51, which is itself open inside Form50.
        inStock([&] {
            modals.on("Form51", [act](zui::TForm&) { act(); });
            click(Form50->Button1);
        });
    }
    // The contents of 'order', by a double click on its row.
    void inOrder(qlonglong order, const std::function<void(zui::TForm&)>& script) {
        inOrders([&] {
            // A failed ASSERT_TRUE leaves only this lambda, not the test.
            ASSERT_TRUE(Form51->stock_in->locate("id", order));
            modals.on("Form53", script);
            doubleClickRow(Form51->DBGridEh1, Form51->stock_in->currentRow());
        });
    }
    // "Принять" on the line.
    static void mark(int line) {
        // locate makes the line current, so Button1 acts on it. The streamed id names the line on
        // failure.
        ASSERT_TRUE(Form53->app_spec_in->locate("id", line)) << line;
        click(Form53->Button1);
        // The click must leave the current row on that line.
        EXPECT_EQ(Form53->app_spec_in->fieldByName("id").asInteger(), line);
    }

    // The shipments through "Расход".
    void inShipments(const std::function<void()>& act) {
        inStock([&] {
            modals.on("Form80", [act](zui::TForm&) { act(); });
            click(Form50->Button3);
        });
    }
    // The lines of 'shipment'.
    void inShipment(int shipment, const std::function<void()>& act) {
        inShipments([&] {
            ASSERT_TRUE(Form80->shipment->locate("id", shipment));
            modals.on("Form81", [act](zui::TForm&) { act(); });
            doubleClickRow(Form80->DBGridEh1, Form80->shipment->currentRow());
        });
    }
    // "Добавить" in the shipment's lines, the request line chosen, 'qty' typed, "Записать".
    void ship(int line, const QString& qty, const QString& message = {}) {
        // The handler captures by reference and runs during the click below, while the arguments
        // still live. "db" expects any error, and any other non-empty text expects exactly that
        // error. The editor stays open exactly when an error was expected.
        modals.on("Form83", [&](zui::TForm& f) {
            // A line of 0 leaves the request line unchosen, for the case of the missing field.
            if (line) chooseLookup(Form83->LCB_app_spec, line);
            // The field is cleared first because the editor proposes a quantity of its own, as the
            // last loop of the shipping test shows.
            Form83->Edit3->clear();
            typeText(Form83->Edit3, qty);
            if (message == "db") messages.expectError();
            else if (!message.isEmpty()) messages.expectError(message);
            click(Form83->Button1);
            EXPECT_EQ(f.isVisible(), !message.isEmpty());
        });
        click(Form81->Button1);
    }
    // The row of the shelves in warehouse 7 and the shipment's lines, "row count:reserve | line qty@price ...".
    QString shelves() {
        // Example after shipping 4 more: "11:0 | 30 25@310 30 4@310". That is row 18 at count 11
        // and reserve 0, then each line as request line, quantity and unit price.
        return text(QString("select (select count::float8 || ':' || reserve::float8 from stk_stocks.stock where id = %1) || ' |' || "
                            "coalesce((select string_agg(' ' || id_app_spec || ' ' || cnt::float8 || '@' || price::float8, '' order by id) "
                            "from stk_stocks.shipment_spec where id_shipment = %2), '')").arg(kShelfRow).arg(kShipment));
    }
};

// ---- take-in ----------------------------------------------------------------------

TEST_F(FinishedGoods, TakingInGivesTheProductItsWeightedCosts) {
    struct Line {
        int id;
        QString done, work, gds;
    };
    // The first case traced: the cost is (30 × 90 + 400 + 600) / 40 = 92.5, the work (30 × 40 +
    // 400) / 40 = 40 and the materials (30 × 50 + 600) / 40 = 52.5. Each is divided by the
    // product's whole quantity across all warehouses.
    struct Case {
        const char* what;
        int product;
        QString before;  // (warehouse, count, cost, work, materials)
        std::vector<Line> lines;
        QString after;
        QString cost;     // the product's cost price afterwards
        // Empty when the save must succeed; otherwise the exact error, with nothing taken in.
        QString message;
    } cases[] = {
        {"10 at 1000 (work 400, materials 600) onto 30 at 90/40/50", kBracket, "(7, 30, 90, 40, 50)", {{40, "10", "400", "600"}},
         "7:40:92.5:40:52.5", "92.5", {}},
        {"the first receipt", kBracket, "", {{40, "4", "100", "300"}}, "7:4:100:25:75", "100", {}},
        {"an unpainted product", kFoot, "(7, 30, 90, 40, 50)", {{40, "10", "400", "600"}}, "7:40:92.5:40:52.5", "92.5", {}},
        {"a half at the fifth place goes to the even digit", kBracket, "", {{40, "32", "1", "2"}}, "7:32:0.0938:0.0312:0.0625",
         "0.0938", {}},
        {"two lines of the product in one save", kBracket, "(7, 30, 90, 40, 50)",
         {{40, "10", "400", "600"}, {41, "10", "200", "800"}}, "7:50:94:36:58", "94", {}},
        {"held in two warehouses: both rows take the new costs", kBracket, "(7, 20, 90, 40, 50), (8, 10, 90, 40, 50)",
         {{40, "10", "400", "600"}}, "7:30:92.5:40:52.5 8:10:92.5:40:52.5", "92.5", {}},
        // Written so by another program: each row counts with its own quantity.
        {"rows at different costs", kBracket, "(7, 10, 80, 30, 50), (8, 20, 95, 45, 50)", {{40, "10", "400", "600"}},
         "7:20:92.5:40:52.5 8:20:92.5:40:52.5", "92.5", {}},
        {"a new row beside the other warehouse's", kBracket, "(8, 30, 90, 40, 50)", {{40, "10", "400", "600"}},
         "7:10:92.5:40:52.5 8:30:92.5:40:52.5", "92.5", {}},
        {"a line of 0 onto stock", kBracket, "(7, 30, 90, 40, 50)", {{40, "0", "0", "0"}}, "7:30:90:40:50", "90", {}},
        {"a line of 0 and no stock", kBracket, "", {{40, "0", "0", "0"}}, "", "48",
         "Продукции «Кронштейн К-200» нет на складе, а количество в строке равно 0: себестоимость рассчитать нельзя. "
         "Ничего не принято."},
    };
    // More traces: the first receipt gives (100 + 300) / 4 = 100. 3 / 32 = 0.09375 rounds its tie
    // to the even 8 as 0.0938, and 1 / 32 = 0.03125 to the even 2 as 0.0312. Two lines give (2700
    // + 1000 + 1000) / 50 = 94, and rows at 80 and 95 give (800 + 1900 + 1000) / 40 = 92.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        setStock(c.product, c.before);
        for (const Line& l : c.lines) produced(l.id, c.product, l.done, l.work, l.gds, c.product == kFoot ? 0 : 20);
        const qlonglong order = emptyOrder(7);
        inOrder(order, [&](zui::TForm& f) {
            // An empty order shows the produced lines in DBGridEh1, not the filled order's lines
            // in DBGridEh2.
            EXPECT_TRUE(Form53->DBGridEh1->isVisible());
            EXPECT_FALSE(Form53->DBGridEh2->isVisible());
            for (const Line& l : c.lines) {
                mark(l.id);
                EXPECT_EQ(Form53->app_spec_in->fieldByName("plus").asString(), "+");
                // Marking writes mark 1 and the line's work cost to the database at once, before
                // any save.
                EXPECT_EQ(markOf(l.id), "1:" + l.work);
            }
            // The expected error is registered before the click that raises it.
            if (!c.message.isEmpty()) messages.expectError(c.message);
            click(Form53->Button3);
            // The form closes after a successful save and stays open on an error.
            EXPECT_EQ(f.isVisible(), !c.message.isEmpty());
        });
        EXPECT_EQ(stockOf(c.product), c.after);
        EXPECT_EQ(costPrice(c.product), c.cost);
        EXPECT_EQ(stockFaults(), QStringList{});
        for (const Line& l : c.lines) {
            SCOPED_TRACE(l.id);
            if (c.message.isEmpty()) {
                EXPECT_EQ(markOf(l.id), "2:" + l.work);
                // The line now points at the order that took it in.
                EXPECT_EQ(text(QString("select id_stock_in from mnf_app.app_spec where id = %1").arg(l.id)), QString::number(order));
                // The order's line: the count, the line's whole cost, unit 4, accepted.
                EXPECT_EQ(text(QString("select id_gds || ':' || cnt_gds::float8 || ':' || price::float8 || ':' || id_msm || ':' || accept "
                                       "from stk_stocks.spec_in where id_app_spec = %1").arg(l.id)),
                          QString("%1:%2:%3:4:true").arg(c.product).arg(l.done).arg(l.work.toDouble() + l.gds.toDouble()));
                // string_agg equal to exactly "ok" means the single shift record was turned to
                // 'ok'.
                EXPECT_EQ(text(QString("select string_agg(ok, ',') from accounts_dep.smena where id_doc_item = %1").arg(l.id)), "ok");
            } else {
                // On an error every line keeps mark 1 and the order gets no line: all lines are
                // taken in or none.
                EXPECT_EQ(markOf(l.id), "1:" + l.work);
                EXPECT_EQ(count(QString("stk_stocks.spec_in where id_stock_in = %1").arg(order)), 0);
            }
        }
    }
}

// The list of produced lines: "Принять" toggles a line with its work cost;
// "Принять все" marks the listed lines only, each with its work cost; the
// save takes them in with it.
TEST_F(FinishedGoods, AcceptAllThenSave) {
    const qlonglong order = emptyOrder(7);
    inOrder(order, [&](zui::TForm& f) {
        // Produced and not taken in: the demo's blanks (unpainted) and fences.
        QStringList listed;
        // The ids are collected in list order, so the check below covers order as well as content.
        for (int row = 0; row < Form53->app_spec_in->recordCount(); ++row)
            listed << Form53->app_spec_in->text(row, Form53->app_spec_in->fieldIndex("id"));
        EXPECT_EQ(listed, QStringList({"8", "31"}));
        EXPECT_EQ(Form53->app_spec_in->fieldByName("ral_s_caption").asString(), "");
        ASSERT_TRUE(Form53->app_spec_in->locate("id", 31));
        EXPECT_EQ(Form53->app_spec_in->fieldByName("ral_s_caption").asString(), "RAL 9005");
        EXPECT_EQ(Form53->app_spec_in->fieldByName("job_price_s").asString(), "174");

        mark(31);
        EXPECT_EQ(markOf(31), "1:174");
        // A second "Принять" clears both the mark and the work cost; the double click below marks
        // the line again.
        mark(31);
        EXPECT_EQ(markOf(31), "0:0");
        EXPECT_EQ(Form53->app_spec_in->fieldByName("plus").asString(), "-");
        doubleClickRow(Form53->DBGridEh1, Form53->app_spec_in->currentRow());
        EXPECT_EQ(markOf(31), "1:174");

        click(Form53->Button2);
        EXPECT_EQ(markOf(8), "1:75");
        EXPECT_EQ(markOf(31), "1:174");
        // Lines the list does not hold keep their marks: reserved, in production, taken in.
        EXPECT_EQ(text("select string_agg(id || ':' || accept_stock, ' ' order by id) from mnf_app.app_spec where id in (6, 7, 9, 30)"),
                  "6:0 7:0 9:2 30:2");
        click(Form53->Button3);
        EXPECT_FALSE(f.isVisible());
        // The list stands on the order, the stock list shows what came in.
        EXPECT_EQ(Form51->stock_in->fieldByName("id").asInteger(), order);
        EXPECT_TRUE(Form50->stock->locate("id_ii", 30));
    });
    // (420 x 20 + 75 + 3864) / 30 onto both rows of the blanks; the fences: (3240 x 1 + 174 + 2873) / 3.
    EXPECT_EQ(stockOf(30), "7:10:411.3:24.9:386.4 8:20:411.3:24.9:386.4");
    // 6287 / 3 = 2095.666… is kept to four places as 2095.6667. Cost, work and materials are each
    // rounded to four places.
    EXPECT_EQ(stockOf(kFence), "7:3:2095.6667:105.3333:1436.5");
    EXPECT_EQ(costPrice(kFence), "2095.6667");
    EXPECT_EQ(markOf(8), "2:75");
    EXPECT_EQ(markOf(31), "2:174");
}

TEST_F(FinishedGoods, AFilledOrderIsOnlyViewed) {
    // A line of count 0 shows without a unit price.
    const qlonglong zero = zdb::insertedId(db(), "insert into stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds, price, accept, "
                                                 "id_app_spec) values (5, 43, 4, 0, 0, true, 9)");
    inOrder(5, [&](zui::TForm&) {
        EXPECT_TRUE(Form53->DBGridEh2->isVisible());
        EXPECT_FALSE(Form53->DBGridEh1->isVisible());
        // A filled order offers neither marking nor saving.
        for (QPushButton* b : {Form53->Button1, Form53->Button2, Form53->Button3}) EXPECT_TRUE(b->isHidden());
        EXPECT_EQ(Form53->spec_in->recordCount(), 2);
        EXPECT_EQ(Form53->DBText3->text(), "Склад готовой продукции");
        ASSERT_TRUE(Form53->spec_in->locate("id", 11));
        EXPECT_EQ(Form53->spec_in->fieldByName("one_price").asString(), "3240");
        ASSERT_TRUE(Form53->spec_in->locate("id", zero));
        // The unit price is left null rather than computed from a count of 0.
        EXPECT_TRUE(Form53->spec_in->fieldByName("one_price").isNull());
        pressKey(Form53, Qt::Key_Escape);
    });
    // Closing the form with Escape also closes its line dataset.
    EXPECT_FALSE(Form53->spec_in->active());
}

TEST_F(FinishedGoods, NewOrdersAndDeletingThem) {
    const QString all = "Все поля должны быть заполнены!";
    struct Case {
        const char* what;
        // -1 stands for no choice in the lookup.
        int department, warehouse;
        bool written;
    } cases[] = {
        {"nothing chosen", -1, -1, false},
        {"no warehouse", 5, -1, false},
        {"no department", -1, 7, false},
        {"both", 5, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is taken before each case, so the check after compares with where the previous
        // case ended.
        const qlonglong orders = count("stk_stocks.stock_in");
        inOrders([&] {
            modals.on("Form54", [&](zui::TForm& f) {
                EXPECT_EQ(Form54->DateTimePicker1->date(), QDate::currentDate());
                Form54->LCB_dep_from->setKeyValue(c.department);
                Form54->LCB_dep_in->setKeyValue(c.warehouse);
                if (!c.written) messages.expectError(all);
                click(Form54->Button1);
                EXPECT_EQ(f.isVisible(), !c.written);
            });
            click(Form51->Button1);
            if (c.written) {
                EXPECT_EQ(Form51->stock_in->fieldByName("dep_caption").asString(), "Склад заготовок");
                EXPECT_EQ(Form51->stock_in->fieldByName("jp_caption").asString(), "Цех металлоконструкций");
            }
        });
        EXPECT_EQ(count("stk_stocks.stock_in"), orders + (c.written ? 1 : 0));
    }
    // The newest order got today's date and the accompanying document '0'.
    EXPECT_EQ(text("select date_in = current_date and id_accomp_doc = '0' from stk_stocks.stock_in order by id desc limit 1"), "true");
    const qlonglong added = scalar("select max(id) from stk_stocks.stock_in").toLongLong();

    inOrders([&] {
        // A filled order is refused without a question.
        ASSERT_TRUE(Form51->stock_in->locate("id", 5));
        // Order 5 has accepted lines, so the error comes without a question and no answer is
        // queued.
        messages.expectError("У ордера есть принятые строки спецификации!\nУдаление невозможно.");
        click(Form51->Button3);
        ASSERT_TRUE(Form51->stock_in->locate("id", added));
        // Answers are queued before each click: "no" keeps the new order and "yes" deletes it.
        messages.answers.push(false);
        click(Form51->Button3);
        messages.answers.push(true);
        click(Form51->Button3);
        EXPECT_EQ(messages.messages().back().text, "Удалить заявку?");
        EXPECT_EQ(messages.messages().back().caption, "Удаление");
        EXPECT_FALSE(Form51->stock_in->locate("id", added));
    });
    // Of the two orders, only the filled order 5 is left.
    EXPECT_EQ(count("stk_stocks.stock_in where id in (5, " + QString::number(added) + ")"), 1);
}

// The storekeeper saves while another workstation fills the same order and
// has not committed yet: the save waits, then finds the order filled and
// takes in nothing.
TEST_F(FinishedGoods, AnOrderIsFilledOnce) {
    const qlonglong order = emptyOrder(8);
    sql("update mnf_app.app_spec set accept_stock = 1 where id = 31");
    zdb::Connection other;
    testdb::connectSys(other);
    inOrder(order, [&](zui::TForm& f) {
        mark(8);
        other.beginTransaction();
        ASSERT_EQ(zwh::takeIn(other, order, {31}).taken, 1);  // joins the open transaction: its locks are held
        // The pid of the fixture's own connection, the session the save below is expected to block
        // in.
        const qlonglong screen = scalar("select pg_backend_pid()").toLongLong();
        std::atomic<bool> sawWait{false};
        // The watcher uses its own connection and commits 'other' only once the save is seen
        // waiting, or after 15 s. This makes the save's wait on the lock certain rather than a
        // matter of timing.
        std::thread release([&] {
            zdb::Connection watch;
            testdb::connectSys(watch);
            sawWait = testdb::waitForLockWaiter(watch, screen);
            other.commit();
        });
        messages.expectError(kFilledElsewhere);
        // This click blocks on the lock until the thread commits.
        click(Form53->Button3);
        // The thread is joined before 'other' goes out of scope and before sawWait is read.
        release.join();
        EXPECT_TRUE(sawWait);
        // The screen now shows the order as filled.
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(Form53->DBGridEh2->isVisible());
        EXPECT_TRUE(Form53->Button3->isHidden());
        EXPECT_EQ(Form53->spec_in->recordCount(), 1);
    });
    EXPECT_EQ(markOf(31), "2:0");
    EXPECT_EQ(markOf(8), "1:75");
    EXPECT_EQ(count(QString("stk_stocks.spec_in where id_stock_in = %1").arg(order)), 1);
}

TEST_F(FinishedGoods, AFailingLastStatementLeavesNothingOfTheTakeIn) {
    const qlonglong order = emptyOrder(8);
    // A digest of the data before the save, compared again once the marks are undone.
    const QString before = digest();
    const QString costs = costPrice(30) + " " + costPrice(kFence);
    // The fences come last in the list, and their shift records last of all.
    failOn("accounts_dep.smena", "update", "new.id_doc_item = 31");
    inOrder(order, [&](zui::TForm& f) {
        click(Form53->Button2);
        // Any error text is accepted here; only its content is checked below.
        messages.expectError();
        click(Form53->Button3);
        EXPECT_TRUE(messages.texts().last().contains("отказ на отмеченной строке"));
        EXPECT_TRUE(f.isVisible());
    });
    sql("drop trigger fail_marked on accounts_dep.smena");
    // Only the marks of "Принять все" stay; they are their own action.
    sql("update mnf_app.app_spec set accept_stock = 0, job_price = 0 where id in (8, 31)");
    EXPECT_EQ(digest(), before);
    EXPECT_EQ(costPrice(30) + " " + costPrice(kFence), costs);
    EXPECT_EQ(count(QString("stk_stocks.spec_in where id_stock_in = %1").arg(order)), 0);
}

// ---- moves ---------------------------------------------------------------------------

TEST_F(FinishedGoods, MovingBetweenFinishedGoodsAndBlanksWarehouses) {
    inStock([&] {
        ASSERT_TRUE(Form50->stock->locate("id", kShelfRow));
        modals.on("Form56", [&](zui::TForm&) {
            // The finished-goods and blanks warehouses but the row's own.
            EXPECT_EQ(Form56->stk_to->recordCount(), count("cmn_department.department where type in (0, 1) and id <> 7"));
            // The row's whole count, 15, is proposed.
            EXPECT_EQ(Form56->Edit3->text(), "15");
            chooseLookup(Form56->LCB_stk_to, 8);
            Form56->Edit4->clear();
            typeText(Form56->Edit4, "5");
            // Moves 5 of the 15 shelves from warehouse 7 to warehouse 8.
            click(Form56->Button1);
        });
        click(Form50->Button2);
        // The list stays on the source row, now at 15 − 5 = 10.
        EXPECT_EQ(Form50->stock->fieldByName("id").asInteger(), kShelfRow);
        EXPECT_EQ(Form50->stock->fieldByName("count").asString(), "10");
    });
    // The new row takes the source row's costs unchanged.
    EXPECT_EQ(stockOf(kShelf), "7:10:310:66.4:243.6 8:5:310:66.4:243.6");
}

// ---- shipments -----------------------------------------------------------------------

TEST_F(FinishedGoods, ANewShipmentTakesTheRequestsCustomer) {
    inShipments([&] {
        EXPECT_EQ(Form80->shipment->recordCount(), 1);
        // The demo shipment: 25 shelves at 310 make 7750.
        EXPECT_EQ(Form80->shipment->fieldByName("summa").asString(), "7750");
        modals.on("Form82", [&](zui::TForm& f) {
            // Requests with something taken in and left to ship: 6, and 4 with its fence.
            EXPECT_EQ(Form82->app_doc_out->recordCount(), 2);
            // The form refuses until both the request and the warehouse are chosen. Choosing the
            // request fills in its customer.
            messages.expectError("Все поля должны быть заполнены!");
            click(Form82->Button1);
            chooseLookup(Form82->LCB_app_doc, 6);
            EXPECT_EQ(Form82->Edit1->text(), "Общество с ограниченной ответственностью \"СтройМеталл\"");
            messages.expectError("Все поля должны быть заполнены!");
            click(Form82->Button1);
            chooseLookup(Form82->LCB_department, 7);
            click(Form82->Button1);
            EXPECT_FALSE(f.isVisible());
        });
        click(Form80->Button1);
        EXPECT_EQ(Form80->shipment->recordCount(), 2);
        // The new shipment becomes current.
        EXPECT_EQ(Form80->shipment->fieldByName("id_app_doc").asInteger(), 6);
    });
    // Customer 2, warehouse 7, today's date and the user sys, since the tests connect as sys.
    EXPECT_EQ(text("select id_jur_person || ':' || id_department || ':' || (date_out = current_date) || ':' || s_user "
                   "from stk_stocks.shipment order by id desc limit 1"),
              "2:7:true:sys");
}

TEST_F(FinishedGoods, ShippingUpToTheFreeQuantityAndWhatTheLineHasLeft) {
    struct Case {
        const char* what;
        const char* setup;
        int line;
        QString qty;
        QString after;
        QString message;
    } cases[] = {
        {"partial", "", kShipped, "4", "11:0 | 30 25@310 30 4@310", {}},
        {"all that is left", "", kShipped, "15", "0:0 | 30 25@310 30 15@310", {}},
        {"above the free quantity",
         "insert into stk_stocks.spec_out (id_gds, id_stock_out, cnt_gds, id_app_spec) values (44, 7, 13, 10);"
         "update stk_stocks.stock set reserve = 13 where id = 18",
         kShipped, "3", "15:13 | 30 25@310", "Можно отгрузить не больше свободного остатка на складе: 2. Ничего не отгружено."},
        {"above what the line has left", "update stk_stocks.stock set count = 100 where id = 18", kShipped, "16",
         "100:0 | 30 25@310", "По строке заявки осталось отгрузить: 15. Ничего не отгружено."},
        {"nothing", "", kShipped, "0", "15:0 | 30 25@310", "Количество должно быть больше 0!"},
        {"not a number", "", kShipped, "1,,5", "15:0 | 30 25@310", "db"},
        {"no line chosen", "", 0, "1", "15:0 | 30 25@310", "Все поля должны быть заполнены!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // The setup SQL, when given, runs before the screens open.
        if (*c.setup) sql(c.setup);
        inShipment(kShipment, [&] {
            EXPECT_EQ(Form81->DBText3->text(), "Общество с ограниченной ответственностью \"СтройМеталл\"");
            ship(c.line, c.qty, c.message);
            // A written line makes two lines; a refusal keeps the one.
            EXPECT_EQ(Form81->spec->recordCount(), c.message.isEmpty() ? 2 : 1);
        });
        EXPECT_EQ(shelves(), c.after);
        EXPECT_EQ(stockFaults(), QStringList{});
    }
    // The line editor shows what is left and what is free, and proposes the smaller.
    for (const char* free : {"9", "20"}) {
        // With reserve 0, the count is the free quantity.
        sql(QString("update stk_stocks.stock set count = %1 where id = 18").arg(free));
        inShipment(kShipment, [&] {
            modals.on("Form83", [&](zui::TForm&) {
                EXPECT_EQ(Form83->GroupBox1->title(), "Расходная накладная № 1");
                EXPECT_EQ(Form83->to_ship->recordCount(), 1);
                chooseLookup(Form83->LCB_app_spec, kShipped);
                EXPECT_EQ(Form83->Edit1->text(), "15");
                EXPECT_EQ(Form83->Edit2->text(), free);
                // Against the 15 left on the line, free 9 proposes 9 and free 20 proposes 15.
                EXPECT_EQ(Form83->Edit3->text(), QString(free) == "9" ? "9" : "15");
            });
            click(Form81->Button1);
        });
    }
}

TEST_F(FinishedGoods, DeletingGivesTheQuantitiesBack) {
    inShipment(kShipment, [&] {
        ship(kShipped, "4");
        ASSERT_TRUE(Form81->spec->locate("id", scalar("select max(id) from stk_stocks.shipment_spec").toInt()));
        // "No" keeps the line and the row at 11; "yes" then gives the 4 back.
        messages.answers.push(false);
        click(Form81->Button3);
        EXPECT_EQ(shelves(), "11:0 | 30 25@310 30 4@310");
        messages.answers.push(true);
        click(Form81->Button3);
        EXPECT_EQ(Form81->spec->recordCount(), 1);
    });
    EXPECT_EQ(shelves(), "15:0 | 30 25@310");
    inShipments([&] {
        ASSERT_TRUE(Form80->shipment->locate("id", kShipment));
        // Deleting the whole shipment gives its 25 back: 15 + 25 = 40, with no lines left.
        messages.answers.push(true);
        click(Form80->Button3);
        EXPECT_TRUE(Form80->shipment->isEmpty());
    });
    EXPECT_EQ(shelves(), "40:0 |");
    EXPECT_EQ(count("stk_stocks.shipment") + count("stk_stocks.shipment_spec"), 0);
}

// Two request lines of the shelves, the last 15 in stock: another workstation
// ships them and has not committed when this one ships: it waits, then finds
// nothing free.
TEST_F(FinishedGoods, TwoWorkstationsShipTheLastUnits) {
    sql("insert into mnf_app.app_spec (id, id_app_doc, id_ii, cnt, done, id_ral, id_gds, state, accept, accept_stock, id_stock_in) "
        "values (32, 6, 44, 10, 10, 20, 11, 3, true, 2, 6);"
        "insert into stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds, price, accept, id_app_spec) values (6, 44, 4, 10, 3100, true, 32)");
    zdb::Connection other;
    testdb::connectSys(other);
    inShipment(kShipment, [&] {
        other.beginTransaction();
        ASSERT_EQ(zwh::shipLine(other, kShipment, kShipped, "15"), zwh::Outcome::Done);
        const qlonglong screen = scalar("select pg_backend_pid()").toLongLong();
        std::atomic<bool> sawWait{false};
        std::thread release([&] {
            zdb::Connection watch;
            testdb::connectSys(watch);
            sawWait = testdb::waitForLockWaiter(watch, screen);
            other.commit();
        });
        ship(32, "10", "Можно отгрузить не больше свободного остатка на складе: 0. Ничего не отгружено.");
        release.join();
        EXPECT_TRUE(sawWait);
    });
    // Only the other session's 15 went out, leaving the row at 0.
    EXPECT_EQ(shelves(), "0:0 | 30 25@310 30 15@310");
}

// The storekeeper's login and the restricted ones take in and ship with their own rights.
TEST_F(FinishedGoods, LoginsWithTheirOwnRightsTakeInAndShip) {
    for (const char* login : {"sklad", "econom"}) {
        SCOPED_TRACE(login);
        fresh();
        sql("update mnf_app.app_spec set accept_stock = 1, job_price = 174 where id = 31");
        const qlonglong order = emptyOrder(7);
        zdb::Connection user;
        testdb::connectAs(user, login, login);
        EXPECT_EQ(zwh::takeIn(user, order, {31}).taken, 1);
        // 5 are shipped and then unshipped. unship takes back the whole shipment, the demo's 25 as
        // well, so the row returns to 40.
        EXPECT_EQ(zwh::shipLine(user, kShipment, kShipped, "5"), zwh::Outcome::Done);
        EXPECT_EQ(zwh::unship(user, kShipment), zwh::Outcome::Done);
        // The same figures as the screen's take-in of the fences in AcceptAllThenSave.
        EXPECT_EQ(stockOf(kFence), "7:3:2095.6667:105.3333:1436.5");
        EXPECT_EQ(shelves(), "40:0 |");
    }
}

TEST(FinishedGoodsFigures, RoundingToFourPlacesHalfToEven) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"92,5", "92.5"},       {"0.00005", "0"},        {"0.00015", "0.0002"}, {"0.000250", "0.0002"},
        {"0.000251", "0.0003"}, {"-1.23455", "-1.2346"}, {"7", "7"},           {"123456789012.99999", "123456789013"},
    };
    // round4 takes a comma as the decimal point and rounds a tie at the fifth place to the even
    // digit (0.00015 to 0.0002, 0.000250 to 0.0002). Anything above a tie rounds up (0.000251 to
    // 0.0003), and trailing zeros are dropped.
    for (const Case& c : cases) EXPECT_EQ(zwh::round4(c.in), c.out) << c.in;
    // The figures fit (90 × 30 + 1000) / (30 + 10) = 92.5 and (0 × 0 + 1) / (0 + 3) = 0.3333. A
    // total quantity of 0 gives an empty string.
    EXPECT_EQ(zwh::average4("90", "30", "1000", "10"), "92.5");
    EXPECT_EQ(zwh::average4("0", "0", "1", "3"), "0.3333");
    EXPECT_EQ(zwh::average4("5", "0", "0", "0"), "");
    // Malformed input throws zdb::DbError instead of yielding a figure.
    EXPECT_THROW(zwh::round4("1,2,3"), zdb::DbError);
}

}  // namespace

// ---- paper ------------------------------------------------------------------------

// The filled order and the shipment print with their lines and totals.
TEST_F(FinishedGoods, TheOrderAndTheShipmentPrint) {
    // The printed order names this user as the one who took it in, hence "sklad" below.
    zui::setUserName("sklad");
    QString order, shipment;
    inOrder(6, [&](zui::TForm&) {
        EXPECT_FALSE(Form53->Button5->isHidden());
        // The result is searched as text below.
        order = zui::testing::printToPdf(Form53->Button5, "finished-goods-order");
        pressKey(Form53, Qt::Key_Escape);
    });
    inShipment(kShipment, [&] { shipment = zui::testing::printToPdf(Form81->Button5, "shipment"); });
    // 40 shelves at 310 make 12400,00, printed with a comma.
    for (const char* w : {"Приходный ордер готовой продукции № 6", "Склад:", "40", "12400,00", "Итого:", "Принял (кладовщик)", "sklad"})
        EXPECT_TRUE(order.contains(QString::fromUtf8(w))) << w << "\n" << order.toStdString();
    // 25 at 310 make 7750,00.
    for (const char* w : {"Расходная накладная № 1", "Грузополучатель:", "\"СтройМеталл\"", "25", "310,00", "7750,00", "Итого:", "Получил"})
        EXPECT_TRUE(shipment.contains(QString::fromUtf8(w))) << w << "\n" << shipment.toStdString();
}

// An empty order has nothing to print yet.
TEST_F(FinishedGoods, AnEmptyOrderOffersNoPrint) {
    inOrder(7, [&](zui::TForm&) {
        // Order 7 has no lines, so the print button is hidden.
        EXPECT_TRUE(Form53->Button5->isHidden());
        pressKey(Form53, Qt::Key_Escape);
    });
}
