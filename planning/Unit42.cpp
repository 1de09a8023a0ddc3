/*
 * Screen of one request's lines. The header fields follow the current row of the shared app_doc
 * list, while the screen's own app_spec query lists the lines of the request named by its
 * :id_app_doc parameter. Adding a line hands over to Form44, which is prepared here and shown
 * modally. Deleting checks the line again under a row lock before removing it. Printing builds a
 * paper document from the lines the grid holds.
 */
#include "Unit42.h"

#include "Unit44.h"
#include "Unit6.h"
#include "requests.h"
#include "zui_msg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TForm42* Form42 = nullptr;

namespace {

// Paint is a second join to inventory_items (ii2) through id_ral, so a line without a matching
// paint item shows an empty colour. The unit comes through the product's id_msm.
const char* kAppSpec =
    "SELECT as1.id, id_ii, ii.marka ii_s_caption, ii.id_msm, m.s_identification as msm_s_caption, cnt, id_app_doc, as1.state, "
    "ii2.marka as ral_s_code, as1.price, as1.cost_price\n"
    "FROM mnf_app.app_spec as1 \n"
    "left join cmn_inventory_items.inventory_items ii2 on as1.id_ral = ii2.id \n"
    "left join cmn_inventory_items.inventory_items ii on as1.id_ii = ii.id\n"
    "left join cmn_msm.msm m on m.id = ii.id_msm\n"
    "where as1.id_app_doc =:id_app_doc";

// Shared by the early check on the cached row and the check on the locked row, so both refusals
// read the same.
const QString kInWork = QStringLiteral("Невозможно удалить принятую в работу строку спецификации!");

}  // namespace

TForm42::TForm42(QWidget* parent)
    : zui::DocumentScreen({"Form42", QStringLiteral("Ведение данных (42)"), QStringLiteral("Заявка")}, parent) {
    app_spec = ownQuery(this, "app_spec", QString::fromUtf8(kAppSpec));
    // The statement has no order: the lines are shown in the order they were entered.
    app_spec->setSort(QStringLiteral("id ASC"));

    DBText1 = headerField("DBText1", QStringLiteral("Номер:"), QStringLiteral("id"));
    DBText2 = headerField("DBText2", QStringLiteral("Дата пр-ва:"), QStringLiteral("d_mnf"));
    DBText3 = headerField("DBText3", QStringLiteral("Дата отгр.:"), QStringLiteral("d_out"));
    DBText4 = headerField("DBText4", QStringLiteral("Контрагент:"), QStringLiteral("s_jp_caption"), 420);
    DBText5 = headerField("DBText5", QStringLiteral("Исполнитель:"), QStringLiteral("s_person_caption"), 420);
    bindHeader(DataModule6->app_doc);

    linesLabel(QStringLiteral("Спецификация:"));
    using A = zui::DBGrid::Align;
    DBGridEh1 = linesGrid("DBGridEh1", app_spec,
                          {{QStringLiteral("Изделие"), QStringLiteral("ii_s_caption"), A::Auto, 260},
                           {QStringLiteral("Количество"), QStringLiteral("cnt"), A::Auto, 90},
                           {QStringLiteral("Ед. изм."), QStringLiteral("msm_s_caption"), A::Centre, 70},
                           {QStringLiteral("Цвет"), QStringLiteral("ral_s_code"), A::Auto, 100},
                           {QStringLiteral("Цена"), QStringLiteral("price"), A::Auto, 90},
                           {QStringLiteral("Себес."), QStringLiteral("cost_price"), A::Auto, 90}},
                          740, 300);
    // Lines not yet taken into work stand out.
    DBGridEh1->setRowColors([this](int row) {
        zui::DBGrid::RowColors c;
        // The state column is looked up at each call. If the statement lacks it (index below 0),
        // no row is coloured. Rows in state 0 get the light red background, and every other state
        // keeps the default.
        const int state = app_spec->fieldIndex(QStringLiteral("state"));
        if (state >= 0 && app_spec->value(row, state).toInt() == 0) c.background = QColor(255, 238, 238);
        return c;
    });

    Button1 = zparts::button("Button1", QStringLiteral("Добавить"));
    Button3 = zparts::button("Button3", QStringLiteral("Удалить"));
    Button4 = zparts::button("Button4", QStringLiteral("Выход"));
    Button5 = printButton("Button5", [this] { return paper(); });
    buttons({Button1, Button3, Button5}, Button4);
    zui::on(Button1, &QPushButton::clicked, this, &TForm42::Button1Click);
    zui::on(Button3, &QPushButton::clicked, this, &TForm42::Button3Click);
}

void TForm42::Button1Click() {
    // Form44 is shared, so every field it may still hold from an earlier use is cleared. Its paint
    // list is reopened to read current paints, and the paint choice is reset to key 0, the id_ral
    // that app_spec uses for a line without paint.
    Form44->Edit1->clear();
    Form44->Edit2->clear();
    Form44->Edit3->clear();
    Form44->ral->close();
    Form44->ral->open();
    Form44->LCB_ral->setKeyValue(0);
    Form44->GroupBox1->setTitle(QStringLiteral("Заявка в производство № ") + QString::number(id_app_doc_sel));
    Form44->Label2->clear();
    // Tag is set before the modal call so Form44 sees it while shown. After the dialog returns,
    // the paint list is closed so it does not stay open between uses.
    Form44->Tag = 1;
    Form44->showModal();
    Form44->ral->close();
}

void TForm42::Button3Click() {
    // Nothing happens on a closed or empty list. The cached state only refuses early. The id and
    // row position are captured before the dialog so the later reopen can return to the same
    // position.
    if (!app_spec->active() || app_spec->isEmpty()) return;
    if (app_spec->fieldByName(QStringLiteral("state")).asInteger() != 0) return zui::msg::error(kInWork);
    const int id = int(app_spec->fieldByName(QStringLiteral("id")).asInteger());
    const int recNo = app_spec->recNo();
    if (!zui::msg::question(QStringLiteral("Удалить строку?"), QStringLiteral("Удаление"))) return;
    // Decided again on the locked line: another workstation may have
    // reserved or deleted it since the list was read.
    enum class Outcome { Deleted, Gone, InWork } outcome;
    {
        // The transaction lives only in this block, and only the Deleted branch commits. FOR
        // UPDATE holds the line until then, so no other workstation can change its state between
        // the check and the delete.
        zdb::Transaction t(*DataModule6->ADO_DB);
        zdb::Query line(DataModule6->ADO_DB);
        line.setSql(QStringLiteral("select state from mnf_app.app_spec where id=") + QString::number(id) +
                    QStringLiteral(" for update"));
        line.open();
        if (line.isEmpty()) {
            outcome = Outcome::Gone;
        } else if (line.fieldByName(QStringLiteral("state")).asInteger() != 0) {
            outcome = Outcome::InWork;
        } else {
            DataModule6->cmd_all->execute(QStringLiteral("delete from  mnf_app.app_spec where id=") + QString::number(id));
            t.commit();
            outcome = Outcome::Deleted;
        }
    }
    // The list is reopened in every outcome so it shows what is in the database now. restoreRow
    // returns to the old position, and the message comes after so the refreshed list is behind it.
    app_spec->reopen();
    zui::restoreRow(app_spec, recNo);
    if (outcome == Outcome::Gone)
        zui::msg::warning(QStringLiteral("Строка уже удалена на другом рабочем месте."));
    else if (outcome == Outcome::InWork)
        zui::msg::error(kInWork);
}

zui::PaperDocument TForm42::paper() const {
    using K = zui::PaperDocument::Kind;
    zui::PaperDocument doc(QStringLiteral("Заявка в производство № ") + headerValue(QStringLiteral("id")));
    doc.field(QStringLiteral("Дата производства:"), headerValue(QStringLiteral("d_mnf")))
        .field(QStringLiteral("Дата отгрузки:"), headerValue(QStringLiteral("d_out")))
        .field(QStringLiteral("Заказчик:"), headerValue(QStringLiteral("s_jp_caption")))
        .field(QStringLiteral("Исполнитель:"), headerValue(QStringLiteral("s_person_caption")));
    doc.columns({{QStringLiteral("Изделие")},
                 {QStringLiteral("Количество"), K::Number},
                 {QStringLiteral("Ед. изм.")},
                 {QStringLiteral("Цвет")},
                 {QStringLiteral("Цена"), K::Price},
                 {QStringLiteral("Сумма"), K::Money, true}});
    // text reads a row's display text by field name, looking the field index up at each call.
    const auto text = [this](int row, const char* field) { return app_spec->text(row, app_spec->fieldIndex(QLatin1String(field))); };
    for (int r = 0; app_spec->active() && r < app_spec->recordCount(); ++r) {
        // The sum is computed in Decimal from the displayed texts and shown with 2 places: cnt 3
        // and price 12.50 give 37.50. Only an active list contributes lines; otherwise the paper
        // has the header and signatures only.
        const zui::Decimal sum = zui::Decimal::parse(text(r, "cnt")) * zui::Decimal::parse(text(r, "price"));
        doc.line({text(r, "ii_s_caption"), text(r, "cnt"), text(r, "msm_s_caption"), text(r, "ral_s_code"),
                  text(r, "price"), sum.text(2)});
    }
    return doc.signature(QStringLiteral("Заявку составил")).signature(QStringLiteral("Принял в производство"));
}
