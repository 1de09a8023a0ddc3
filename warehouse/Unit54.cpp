/*
 * Provides the form that writes a new finished-goods receipt order. It has two lookup lists over
 * the department table, each filtered by its own type. FormActivate resets the date to today and
 * reopens both lists. Button1Click checks both choices, inserts one stock_in row and keeps its new
 * key in written, so the caller can move to it.
 */
#include "Unit54.h"

#include "Unit6.h"
#include "zui_msg.h"

#include <QDate>

TForm54* Form54 = nullptr;

TForm54::TForm54(QWidget* parent)
    : zui::EditorScreen({"Form54", QStringLiteral("Приход (54)"), zui::Placement::CentredOnDesktop, DataModule6->ADO_DB,
                         QStringLiteral("Приходный ордер")},
                        parent) {
    // The type filters stand as written; this list and dep_in read disjoint sets of departments.
    dep_from = ownQuery(this, "dep_from",
                        QStringLiteral("SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =-1"));
    dep_in = ownQuery(this, "dep_in",
                      QStringLiteral("SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =0 or d.type=1"));

    GroupBox1 = group();
    DateTimePicker1 = zparts::named(new zui::DatePicker, "DateTimePicker1");
    addRow(QStringLiteral("Дата:"), DateTimePicker1);
    LCB_dep_from = addLookup("LCB_dep_from", QStringLiteral("Подразделение:"), dep_from);
    LCB_dep_from->setMinimumWidth(260);
    LCB_dep_in = addLookup("LCB_dep_in", QStringLiteral("Склад отгрузки:"), dep_in);
}

// The date is reset on each activation, while the lookups keep their previous choice.
void TForm54::FormActivate() {
    DateTimePicker1->setDate(QDate::currentDate());
    dep_from->open();
    dep_in->open();
}

void TForm54::Button1Click() {
    // The boxes keep their last choice; nothing chosen is refused before any statement.
    if (keyOr0(LCB_dep_from) <= 0 || keyOr0(LCB_dep_in) <= 0)
        return zui::msg::error(QStringLiteral("Все поля должны быть заполнены!"));
    // The producing department's key goes into id_jur_pers and the warehouse's into id_department.
    // id_accomp_doc is written as 0, and the date is sent as dd.MM.yyyy text. written is set
    // before close(), so the opener reads the new key once the modal call returns.
    written = zdb::insertedId(*DataModule6->ADO_DB,
                              QStringLiteral("INSERT INTO stk_stocks.stock_in (date_in, id_accomp_doc, id_jur_pers, id_department)VALUES('") +
                                  DateTimePicker1->date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("', 0, ") +
                                  QString::number(keyOr0(LCB_dep_from)) + QStringLiteral(", ") + QString::number(keyOr0(LCB_dep_in)) +
                                  QStringLiteral(")"));
    close();
}
