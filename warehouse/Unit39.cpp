/*
 * Edits the header of a receipt order: counterparty, date, accompanying document number and
 * warehouse. Tag 1 inserts a new order; any other Tag rewrites the current row of
 * DataModule6->stock_in. Both ways end with that list reread onto the order. The warehouse of an
 * order that already has accepted lines cannot be changed; this is checked before the write and
 * again inside it.
 */
#include "Unit39.h"

#include "Unit6.h"
#include "supply.h"
#include "zui_msg.h"

#include <QLineEdit>

TForm39* Form39 = nullptr;

TForm39::TForm39(QWidget* parent)
    : zui::EditorScreen({"Form39", QStringLiteral("Ведение приходных ордеров (39)"), zui::Placement::AsDesigned, DataModule6->ADO_DB,
                         QStringLiteral("Приходный ордер")},
                        parent) {
    jur_person = ownQuery(this, "jur_person", QStringLiteral("select jp.* from cmn_contractor.jur_person jp"));
    department = ownQuery(this, "department",
                          QStringLiteral("SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =2"));

    GroupBox1 = group();
    Edit1 = addEdit("Edit1", QStringLiteral("Номер:"), 120);
    Edit1->setEnabled(false);
    LCB_jur_person = addLookup("LCB_jur_person", QStringLiteral("Контрагент:"), jur_person, QStringLiteral("id"),
                               QStringLiteral("s_full_caption"));
    LCB_jur_person->setMinimumWidth(300);
    DateTimePicker1 = zparts::named(new zui::DatePicker, "DateTimePicker1");
    addRow(QStringLiteral("Дата:"), DateTimePicker1);
    Edit2 = addEdit("Edit2", QStringLiteral("Сопроводит. док-т:"), 120);
    zui::setKeyFilter(Edit2, zui::Keys::DigitsOnly);
    LCB_department = addLookup("LCB_department", QStringLiteral("Склад:"), department);
}

// A missing lookup key reads as 0, so both counterparty and warehouse must be picked before
// anything is written.
void TForm39::Button1Click() {
    if (keyOr0(LCB_jur_person) <= 0 || keyOr0(LCB_department) <= 0)
        return zui::msg::error(QStringLiteral("Все поля должны быть заполнены!"));
    // A blank document number is stored as 0; Edit2 takes digits only.
    const QString number = Edit2->text().trimmed().isEmpty() ? QStringLiteral("0") : Edit2->text().trimmed();
    const QString day = zdb::quoted(DateTimePicker1->date().toString(QStringLiteral("dd.MM.yyyy")));
    const QString counterparty = QString::number(keyOr0(LCB_jur_person));
    const QString warehouse = QString::number(keyOr0(LCB_department));
    zdb::Query* orders = DataModule6->stock_in;
    if (Tag == 1) {
        const qlonglong id = zdb::insertedId(*DataModule6->ADO_DB,
                                             QStringLiteral("INSERT INTO stk_stocks.stock_in (date_in, id_accomp_doc, id_jur_pers, id_department)VALUES(") +
                                                 day + ", " + zdb::quoted(number) + ", " + counterparty + ", " + warehouse + ")");
        zui::reopenAt(orders, id);
    } else {
        const qlonglong id = orders->fieldByName(QStringLiteral("id")).asInteger();
        // Accepted lines lie in the order's warehouse: moving the order would leave them behind.
        const QString stays = QStringLiteral("(id_department=") + warehouse +
                              QStringLiteral(" or not exists (select 1 from stk_stocks.spec_in si where si.id_stock_in=") +
                              QString::number(id) + QStringLiteral(" and si.accept))");
        // Gives 1 only when the order exists and the change is refused, so the user gets a reason
        // before any write.
        zdb::Query moved(DataModule6->ADO_DB);
        moved.setSql(QStringLiteral("select count(*) as n from stk_stocks.stock_in where id=") + QString::number(id) +
                     QStringLiteral(" and not ") + stays);
        moved.open();
        if (moved.fieldByName(QStringLiteral("n")).asInteger() > 0)
            return zui::msg::error(QStringLiteral("Строки ордера уже приняты на склад: склад ордера сменить нельзя."));
        // The same condition in the WHERE clause catches a line accepted elsewhere between the
        // check and the update; in that case no row is written.
        const bool written = zsup::writeOne(QStringLiteral("UPDATE stk_stocks.stock_in SET id_jur_pers=") + counterparty +
                                            ", id_accomp_doc=" + zdb::quoted(number) + ", date_in=" + day +
                                            ", id_department=" + warehouse + " where id=" + QString::number(id) +
                                            QStringLiteral(" and ") + stays);
        zui::reopenAt(orders, id);
        // Without a written row the screen stays open after the reread, still holding the user's
        // entries.
        if (!written) return;
    }
    close();
}
