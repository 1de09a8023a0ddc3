// The grid and the dataset cursor in step, and the grid's user events.
#include "zui_testing.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zui::testing;
using zdb::FieldType;

namespace {

// Forty records are padded "Изделие 01" to "Изделие 40" so that name order and name patterns match
// id order. Price is id × 1.5, and accept is false for every third id. Column 4 has no field and
// carries the cell button.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds.setColumns({{"id", FieldType::Integer},
                       {"marka", FieldType::Text},
                       {"price", FieldType::Float},
                       {"accept", FieldType::Boolean}});
        std::vector<std::vector<QVariant>> rows;
        for (int i = 1; i <= 40; ++i)
            rows.push_back({i, QStringLiteral("Изделие %1").arg(i, 2, 10, QLatin1Char('0')), i * 1.5, i % 3 != 0});
        ds.setRows(rows);

        grid.addColumn("№", "id");
        grid.addColumn("Марка", "marka");
        grid.addColumn("Цена", "price");
        grid.addColumn("Принят", "accept", zui::DBGrid::Align::Centre);
        grid.addColumn("", {});  // the cell-button column
        grid.setCellButton(4);
        grid.resize(500, 300);
        // The dataset stays closed here, so each test sees the grid before the open.
        grid.setDataset(&ds);
    }

    // The grid's current view row, or -1 when there is none.
    int gridRow() const { return grid.currentIndex().row(); }
    QString cell(int row, int column) const { return grid.model()->index(row, column).data().toString(); }

    RecordedMessages messages;
    MemoryDataset ds;
    zui::DBGrid grid;
};

}  // namespace

TEST_F(GridTest, FollowsTheDatasetThroughOpenMovesSortFilterAndClose) {
    EXPECT_EQ(grid.model()->rowCount(), 0);
    ds.open();
    EXPECT_EQ(grid.model()->rowCount(), 40);
    EXPECT_EQ(gridRow(), 0);

    // recNo counts from 1 and grid rows from 0, so record 30 is row 29.
    ds.setRecNo(30);
    EXPECT_EQ(gridRow(), 29);
    EXPECT_EQ(grid.selectedRows(), QList<int>{29});
    ds.last();
    EXPECT_EQ(gridRow(), 39);
    ASSERT_TRUE(ds.locate("marka", QStringLiteral("Изделие 07")));
    // locate makes the match current: "Изделие 07" is record 7, at row 6.
    EXPECT_EQ(gridRow(), 6);

    ds.setSort("id DESC");  // the cursor keeps its row, now at another place
    EXPECT_EQ(cell(0, 0), "40");
    // In descending order id 7 sits at row 33 (40 − 7), and the grid must be there too.
    EXPECT_EQ(gridRow(), ds.currentRow());
    EXPECT_EQ(cell(gridRow(), 1), "Изделие 07");

    ds.setFilter("marka like 'Изделие 1%'");
    ds.setFiltered(true);
    // Ids 10 to 19 match the pattern, which gives 10 rows.
    EXPECT_EQ(grid.model()->rowCount(), 10);
    EXPECT_EQ(gridRow(), ds.currentRow());

    ds.close();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_TRUE(grid.selectedRows().isEmpty());

    // Filter and sort are reset before the new rows, so the single new record shows as read.
    ds.setFiltered(false);
    ds.setSort({});
    ds.setRows({{7, "Новое", 1.0, true}});
    ds.open();
    EXPECT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(cell(0, 1), "Новое");
    EXPECT_EQ(gridRow(), 0);
}

TEST_F(GridTest, ClicksAndKeysMoveTheDataset) {
    ds.open();
    showAndActivate(&grid);
    // Clicking row 4 makes record 5 current; Down then moves to 6, and End to 40.
    clickRow(&grid, 4);
    EXPECT_EQ(ds.recNo(), 5);
    grid.setFocus();
    pressKey(&grid, Qt::Key_Down);
    EXPECT_EQ(ds.recNo(), 6);
    pressKey(&grid, Qt::Key_End);
    EXPECT_EQ(ds.recNo(), 40);
    // None of these moves may raise a message box.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(GridTest, DoubleClickTitleClickAndCellButton) {
    ds.open();
    showAndActivate(&grid);
    QSignalSpy doubles(&grid, &zui::DBGrid::rowDoubleClicked);
    QSignalSpy titles(&grid, &zui::DBGrid::titleClicked);
    QSignalSpy buttons(&grid, &zui::DBGrid::cellButtonClicked);
    int recNoAtDoubleClick = 0;
    // The handler reads recNo while the signal is being handled. This shows the cursor was already
    // on record 3 (row 2) when the double click was announced.
    zui::on(&grid, &zui::DBGrid::rowDoubleClicked, &grid, [&] { recNoAtDoubleClick = ds.recNo(); });

    doubleClickRow(&grid, 2);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(recNoAtDoubleClick, 3);

    clickTitle(&grid, 1);
    ASSERT_EQ(titles.count(), 1);
    // The signal carries the clicked column; the order stays the same, so row 0 is still id 1.
    EXPECT_EQ(titles.at(0).at(0).toInt(), 1);
    EXPECT_EQ(cell(0, 0), "1") << "the grid never sorts by itself";

    int recNoAtButton = 0;
    zui::on(&grid, &zui::DBGrid::cellButtonClicked, &grid, [&] { recNoAtButton = ds.recNo(); });
    // The button in row 5, column 4 must announce column 4 with record 6 already current.
    clickCellButton(&grid, 5, 4);
    ASSERT_EQ(buttons.count(), 1);
    EXPECT_EQ(buttons.at(0).at(0).toInt(), 4);
    EXPECT_EQ(recNoAtButton, 6);
    EXPECT_EQ(doubles.count(), 1) << "a button press is not a double click";
}

TEST_F(GridTest, RowColoursAndAlignment) {
    const QColor lightRed(255, 238, 238), darkRed(128, 0, 0);
    const int accept = 3;
    // The callback gets a dataset row index, and column 3 is accept. Unaccepted rows, ids 3, 6, 9
    // and so on, get light red on dark red; an empty RowColors means no colour.
    grid.setRowColors([&](int row) -> zui::DBGrid::RowColors {
        if (ds.value(row, accept).toBool()) return {};
        return {lightRed, darkRed};
    });
    ds.open();
    auto colour = [&](int row, int role) { return grid.model()->index(row, 1).data(role).value<QColor>(); };
    // Row 2 is id 3, the first unaccepted record.
    EXPECT_EQ(colour(2, Qt::BackgroundRole), lightRed);  // id 3 is not accepted
    EXPECT_EQ(colour(2, Qt::ForegroundRole), darkRed);
    EXPECT_FALSE(colour(0, Qt::BackgroundRole).isValid());
    // Under this sort row 0 must be unaccepted, so the colour is looked up by record and not by
    // position.
    ds.setSort("accept, id");  // colours go with the rows, not the places
    EXPECT_EQ(colour(0, Qt::BackgroundRole), lightRed);

    // A column's colours lie under the rows': a coloured row keeps its own.
    const QColor dayOff(214, 222, 240);
    grid.setColumnColors(1, {dayOff, Qt::black});
    EXPECT_EQ(colour(0, Qt::BackgroundRole), lightRed);
    EXPECT_EQ(colour(0, Qt::ForegroundRole), darkRed);
    // Under this sort the last row is an accepted record, so it shows the column colour alone.
    const int plain = ds.recordCount() - 1;  // accepted
    EXPECT_EQ(colour(plain, Qt::BackgroundRole), dayOff);
    EXPECT_EQ(colour(plain, Qt::ForegroundRole), QColor(Qt::black));
    // Column 0 has no colours of its own, so its background stays unset.
    EXPECT_FALSE(grid.model()->index(plain, 0).data(Qt::BackgroundRole).isValid());
    grid.setColumnColors(1, {});
    EXPECT_FALSE(colour(plain, Qt::BackgroundRole).isValid());

    auto align = [&](int column) {
        return Qt::Alignment(grid.model()->index(0, column).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    };
    // Auto puts the integer and float columns on the right and text on the left; Centre gives a
    // horizontal centre.
    EXPECT_EQ(align(0), Qt::AlignRight);
    EXPECT_EQ(align(1), Qt::AlignLeft);
    EXPECT_EQ(align(2), Qt::AlignRight);
    EXPECT_EQ(align(3), Qt::AlignHCenter);
    // Row 0 is an unaccepted record under the current sort, so its accept cell reads "0".
    EXPECT_EQ(cell(0, 3), "0") << "booleans show as the dataset's text";
}

TEST_F(GridTest, MultiSelectKeepsTheUsersRowsWhenTheCursorMovesFromCode) {
    grid.setMultiSelect(true);
    ds.open();
    showAndActivate(&grid);
    EXPECT_TRUE(grid.selectedRows().isEmpty());
    clickRow(&grid, 3);
    clickRow(&grid, 1, Qt::ControlModifier);
    clickRow(&grid, 6, Qt::ControlModifier);
    // Ctrl-clicks add rows to the selection, and the list comes back in row order, not click
    // order. The cursor follows the last click, row 6, which is record 7.
    EXPECT_EQ(grid.selectedRows(), QList<int>({1, 3, 6}));
    EXPECT_EQ(ds.recNo(), 7);
    ds.setRecNo(2);
    ds.setRecNo(4);
    // Moves made from code change the current row to 3 (record 4) but keep the user's selection.
    EXPECT_EQ(grid.selectedRows(), QList<int>({1, 3, 6}));
    EXPECT_EQ(gridRow(), 3);
    ds.reopen();
    // Reopening the dataset clears the selection.
    EXPECT_TRUE(grid.selectedRows().isEmpty());
}

TEST_F(GridTest, AHundredThousandRowsStayCheap) {
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(100000);
    // Each row holds i, "m" followed by i, i × 0.5 and true, with i running from 0 to 99999.
    for (int i = 0; i < 100000; ++i) rows.push_back({i, QStringLiteral("m%1").arg(i), i * 0.5, true});
    ds.setRows(std::move(rows));
    showAndActivate(&grid);
    QElapsedTimer t;
    t.start();
    ds.open();
    ds.last();
    grid.viewport()->repaint();
    ds.setRecNo(50000);
    grid.viewport()->repaint();
    // Generous bound: a model that touched every row per move would take far longer.
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(gridRow(), 49999);
}
