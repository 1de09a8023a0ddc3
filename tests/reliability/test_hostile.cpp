// Hostile texts in every text and number box of the editors, through the real
// screens: a refusal is a message and writes nothing; an accepted text reads
// back as the box showed it. Add an editor as one row of the table.
#include "Unit11.h"
#include "Unit10.h"
#include "Unit14.h"
#include "Unit2.h"
#include "Unit26.h"
#include "Unit27.h"
#include "Unit28.h"
#include "Unit29.h"
#include "Unit3.h"
#include "Unit30.h"
#include "Unit31.h"
#include "Unit33.h"
#include "Unit34.h"
#include "Unit35.h"
#include "Unit36.h"
#include "Unit37.h"
#include "Unit38.h"
#include "Unit39.h"
#include "Unit4.h"
#include "Unit40.h"
#include "Unit41.h"
#include "Unit42.h"
#include "Unit44.h"
#include "Unit45.h"
#include "Unit5.h"
#include "Unit56.h"
#include "Unit58.h"
#include "Unit60.h"
#include "Unit62.h"
#include "Unit63.h"
#include "Unit66.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "fault_fixture.h"
#include "zui_hooks.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace zui::testing;

namespace {

using Script = std::function<void(zui::TForm&)>;

// Values for text boxes, each set into the box whole. They are: quotes with a statement terminator
// and a comment marker; comment syntax with an always-true condition; a 10000-character run;
// letters mixed with a tab and special characters; and a text with other-script digits.
const QStringList kTexts = {
    QStringLiteral("O'Brien \"Ltd\"; DROP TABLE x; --"),
    QStringLiteral("a /* b */ c -- d ' or '1'='1"),
    QString(10000, QChar(0x042F)),
    QStringLiteral("a\tb") + QChar(1) + QStringLiteral("c") + QChar(0x1b) + QStringLiteral("d") + QChar(0x7f) + QStringLiteral("e"),
    QChar(0x202E) + QStringLiteral("abc") + QChar(0x200F) + QStringLiteral(" ١٢٣ d"),
};
// Values for number boxes, typed key by key so that the box's filter decides what is left. They
// are: repeated comma and point separators, a sign, an exponent, 30 digits and a quoted statement.
const QStringList kNumbers = {
    QStringLiteral("1,2,3"), QStringLiteral("1.2.3"), QStringLiteral("-5"), QStringLiteral("1e5"),
    QStringLiteral("123456789012345678901234567890"), QStringLiteral("5'; delete from x; --"),
};

// One box of an editor. 'edit' is called only inside save, while the editor is shown, to fetch the
// box. 'number' decides both how the value is entered and whether it is read back as a number or
// as text.
struct Box {
    const char* name;
    std::function<QLineEdit*()> edit;
    bool number;
    // May be an expression rather than a bare column, as with id_accomp_doc::numeric; it is pasted
    // into the select as it stands.
    QString column;  // what the box writes, read from the written row
};

// One editor and the way to reach it. check compares digests of the whole 'table' around a
// refusal, while 'row' picks the single row that is read back after an accepted save.
struct Editor {
    const char* name;
    QString table;  // what the editor writes
    QString row;    // the row it writes (a condition on 'table')
    std::function<void(ShopFloorTest&)> reset;  // before each text, so that every one writes anew
    // Opens the editor with valid values in every box and runs 'save' in it,
    // which puts the text into the box under test and presses "Записать".
    std::function<void(ScreenTest&, const std::function<void()>& save)> open;
    // The boxes are tested one at a time; every other box keeps the valid value that 'open' put
    // in.
    std::vector<Box> boxes;
    // When left empty, check uses Button1 of the editor screen, or Form11's Button1 when the box
    // is on the entry screen.
    std::function<QPushButton*()> write = {};  // when not the editor's "Записать"
};

}  // namespace

// Makes db, modals and pickWorker public, so the table's lambdas can use them after casting the
// ScreenTest or ShopFloorTest they receive to Hostile.
class Hostile : public ShopFloorTest {
public:
    using ScreenTest::db;
    using ScreenTest::modals;
    using ShopFloorTest::pickWorker;
    // A fresh database followed by issuedLine: the starting state for the shift-record rows below.
    void freshLine() {
        fresh();
        issuedLine();
    }
    // Exposes text() so that a table row can read a value before it opens the editor.
    QString value(const QString& sql) { return text(sql); }

protected:
    // Computes an md5 over all rows, each turned to text and joined in text order, so the result
    // does not depend on the order the table returns rows in. An empty table gives '-', because
    // string_agg over no rows is null. 'table' goes into the statement as written.
    QString digest(const QString& table) {
        return text(QStringLiteral("select coalesce(md5(string_agg(x::text, ',' order by x::text)), '-') from %1 x").arg(table));
    }

    // Runs one value through one box: reset, digest, open the editor with all messages caught,
    // enter the value and save, then judge. Any error or warning counts as a refusal; it must
    // carry text and leave the table's digest unchanged. Otherwise the row must hold what the box
    // showed. With mustAccept, a refusal fails at once.
    void check(const Editor& e, const Box& b, const QString& typed, bool mustAccept = false) {
        // Only the first 40 characters go into the trace, so the 10000-character text does not
        // flood the output.
        SCOPED_TRACE(QStringLiteral("%1 / %2: %3").arg(QLatin1String(e.name), QLatin1String(b.name), typed.left(40)).toStdString());
        if (e.reset) e.reset(*this);
        const QString before = digest(e.table);
        std::vector<Message> shown;
        // Every message from the screens is collected instead of shown. The sink returns true for
        // each one, and the sink it replaces is kept so it can be restored.
        auto previous = zui::hooks::setMessageSink([&](zui::msg::Kind kind, const QString& caption, const QString& text) {
            shown.push_back({kind, caption, text});
            return true;
        });
        QString inBox;
        bool saved = false;
        // save runs inside the editor once 'open' has filled every box; only the box under test is
        // overwritten here.
        e.open(*this, [&] {
            QLineEdit* box = b.edit();
            // A number box is typed into, through its key filter; a text box takes
            // the text whole, as a paste does.
            if (b.number) {
                // Cleared first, so the box holds only what its filter lets through of the typed
                // keys and not the valid value left by 'open'.
                box->clear();
                typeText(box, typed);
            } else {
                box->setText(typed);
            }
            // The value compared later is what the box holds after entry, not what was typed. A
            // filter may drop keys of '1e5' or of the quoted statement.
            inBox = box->text();
            // Set before the click, so reaching the editor counts even when the save is then
            // refused.
            saved = true;
            auto* editor = dynamic_cast<zui::EditorScreen*>(box->window());
            // Picks the save button: the row's own if given, else Button1 of an EditorScreen, else
            // Form11's Button1 when the window is the entry screen. Any other screen gives null
            // and fails the assertion.
            QPushButton* write = e.write ? e.write() : editor ? editor->Button1 : box->window() == Form11 ? Form11->Button1 : nullptr;
            // ASSERT_NE returns only from this lambda, so the message sink is still restored below
            // before any of check's own assertions can return.
            ASSERT_NE(write, nullptr);
            click(write);
        });
        zui::hooks::setMessageSink(previous);
        ASSERT_TRUE(saved) << "the editor was not reached";
        bool refused = false;
        // Only errors and warnings count as a refusal, and each of them must say something other
        // than spaces.
        for (const Message& m : shown) {
            if (m.kind == zui::msg::Kind::Error || m.kind == zui::msg::Kind::Warning) {
                refused = true;
                EXPECT_FALSE(m.text.trimmed().isEmpty());
            }
        }
        // A refused plain value means the editor cannot write at all. shown.front() is the first
        // message caught, and it exists whenever refused is set.
        ASSERT_FALSE(refused && mustAccept) << "a plain value refused: " << shown.front().text.toStdString();
        if (refused) {
            // A refusal must leave every row of the table as it was right after the reset.
            EXPECT_EQ(digest(e.table), before) << "refused, yet written";
            return;
        }
        const QString where = QStringLiteral(" from %1 where %2").arg(e.table, e.row);
        if (b.number) {
            // The stored number is compared in SQL as numeric, with a comma turned into a point.
            // For example, '12,5' in the box becomes '12.5' and must equal the column. The
            // comparison is cast to text, so anything but true fails, and the message shows the
            // stored value.
            QString plain = inBox.trimmed();
            plain.replace(QLatin1Char(','), QLatin1Char('.'));
            EXPECT_EQ(text("select (" + b.column + " = " + zdb::quoted(plain) + "::numeric)::text" + where), "true")
                << "stored " << text("select " + b.column + "::text" + where).toStdString();
        } else {
            // A text must come back exactly as the box showed it, apart from spaces at its ends.
            EXPECT_EQ(text("select " + b.column + where), inBox.trimmed());
        }
    }
};

namespace {

// A catalogue's row 'id' changed through its list's "Изменить".
std::function<void(ScreenTest&, const std::function<void()>&)> catalogueChange(std::function<zui::ListScreen*()> list,
                                                                               std::function<zdb::Dataset*()> ds,
                                                                               std::function<zui::EditorScreen*()> editor, int id) {
    // The returned opener copies list, ds, editor and save, but takes the test by reference, so it
    // must run while the test lives, as it does inside check.
    return [=](ScreenTest& t, const std::function<void()>& save) {
        zui::ListScreen* l = list();
        // The list's search box is cleared and Tag set to 0 before its dataset is opened, so that
        // row 'id' can be located; Button2 then opens the editor on that row.
        l->Edit1->clear();
        l->Tag = 0;
        ds()->open();
        // The cast to Hostile reaches the public modals. It is valid only because every opener is
        // run from Hostile::check.
        static_cast<Hostile&>(t).modals.on(l->objectName(), [=, &t](zui::TForm&) {
            ASSERT_TRUE(ds()->locate("id", id));
            static_cast<Hostile&>(t).modals.on(editor()->objectName(), [save](zui::TForm&) { save(); });
            click(l->Button2);
        });
        l->showModal();
        ds()->close();
    };
}

// Runs the statements through DataModule6's connection rather than the fixture's db. Only the
// pointer is kept, so the argument must be a string literal.
std::function<void(ShopFloorTest&)> sqlReset(const char* statements) {
    return [statements](ShopFloorTest&) { DataModule6->ADO_DB->execute(QString::fromUtf8(statements)); };
}

// Sets the item picker's handler before 'opener' brings the picker up; the handler chooses item
// 'item' with Button2.
void pickItem(Hostile& t, QPushButton* opener, int item) {
    t.modals.on("Form3", [item](zui::TForm&) {
        ASSERT_TRUE(DataModule6->inventory_items->locate("id", item));
        click(Form3->Button2);
    });
    click(opener);
}

// Process 'id' opened for a change from the process list; 'inEditor' runs in it.
void inProcess(Hostile& h, int id, const std::function<void()>& inEditor) {
    // The process list's filter is cleared and its dataset opened before Form4 shows. Button2 on
    // process 'id' then opens Form33 for the change.
    Form4->Edit1->clear();
    Form4->Tag = 0;
    DataModule6->proc_tech->open();
    h.modals.on("Form4", [&h, id, inEditor](zui::TForm&) {
        ASSERT_TRUE(DataModule6->proc_tech->locate("id", id));
        h.modals.on("Form33", [inEditor](zui::TForm&) { inEditor(); });
        click(Form4->Button2);
    });
    Form4->showModal();
    DataModule6->proc_tech->close();
}

// Line 100 recorded once by Иванов on 9.02.2026, through the entry screen.
void recordLine(Hostile& h) {
    h.freshLine();
    h.modals.on("Form45", [](zui::TForm&) {
        pickDate(Form45->DateT, QDate(2026, 2, 9));
        click(Form45->Button1);
    });
    h.modals.on("Form11", [&h](zui::TForm&) {
        chooseLookup(Form11->LCB_id_doc, 41);
        chooseLookup(Form11->LCB_id_doc_item, 100);
        h.pickWorker(Form11->Button3, "Иванов");
        Form11->Edit3->setText("4");
        Form11->Edit6->setText("8");
        Form11->Edit4->setText("0");
        click(Form11->Button1);
    });
    Form45->showModal();
}

}  // namespace

// Each editor is one row: table, row condition, reset, opener, boxes and, optionally, the save
// button.
TEST_F(Hostile, EveryBoxOfEveryEditorTakesHostileTextSafely) {
    const std::vector<Editor> editors = {
        {"department", "cmn_department.department", "id = 9", {},
         catalogueChange([] { return Form30; }, [] { return DataModule6->department; }, [] { return Form31; }, 9),
         {{"name", [] { return Form31->Edit1; }, false, "s_caption"}, {"description", [] { return Form31->Edit2; }, false, "s_description"}}},
        {"position", "hrms_staffpos.staffpos", "id = 1", {},
         catalogueChange([] { return Form26; }, [] { return DataModule6->staffpos; }, [] { return Form27; }, 1),
         {{"name", [] { return Form27->Edit1; }, false, "s_caption"}, {"description", [] { return Form27->Edit2; }, false, "s_description"}}},
        {"counterparty", "cmn_contractor.jur_person", "id = 2", {},
         catalogueChange([] { return Form34; }, [] { return DataModule6->jur_person; }, [] { return Form14; }, 2),
         {{"name", [] { return Form14->Edit2; }, false, "s_caption"},
          {"full name", [] { return Form14->Edit1; }, false, "s_full_caption"},
          {"INN", [] { return Form14->Edit3; }, false, "s_inn"},
          {"OGRN", [] { return Form14->Edit4; }, false, "s_ogrn"}}},
        {"kind of item", "cmn_inventory_items.nomenclature", "id = 1", {},
         catalogueChange([] { return Form28; }, [] { return DataModule6->nomenclature; }, [] { return Form29; }, 1),
         {{"name", [] { return Form29->Edit1; }, false, "s_caption"}}},
        {"operation type", "mnf_operation.operation_type", "id = 1", {},
         catalogueChange([] { return Form8; }, [] { return DataModule6->operation_type; }, [] { return Form9; }, 1),
         {{"name", [] { return Form9->Edit1; }, false, "s_caption"}, {"description", [] { return Form9->Edit2; }, false, "s_description"}}},
        {"item", "cmn_inventory_items.inventory_items", "id = 13", {},
         [](ScreenTest& t, const std::function<void()>& save) {
             // The item list's filter is cleared, then Form3 opens on item 13, and Button2 opens
             // the item editor Form7. The dataset is closed afterwards.
             Form3->Edit1->clear();
             Form3->Tag = 0;
             static_cast<Hostile&>(t).modals.on("Form3", [&t, save](zui::TForm&) {
                 ASSERT_TRUE(DataModule6->inventory_items->locate("id", 13));
                 static_cast<Hostile&>(t).modals.on("Form7", [save](zui::TForm&) { save(); });
                 click(Form3->Button2);
             });
             Form3->showModal();
             DataModule6->inventory_items->close();
         },
         {{"name", [] { return Form7->Edit1; }, false, "marka"},
          {"length", [] { return Form7->Edit3; }, true, "width"},
          {"thickness", [] { return Form7->Edit4; }, true, "thick"},
          {"mass", [] { return Form7->Edit2; }, true, "massa"},
          {"paint use", [] { return Form7->Edit5; }, true, "ral_cons"}}},
        {"request line", "mnf_app.app_spec", "id_app_doc = 1 and id_ii = 44", sqlReset("delete from mnf_app.app_spec where id_app_doc = 1 and id_ii = 44"),
         [](ScreenTest& t, const std::function<void()>& save) {
             // The reset deletes request 1's line of item 44 before each value, so each save adds
             // that line anew and the row condition finds it.
             Hostile& h = static_cast<Hostile&>(t);
             h.modals.on("Form41", [&h, save](zui::TForm&) {
                 ASSERT_TRUE(DataModule6->app_doc->locate("id", 1));
                 h.modals.on("Form42", [&h, save](zui::TForm&) {
                     h.modals.on("Form44", [&h, save](zui::TForm&) {
                         pickItem(h, Form44->Button5, 44);
                         chooseLookup(Form44->LCB_ral, 22);
                         // The valid count 5 and price 700 go in with setText; save then
                         // overwrites the box under test.
                         Form44->Edit3->setText("5");
                         Form44->Edit1->setText("700");
                         save();
                     });
                     click(Form42->Button1);
                 });
                 doubleClickRow(Form41->DBGridEh1, DataModule6->app_doc->currentRow());
             });
             menuItem("Маркетинг", "Заявки")->trigger();
         },
         {{"count", [] { return Form44->Edit3; }, true, "cnt"}, {"price", [] { return Form44->Edit1; }, true, "price"}}},
        {"purchase line", "stk_purchase.purchase_spec", "id_purchase_doc = 4 and id_gds = 11",
         sqlReset("delete from stk_purchase.purchase_spec where id_purchase_doc = 4 and id_gds = 11"),
         [](ScreenTest& t, const std::function<void()>& save) {
             // Purchase document 4 gets a line of item 11 each time, after the reset has removed
             // the previous one. Its valid price is written with a comma.
             Hostile& h = static_cast<Hostile&>(t);
             Form60->purchase_doc->open();
             h.modals.on("Form60", [&h, save](zui::TForm&) {
                 ASSERT_TRUE(Form60->purchase_doc->locate("id", 4));
                 h.modals.on("Form62", [&h, save](zui::TForm&) {
                     h.modals.on("Form63", [&h, save](zui::TForm&) {
                         pickItem(h, Form63->Button5, 11);
                         Form63->Edit3->setText("25");
                         Form63->Edit1->setText("12,5");
                         save();
                     });
                     click(Form62->Button1);
                 });
                 doubleClickRow(Form60->DBGridEh1, Form60->purchase_doc->currentRow());
             });
             Form60->showModal();
             Form60->purchase_doc->close();
         },
         {{"count", [] { return Form63->Edit3; }, true, "cnt"}, {"price", [] { return Form63->Edit1; }, true, "gds_price"}}},
        {"purchase price", "stk_purchase.purchase_spec", "id = 6", sqlReset("update stk_purchase.purchase_spec set gds_price = 66 where id = 6"),
         [](ScreenTest& t, const std::function<void()>& save) {
             Hostile& h = static_cast<Hostile&>(t);
             Form60->purchase_doc->open();
             h.modals.on("Form60", [&h, save](zui::TForm&) {
                 ASSERT_TRUE(Form60->purchase_doc->locate("id", 4));
                 h.modals.on("Form62", [&h, save](zui::TForm&) {
                     ASSERT_TRUE(Form62->purchase_spec->locate("id", 6));
                     h.modals.on("Form66", [save](zui::TForm&) { save(); });
                     clickCellButton(Form62->DBGridEh1, Form62->purchase_spec->currentRow(), 3);
                 });
                 doubleClickRow(Form60->DBGridEh1, Form60->purchase_doc->currentRow());
             });
             Form60->showModal();
             Form60->purchase_doc->close();
         },
         {{"price", [] { return Form66->Edit1; }, true, "gds_price"}}},
        {"receipt line", "stk_stocks.spec_in", "id_stock_in = 4 and id_gds = 13", sqlReset("delete from stk_stocks.spec_in where id_stock_in = 4 and id_gds = 13"),
         [](ScreenTest& t, const std::function<void()>& save) {
             // The path goes four screens deep: stock, orders, order 4's lines, and finally the
             // new receipt line Form40 with item 13, count 12,5 and price 7.
             Hostile& h = static_cast<Hostile&>(t);
             DataModule6->stock->open();
             h.modals.on("Form36", [&h, save](zui::TForm&) {
                 h.modals.on("Form37", [&h, save](zui::TForm&) {
                     ASSERT_TRUE(DataModule6->stock_in->locate("id", 4));
                     h.modals.on("Form38", [&h, save](zui::TForm&) {
                         h.modals.on("Form40", [&h, save](zui::TForm&) {
                             pickItem(h, Form40->Button5, 13);
                             Form40->Edit3->setText("12,5");
                             Form40->Edit1->setText("7");
                             save();
                         });
                         click(Form38->Button1);
                     });
                     doubleClickRow(Form37->DBGridEh1, DataModule6->stock_in->currentRow());
                 });
                 click(Form36->Button1);
             });
             Form36->showModal();
             DataModule6->stock->close();
         },
         {{"count", [] { return Form40->Edit3; }, true, "cnt_gds"}, {"price", [] { return Form40->Edit1; }, true, "price"}}},
        {"move", "stk_stocks.stock_move", "true", sqlReset("delete from stk_stocks.stock_move; update stk_stocks.stock set count = 20 where id_ii = 13 and id_stock = 9"),
         [](ScreenTest& t, const std::function<void()>& save) {
             // The reset empties stock_move and puts 20 of item 13 in warehouse 9, so the
             // condition 'true' reads the move the save writes. The quantity box keeps Form56's
             // own value until check clears it.
             Hostile& h = static_cast<Hostile&>(t);
             DataModule6->stock->open();
             h.modals.on("Form36", [&h, save](zui::TForm&) {
                 ASSERT_TRUE(DataModule6->stock->locate("id_ii;id_stock", QVariantList{13, 9}));
                 h.modals.on("Form56", [save](zui::TForm&) {
                     chooseLookup(Form56->LCB_stk_to, 8);
                     save();
                 });
                 click(Form36->Button2);
             });
             Form36->showModal();
             DataModule6->stock->close();
         },
         {{"quantity", [] { return Form56->Edit4; }, true, "cnt"}}},
        {"shift record", "accounts_dep.smena", "id_doc_item = 100",
         [](ShopFloorTest& t) { static_cast<Hostile&>(t).freshLine(); },
         [](ScreenTest& t, const std::function<void()>& save) {
             Hostile& h = static_cast<Hostile&>(t);
             h.modals.on("Form45", [](zui::TForm&) {
                 pickDate(Form45->DateT, QDate(2026, 2, 9));
                 click(Form45->Button1);
             });
             h.modals.on("Form11", [&h, save](zui::TForm&) {
                 chooseLookup(Form11->LCB_id_doc, 41);
                 chooseLookup(Form11->LCB_id_doc_item, 100);
                 h.pickWorker(Form11->Button3, "Иванов");
                 Form11->Edit3->setText("4");
                 Form11->Edit6->setText("8");
                 Form11->Edit4->setText("0");
                 save();
             });
             Form45->showModal();
         },
         {{"quantity", [] { return Form11->Edit3; }, true, "kol_vo"},
          {"hours", [] { return Form11->Edit6; }, true, "time"},
          {"rejects", [] { return Form11->Edit4; }, true, "brak"}}},
        {"person", "cmn_contractor.person", "id = 2", {},
         catalogueChange([] { return Form5; }, [] { return DataModule6->workers; }, [] { return Form2; }, 2),
         {{"surname", [] { return Form2->Edit1; }, false, "s_second_name"},
          {"first name", [] { return Form2->Edit2; }, false, "s_first_name"},
          {"patronymic", [] { return Form2->Edit3; }, false, "s_third_name"}}},
        {"role", "adm_role.roles", "id = 2", {},
         catalogueChange([] { return Form35; }, [] { return DataModule6->role; }, [] { return Form58; }, 2),
         {{"name", [] { return Form58->Edit2; }, false, "s_caption"}, {"system name", [] { return Form58->Edit1; }, false, "s_name"}}},
        {"operation", "mnf_operation.operation", "id = (select min(id) from mnf_operation.operation where id_proc_tech = 2)", {},
         [](ScreenTest& t, const std::function<void()>& save) {
             Hostile& h = static_cast<Hostile&>(t);
             // The operation's id is read before opening, with the same query as the row
             // condition, and then located among the operations of process 2.
             const int op = h.value("select min(id) from mnf_operation.operation where id_proc_tech = 2").toInt();
             inProcess(h, 2, [&h, op, save] {
                 ASSERT_TRUE(DataModule6->operation->locate("id", op));
                 h.modals.on("Form10", [save](zui::TForm&) { save(); });
                 // Button2 of the process editor opens the operation editor Form10, whose save
                 // button is given explicitly below.
                 click(Form33->Button2);
             });
         },
         {{"position", [] { return Form10->Edit1; }, true, "orderby"}, {"price", [] { return Form10->Edit3; }, true, "price"}},
         [] { return Form10->Button1; }},
        // "Исполнитель" and "Контрагент" of the request headers (43, 61) are filled by pickers only: nothing to type.
        {"process", "mnf_proc_tech.proc_tech", "id = 3", {},
         [](ScreenTest& t, const std::function<void()>& save) { inProcess(static_cast<Hostile&>(t), 3, save); },
         // Edit1 under the operations writes nothing.
         {{"name", [] { return Form33->Edit3; }, false, "s_caption"}},
         [] { return Form33->Button6; }},
        {"receipt order", "stk_stocks.stock_in", "id = 4", {},
         [](ScreenTest& t, const std::function<void()>& save) {
             // The path runs from the stock screen to its orders, where Button2 on order 4 opens
             // the order header Form39.
             Hostile& h = static_cast<Hostile&>(t);
             DataModule6->stock->open();
             h.modals.on("Form36", [&h, save](zui::TForm&) {
                 h.modals.on("Form37", [&h, save](zui::TForm&) {
                     ASSERT_TRUE(DataModule6->stock_in->locate("id", 4));
                     h.modals.on("Form39", [save](zui::TForm&) { save(); });
                     click(Form37->Button2);
                 });
                 click(Form36->Button1);
             });
             Form36->showModal();
             DataModule6->stock->close();
         },
         {{"document number", [] { return Form39->Edit2; }, true, "id_accomp_doc::numeric"}}},
        {"shift record change", "accounts_dep.smena", "id_doc_item = 100", [](ShopFloorTest& t) { recordLine(static_cast<Hostile&>(t)); },
         [](ScreenTest& t, const std::function<void()>& save) {
             // No boxes are filled here: the record made by recordLine already holds valid values
             // when Form11 opens for the change.
             Hostile& h = static_cast<Hostile&>(t);
             h.modals.on("Form45", [](zui::TForm&) {
                 pickDate(Form45->DateT, QDate(2026, 2, 9));
                 ASSERT_TRUE(DataModule6->Smena1->locate("id_doc_item", 100));
                 click(Form45->Button2);
             });
             h.modals.on("Form11", [save](zui::TForm&) { save(); });
             Form45->showModal();
         },
         // The quantity is locked in a change.
         {{"hours", [] { return Form11->Edit6; }, true, "time"},
          {"rejects", [] { return Form11->Edit4; }, true, "brak"}}},
    };
    // Tests every box of every editor, in table order. A fatal assertion inside check ends only
    // that call, so the loop goes on to the next value.
    for (const Editor& e : editors)
        for (const Box& b : e.boxes) {
            // A plain value first: the editor is reached and writes, so that a refusal below is the text's.
            check(e, b, b.number ? QStringLiteral("1") : QStringLiteral("Проверка"), true);
            // Number boxes get kNumbers typed, and text boxes get kTexts set whole; each value
            // starts from the editor's reset.
            for (const QString& typed : b.number ? kNumbers : kTexts) check(e, b, typed);
        }
}
