// What a grid shows, handed on to a spreadsheet: an Excel workbook (.xlsx,
// written by libxlsxwriter) or a CSV text for any spreadsheet program.
#pragma once

#include <QString>

class QWidget;

namespace zui {

class DBGrid;

// Writes the grid's shown columns (titles and widths, in the order shown) and
// the rows of its dataset's view, in the filter and sort in force, to 'path'.
// A name ending in ".csv" gives UTF-8 text with a byte-order mark, cells
// separated by ';', decimal commas, days as DD.MM.YYYY; any other name an
// .xlsx workbook where numbers stay numbers and days stay days. The file
// appears whole or not at all: an existing file is replaced only by a
// complete one. A failure throws std::runtime_error with a message for the
// user. Returns the number of rows written.
int exportGrid(const DBGrid& grid, const QString& path);

// The context menu's export: asks for the file, then exportGrid. A name
// without an extension gets the one of the chosen type.
void exportGridAs(DBGrid* grid);

// A save dialog (tests answer it through hooks::setSaveFileAsker). 'suggested'
// is a file name; it is offered in the folder chosen last. Empty: cancelled.
QString askSaveFile(QWidget* parent, const QString& caption, const QString& suggested, const QString& filters);

// The caption of the screen that holds 'w', without its number:
// "Приходные ордера (37)" gives "Приходные ордера".
QString screenCaption(const QWidget* w);

}  // namespace zui
