/*
 * Lets the user pick the warehouse for the current issue line of DataModule6->spec_out. stk_id
 * lists every warehouse holding the item, with its reserve. Button1Click passes the chosen
 * warehouse to zwh::chooseIssueWarehouse, then refreshes spec_out on the same row and closes.
 */
#include "Unit57.h"

#include "Unit6.h"
#include "supply.h"
#include "zui_msg.h"
#include "warehouse.h"

#include <QPushButton>

TForm57* Form57 = nullptr;

namespace {

// cnt is the row's reserve, not its count; s_full_caption shows department, mark, reserve and unit
// on one line.
const char* kStkId =
    "SELECT d.id, d.s_caption, s.reserve as cnt, s.id_ii, ii.marka as ii_s_caption, m.s_identification as msm_s_caption, "
    "format('%s - %s - %s %s'::text,d.s_caption, ii.marka, s.reserve, m.s_identification) AS s_full_caption\n"
    "FROM cmn_department.department d, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, stk_stocks.stock s\n"
    "where s.id_ii = ii.id and m.id = ii.id_msm and d.id = s.id_stock and ii.id=:id_ii";

}  // namespace

TForm57::TForm57(QWidget* parent)
    : zui::EditorScreen({"Form57", QStringLiteral("Выбор склада отгрузки (57)"), zui::Placement::CentredOnDesktop, DataModule6->ADO_DB,
                         {}, QStringLiteral("Выход")},
                        parent) {
    stk_id = ownQuery(this, "stk_id", QString::fromUtf8(kStkId));
    LCB_stk_id = addLookup("LCB_stk_id", QStringLiteral("Склад отгрузки:"), stk_id, QStringLiteral("id"),
                           QStringLiteral("s_full_caption"));
    LCB_stk_id->setMinimumWidth(380);
    Button1->setText(QStringLiteral("Выбрать"));
}

void TForm57::Button1Click() {
    zdb::Query* so = DataModule6->spec_out;
    // The warehouse the box shows, or the first one when it shows none.
    const int chosen = LCB_stk_id->hasChoice() ? keyOr0(LCB_stk_id) : 0;
    // With no choice the cursor is moved to the first row, and that row's id becomes the
    // warehouse. An empty list gives 0, which is refused.
    if (chosen == 0 && !stk_id->isEmpty()) stk_id->first();
    const int warehouse = chosen != 0 ? chosen : (stk_id->isEmpty() ? 0 : stk_id->fieldByName(QStringLiteral("id")).asInteger());
    if (warehouse == 0 || so->isEmpty()) {
        zui::msg::error(QStringLiteral("Недостаточно ТМЦ на складе!"));
        return;
    }
    // The check runs on the locked stock rows, not on the figures the box shows.
    const zwh::Outcome r = zwh::chooseIssueWarehouse(*db(), so->fieldByName(QStringLiteral("id")).asInteger(), warehouse);
    // Short also covers a warehouse with no stock row of the item.
    if (r == zwh::Outcome::Short) {
        zui::msg::error(QStringLiteral("Недостаточно ТМЦ на складе!"));
        return;
    }
    // The list is refreshed whatever the outcome, and a Gone or AlreadyDone outcome is reported
    // only after the form has closed.
    zui::reopenKeepingRow(so);
    close();
    if (r != zwh::Outcome::Done) zui::msg::error(zsup::kChangedElsewhere);
}
