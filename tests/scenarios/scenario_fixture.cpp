/*
 * Drives one request line through the application's real screens and reads back database figures
 * for the scenario tests. Each driver registers handlers on 'modals' for the forms it expects,
 * innermost first, then performs the action that opens the outermost form. Each form's handler
 * fills its fields and clicks the button that opens the next form. Ids created along the way are
 * captured by reference and returned once the outer action finishes. lifeOf and issueOf turn a
 * line's database state into one comparable string.
 */
#include "scenario_fixture.h"

#include "Unit1.h"
#include "Unit3.h"
#include "Unit34.h"
#include "Unit36.h"
#include "Unit41.h"
#include "Unit42.h"
#include "Unit43.h"
#include "Unit44.h"
#include "Unit47.h"
#include "Unit5.h"
#include "Unit50.h"
#include "Unit51.h"
#include "Unit53.h"
#include "Unit54.h"
#include "Unit55.h"
#include "Unit57.h"
#include "Unit70.h"
#include "Unit80.h"
#include "Unit81.h"
#include "Unit82.h"
#include "Unit83.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace zui::testing;

// Searches only the top-level menus of Form1's main menu and then one level of their submenus,
// matching exact text. On a miss it records a non-fatal failure and returns nullptr.
QAction* Scenario::menuItem(const QString& menu, const QString& item) {
    for (QAction* top : Form1->MainMenu->actions())
        if (top->text() == menu && top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == item) return a;
    ADD_FAILURE() << "no menu item " << menu.toStdString() << " / " << item.toStdString();
    return nullptr;
}

namespace {

// Joins the visible cells of one grid row with '|', skipping hidden columns. With columns name,
// hidden id and sum, the result looks like "Иванов|85".
QString gridRow(zui::DBGrid* g, int row) {
    QStringList cells;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c)) cells << g->model()->index(row, c).data().toString();
    return cells.join('|');
}

}  // namespace

void Scenario::reserve(int line) {
    // The handler is registered before the menu action so it is in place when Form55 opens. A
    // failed ASSERT only leaves the lambda, not the test.
    modals.on("Form55", [line](zui::TForm&) {
        ASSERT_TRUE(Form55->app_spec->locate("id", line)) << line;
        doubleClickRow(Form55->DBGridEh1, Form55->app_spec->currentRow());
    });
    menuItem("Производство", "Заявки")->trigger();
}

// stockFaults() must return an empty list; the step name labels any failure so the breaking step
// can be found.
void Scenario::invariants(const char* step) { EXPECT_EQ(stockFaults(), QStringList{}) << "after " << step; }

int Scenario::newRequest(int customer) {
    int doc = 0;
    // The handlers nest in the order the forms open: Form41 opens Form43, and Form43 opens Form5
    // and then Form34.
    modals.on("Form41", [&](zui::TForm&) {
        modals.on("Form43", [&](zui::TForm&) {
            modals.on("Form5", [](zui::TForm&) {
                typeText(Form5->Edit1, "Лаврова");
                click(Form5->Button2);
            });
            // Each sub-form's handler is registered just before the click that opens it.
            click(Form43->Button5);
            modals.on("Form34", [customer](zui::TForm&) {
                ASSERT_TRUE(DataModule6->jur_person->locate("id", customer));
                click(Form34->Button2);
            });
            click(Form43->Button3);
            // The two dates are a week and nine days ahead, so the second date always comes after
            // the first.
            pickDate(Form43->DateTimePicker1, QDate::currentDate().addDays(7));
            pickDate(Form43->DateTimePicker2, QDate::currentDate().addDays(9));
            click(Form43->Button1);
        });
        click(Form41->Button1);
        // The id is read from app_doc's current row after Form43 has closed; 'doc' stays 0 if
        // Form41 never appears.
        doc = int(DataModule6->app_doc->fieldByName("id").asInteger());
    });
    menuItem("Маркетинг", "Заявки")->trigger();
    return doc;
}

int Scenario::newLine(int doc, int product, int ral, const QString& qty, const QString& price) {
    int line = 0;
    modals.on("Form41", [&](zui::TForm&) {
        ASSERT_TRUE(DataModule6->app_doc->locate("id", doc));
        modals.on("Form42", [&](zui::TForm&) {
            modals.on("Form44", [&](zui::TForm&) {
                modals.on("Form3", [product](zui::TForm&) {
                    ASSERT_TRUE(DataModule6->inventory_items->locate("id", product)) << product;
                    click(Form3->Button2);
                });
                click(Form44->Button5);
                typeText(Form44->Edit3, qty);
                if (ral) chooseLookup(Form44->LCB_ral, ral);
                typeText(Form44->Edit1, price);
                click(Form44->Button1);
            });
            click(Form42->Button1);
        });
        doubleClickRow(Form41->DBGridEh1, DataModule6->app_doc->currentRow());
    });
    menuItem("Маркетинг", "Заявки")->trigger();
    line = scalar(QString("select max(id) from mnf_app.app_spec where id_app_doc = %1").arg(doc)).toInt();
    return line;
}

void Scenario::inIssue(const std::function<void()>& act) {
    modals.on("Form36", [&](zui::TForm&) {
        // 'act' is copied into the Form47 handler, so the caller's callable is only borrowed for
        // the duration of the menu action.
        modals.on("Form47", [act](zui::TForm&) { act(); });
        click(Form36->Button3);
    });
    menuItem("Склады", "Склад сырья и заготовок")->trigger();
}

void Scenario::chooseWarehouse(int line, int item, int warehouse) {
    // Locates on the compound key (line, item). Must run inside inIssue, because Form47 is only
    // open there.
    ASSERT_TRUE(DataModule6->spec_out->locate("id_app_spec;ii_id", QVariantList{line, item})) << line << " " << item;
    modals.on("Form57", [warehouse](zui::TForm&) {
        chooseLookup(Form57->LCB_stk_id, warehouse);
        click(Form57->Button1);
    });
    // The button of column 1 on the located row opens Form57, which the handler above answers.
    clickCellButton(Form47->DBGridEh1, DataModule6->spec_out->currentRow(), 1);
}

void Scenario::issue(int line, int item) {
    ASSERT_TRUE(DataModule6->spec_out->locate("id_app_spec;ii_id", QVariantList{line, item})) << line << " " << item;
    doubleClickRow(Form47->DBGridEh1, DataModule6->spec_out->currentRow());
}

int Scenario::takeIn(int department, int warehouse, const QList<int>& lines) {
    int order = 0;
    modals.on("Form50", [&](zui::TForm&) {
        modals.on("Form51", [&](zui::TForm&) {
            modals.on("Form54", [&](zui::TForm&) {
                chooseLookup(Form54->LCB_dep_from, department);
                chooseLookup(Form54->LCB_dep_in, warehouse);
                click(Form54->Button1);
            });
            click(Form51->Button1);
            // The order id is read after Form54 has closed, from Form51's current stock_in row.
            order = int(Form51->stock_in->fieldByName("id").asInteger());
            modals.on("Form53", [&](zui::TForm& f) {
                // Each line is located and accepted in turn; Button3 saves, and the form is
                // expected to have closed by then.
                for (int l : lines) {
                    ASSERT_TRUE(Form53->app_spec_in->locate("id", l)) << l;
                    click(Form53->Button1);
                }
                click(Form53->Button3);
                EXPECT_FALSE(f.isVisible());
            });
            doubleClickRow(Form51->DBGridEh1, Form51->stock_in->currentRow());
        });
        click(Form50->Button1);
    });
    menuItem("Склады", "Склад ГП и заготовок")->trigger();
    return order;
}

int Scenario::ship(int doc, int warehouse, int line, const QString& qty) {
    int shipment = 0;
    modals.on("Form50", [&](zui::TForm&) {
        modals.on("Form80", [&](zui::TForm&) {
            modals.on("Form82", [&](zui::TForm& f) {
                chooseLookup(Form82->LCB_app_doc, doc);
                chooseLookup(Form82->LCB_department, warehouse);
                click(Form82->Button1);
                EXPECT_FALSE(f.isVisible());
            });
            click(Form80->Button1);
            // The shipment id is read once Form82 has closed; Edit3 is cleared first so the
            // quantity replaces the default text instead of being appended to it.
            shipment = int(Form80->shipment->fieldByName("id").asInteger());
            modals.on("Form81", [&](zui::TForm&) {
                modals.on("Form83", [&](zui::TForm& f) {
                    chooseLookup(Form83->LCB_app_spec, line);
                    Form83->Edit3->clear();
                    typeText(Form83->Edit3, qty);
                    click(Form83->Button1);
                    EXPECT_FALSE(f.isVisible());
                });
                click(Form81->Button1);
            });
            doubleClickRow(Form80->DBGridEh1, Form80->shipment->currentRow());
        });
        click(Form50->Button3);
    });
    menuItem("Склады", "Склад ГП и заготовок")->trigger();
    return shipment;
}

int Scenario::issuedBrackets(const QString& qty) {
    // Customer 2, product 41, colour 20, price 95. Items 10 and 20 are both sent to warehouse 9
    // before the issue starts from item 10's row.
    const int line = newLine(newRequest(2), 41, 20, qty, "95");
    invariants("the request");
    reserve(line);
    invariants("the reserve");
    inIssue([&] {
        chooseWarehouse(line, 10, 9);
        chooseWarehouse(line, 20, 9);
        issue(line, 10);
    });
    invariants("the issue");
    return line;
}

QStringList Scenario::pay(QString* total) {
    QStringList rows;
    modals.on("Form70", [&](zui::TForm&) {
        // Year 2026, entry 1 of the combo box and tab 1 select the pay grid that the rows are read
        // from. The total is read only when a pointer is given.
        Form70->SpinEdit1->setValue(2026);
        Form70->ComboBox1->setCurrentIndex(1);
        Form70->PageControl1->setCurrentIndex(1);
        for (int r = 0; r < Form70->DBGridEh2->model()->rowCount(); ++r) rows << gridRow(Form70->DBGridEh2, r);
        if (total) *total = Form70->Label1->text();
    });
    menuItem("Производство", "Табель за месяц")->trigger();
    return rows;
}

QString Scenario::lifeOf(int line) {
    // The operations part becomes '-' when the line has no tp_operation rows; otherwise it lists
    // "operation:done/count" in orderby order.
    return text(QString("select 'state ' || as1.state || case when as1.accept then 'R' else '' end || ' gds ' || as1.gds_price::float8 || "
                        "' job ' || as1.job_price::float8 || ' stock ' || as1.accept_stock || ' | ' || coalesce((select "
                        "string_agg(t.operation_id || ':' || t.done::float8 || '/' || t.cnt::float8, ' ' order by t.orderby) "
                        "from mnf_proc_tech.tp_operation t where t.app_spec_id = as1.id), '-') from mnf_app.app_spec as1 where as1.id = %1")
                    .arg(line));
}

QString Scenario::issueOf(int line) {
    // An empty result becomes '-' through coalesce; otherwise the issue lines are listed by item
    // id.
    return text(QString("select coalesce(string_agg(id_gds || '@' || id_stock_out || ' x' || cnt_gds::float8 || ' ' || accept, ' ' "
                        "order by id_gds), '-') from stk_stocks.spec_out where id_app_spec = %1")
                    .arg(line));
}
