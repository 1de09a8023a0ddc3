/*
 * Sets up the test application and stands in for every window that would otherwise wait for a
 * user. ensureApp creates a single offscreen QApplication and installs default hooks that fail the
 * current test on any modal screen, message box, save dialog or print preview. ScriptedModals,
 * RecordedMessages, SavedFiles and PrintPreviews each replace one of those hooks in their
 * constructor, keep the hook they replaced, and restore it in their destructor, where they also
 * report queued entries that were never used. Nested objects must therefore end in reverse order,
 * which scope gives them. The input helpers check that a control is reachable, or actually on
 * screen for the mouse, before sending real Qt events. printToPdf combines a SavedFiles, a
 * PrintPreviews and pdftotext.
 */
#include "zui_testing.h"

#include "zui_hooks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QWindow>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace zui::testing {

namespace {

// Converts text for gtest's std::ostream messages.
std::string s(const QString& text) { return text.toStdString(); }

// Uses the objectName, then a button's text, then the class name, prefixed with the window's
// objectName when it has one: a nameless button "OK" in window "orders" gives "orders.OK".
QString describe(const QWidget* w) {
    if (!w) return QStringLiteral("(null)");
    QString name = w->objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && name.isEmpty()) name = b->text();
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
    if (w->window() && w->window() != w && !w->window()->objectName().isEmpty())
        name = w->window()->objectName() + QLatin1Char('.') + name;
    return name;
}

// A user reaches only what is shown and enabled.
bool reachable(QWidget* w, const char* what) {
    if (!w) {
        ADD_FAILURE() << what << ": no widget";
        return false;
    }
    if (!w->isEnabled()) {
        ADD_FAILURE() << what << ": " << s(describe(w)) << " is disabled";
        return false;
    }
    // A window itself is exempt. isVisibleTo only asks whether the widget would show with its
    // window, so keyboard helpers also work on windows that were never shown.
    if (w != w->window() && !w->isVisibleTo(w->window())) {
        ADD_FAILURE() << what << ": " << s(describe(w)) << " is hidden";
        return false;
    }
    return true;
}

// Mouse input needs real geometry: the widget's window must be on screen.
bool onScreen(QWidget* w, const char* what) {
    if (!reachable(w, what)) return false;
    // Unlike reachable, isVisible also requires the window itself to be shown, because mouse
    // positions only mean something then.
    if (!w->isVisible()) {
        ADD_FAILURE() << what << ": " << s(describe(w)) << " is not on screen (show its window first)";
        return false;
    }
    return true;
}

// Invalid or null values never match. Two values that both convert to numbers compare as numbers,
// so int 5 matches the string "5". Other values compare as strings.
bool sameKey(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid() || a.isNull() || b.isNull()) return false;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (okA && okB) return x == y;
    return a.toString() == b.toString();
}

}  // namespace

namespace {
// The handler that was in place before quietHandler. Messages that are not dropped go to it; when
// it is null they are lost.
QtMessageHandler previousHandler = nullptr;

// The offscreen platform reports every window call it does not support; noise.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only these two message prefixes are dropped; every other message passes on.
    if (text.startsWith(QLatin1String("This plugin does not support")) ||
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler) previousHandler(type, context, text);
}
}  // namespace

QApplication* ensureApp() {
    // Guards both installations. A second qInstallMessageHandler would make previousHandler point
    // at quietHandler itself, and each call would then recurse endlessly.
    static bool hooked = false;
    if (!hooked) previousHandler = qInstallMessageHandler(quietHandler);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) {
        // A platform already set in the environment wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static, because QApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "zui-test";
        static char* argv[] = {name, nullptr};
        // Never deleted; it lasts for the whole test run.
        app = new zui::Application(argc, argv);
    }
    if (!hooked) {
        hooked = true;
        // These defaults are what every recorder's destructor eventually restores, so they are
        // active whenever no recorder is alive.
        hooks::setModalRunner([](TForm& form) {
            ADD_FAILURE() << "screen " << s(form.objectName()) << " was shown modally with no ScriptedModals";
        });
        hooks::setMessageSink([](msg::Kind, const QString& caption, const QString& text) {
            ADD_FAILURE() << "message box with no RecordedMessages: " << s(caption) << ": " << s(text);
            // The question gets "no".
            return false;
        });
        hooks::setSaveFileAsker([](const QString& caption, const QString&, const QString&) {
            ADD_FAILURE() << "save dialog with no SavedFiles: " << s(caption);
            // An empty path reads as a cancelled dialog.
            return QString();
        });
        hooks::setPreviewRunner([](QPrintPreviewDialog& dialog, const QTextDocument&) {
            ADD_FAILURE() << "print preview with no PrintPreviews: " << s(dialog.windowTitle());
        });
    }
    return app;
}

// ---- ScriptedModals ------------------------------------------------------------------

ScriptedModals::ScriptedModals() {
    // The app and its default hooks must exist first, so that the hook replaced here is the one
    // restored later.
    ensureApp();
    previous_ = hooks::setModalRunner([this](TForm& form) { run(form); });
}

ScriptedModals::~ScriptedModals() {
    // The replaced runner is restored before leftover scripts are reported.
    hooks::setModalRunner(std::move(previous_));
    for (const auto& [name, scripts] : once_)
        if (!scripts.empty()) ADD_FAILURE() << scripts.size() << " script(s) for " << s(name) << " never ran";
}

// Scripts queue per screen name and are used first-in, first-out.
void ScriptedModals::on(const QString& screen, Script script) { once_[screen].push_back(std::move(script)); }

// Replaces any earlier always-script for the same screen.
void ScriptedModals::always(const QString& screen, Script script) { always_[screen] = std::move(script); }

// Example: after on("A", s1), on("A", s2) and always("A", s3), the showings of A run s1, s2, s3,
// s3 and so on. With no always-script, a third showing fails the test.
void ScriptedModals::run(TForm& form) {
    const QString name = form.objectName();
    // Recorded even when no script is found, so shown() lists every showing.
    shown_ << name;
    Script script;
    if (auto it = once_.find(name); it != once_.end() && !it->second.empty()) {
        script = std::move(it->second.front());
        it->second.pop_front();
    } else if (auto a = always_.find(name); a != always_.end()) {
        // Copied, not moved, so the script stays for later showings.
        script = a->second;
    } else {
        ADD_FAILURE() << "screen " << s(name) << " was shown modally with no script";
        return;
    }
    // Focus and the wheel act on the active window, as for a user.
    if (QApplication::activeWindow() != &form && !QTest::qWaitForWindowActive(&form, 1000))
        ADD_FAILURE() << "screen " << s(name) << " did not become active";
    // A throwing script fails the test here, so the exception does not travel on through the
    // screen's modal call. DbError is caught separately to report its text.
    try {
        script(form);
    } catch (const zdb::DbError& e) {
        ADD_FAILURE() << "script for " << s(name) << " threw: " << s(e.text());
    } catch (const std::exception& e) {
        ADD_FAILURE() << "script for " << s(name) << " threw: " << e.what();
    }
}

// ---- RecordedMessages ----------------------------------------------------------------

RecordedMessages::RecordedMessages() {
    ensureApp();
    previous_ = hooks::setMessageSink([this](msg::Kind kind, const QString& caption, const QString& text) {
        // Every message is recorded, including the ones that fail the test.
        messages_.push_back({kind, caption, text});
        if (kind == msg::Kind::Error) {
            if (expectedErrors_.empty()) {
                ADD_FAILURE() << "unexpected error box: " << s(caption) << ": " << s(text);
            } else {
                const QString expected = expectedErrors_.front();
                expectedErrors_.pop_front();
                // An empty expectation accepts whatever text the error box has.
                if (!expected.isEmpty() && expected != text)
                    ADD_FAILURE() << "error box " << s(text) << ", expected " << s(expected);
            }
        }
        // Only questions consume answers; all other kinds report true.
        if (kind != msg::Kind::Question) return true;
        if (answers.empty()) {
            ADD_FAILURE() << "question with no answer queued: " << s(caption) << ": " << s(text);
            return false;
        }
        const bool answer = answers.front();
        answers.pop();
        return answer;
    });
}

RecordedMessages::~RecordedMessages() {
    hooks::setMessageSink(std::move(previous_));
    // Leftover answers mean fewer questions were asked than the test expected.
    if (!answers.empty()) ADD_FAILURE() << answers.size() << " answer(s) to questions that were never asked";
    if (!expectedErrors_.empty())
        ADD_FAILURE() << expectedErrors_.size() << " expected error box(es) never shown, first: " << s(expectedErrors_.front());
}

void RecordedMessages::expectError(const QString& text) { expectedErrors_.push_back(text); }

// The texts of all recorded messages, in the order they came.
QStringList RecordedMessages::texts() const {
    QStringList out;
    for (const auto& m : messages_) out << m.text;
    return out;
}

// ---- Files and paper ----------------------------------------------------------------------

SavedFiles::SavedFiles() {
    ensureApp();
    previous_ = hooks::setSaveFileAsker([this](const QString& caption, const QString& suggested, const QString&) {
        // The suggested name is recorded even when no answer is queued.
        offered_ << suggested;
        if (answers.empty()) {
            ADD_FAILURE() << "save dialog with no answer queued: " << s(caption);
            return QString();
        }
        QString path = answers.front();
        answers.pop();
        return path;
    });
}

SavedFiles::~SavedFiles() {
    hooks::setSaveFileAsker(std::move(previous_));
    if (!answers.empty()) ADD_FAILURE() << answers.size() << " answer(s) to save dialogs that never came";
}

PrintPreviews::PrintPreviews() {
    ensureApp();
    previous_ = hooks::setPreviewRunner([this](QPrintPreviewDialog& dialog, const QTextDocument& document) {
        // Recorded before the script runs, so count() also includes previews that had no script.
        titles_ << dialog.windowTitle();
        texts_ << document.toPlainText();
        htmls_ << document.toHtml();
        // With no script queued, the preview is only recorded and nothing is triggered.
        if (scripts_.empty()) return;
        Script script = std::move(scripts_.front());
        scripts_.pop_front();
        try {
            script(dialog, document);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "preview script threw: " << e.what();
        }
    });
}

PrintPreviews::~PrintPreviews() {
    hooks::setPreviewRunner(std::move(previous_));
    if (!scripts_.empty()) ADD_FAILURE() << scripts_.size() << " preview script(s) never ran";
}

void savePreviewAsPdf(QPrintPreviewDialog& dialog) {
    // Found by objectName. The save dialog this action opens is answered by whichever SavedFiles
    // is alive.
    auto* action = dialog.findChild<QAction*>(QStringLiteral("savePdfAction"));
    if (!action) {
        ADD_FAILURE() << "the preview has no \"Сохранить в PDF\"";
        return;
    }
    action->trigger();
}

QString printToPdf(QAbstractButton* button, const QString& name) {
    // The temporary folder and the PDF inside it are removed when this function returns, after
    // pdfText has read the file.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    const QString shots = qEnvironmentVariable("ZORNA_SHOTS");
    // Both recorders live only for this call and restore the previous hooks in reverse order on
    // return.
    SavedFiles files;
    files.answers.push(pdf);
    PrintPreviews previews;
    // Captures by reference. It runs during click(button), while shots and name are still alive.
    previews.on([&](QPrintPreviewDialog& dialog, const QTextDocument&) {
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            // The dialog is shown only to grab a picture of it; the preview is then hidden again
            // before saving.
            dialog.show();
            QCoreApplication::processEvents();
            dialog.grab().save(QDir(shots).filePath(name + QStringLiteral("-preview.png")));
            dialog.hide();
        }
        savePreviewAsPdf(dialog);
    });
    click(button);
    // Fails on zero previews and also on more than one.
    if (previews.count() != 1) {
        ADD_FAILURE() << s(describe(button)) << " showed no print preview";
        return {};
    }
    if (!shots.isEmpty()) {
        // The old file is removed first, because QFile::copy does not overwrite an existing file.
        QFile::remove(QDir(shots).filePath(name + QStringLiteral(".pdf")));
        QFile::copy(pdf, QDir(shots).filePath(name + QStringLiteral(".pdf")));
        // pdftoppm writes one PNG per page at 70 dpi, with names starting with 'name'. Its exit
        // code is not checked.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), pdf,
                                                       QDir(shots).filePath(name)});
    }
    return pdfText(pdf);
}

QString pdfText(const QString& path) {
    // The "-" argument sends the extracted text to standard output, which is read below.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                          QStringLiteral("-")});
    // Fails on a timeout after 30 seconds, on a crash or on a nonzero exit code, and then returns
    // an empty string.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << s(path) << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// ---- Input ------------------------------------------------------------------------------

void click(QAbstractButton* button) {
    if (!reachable(button, "click")) return;
    // QAbstractButton::click emits the button's signals as a user's click would, without any mouse
    // event.
    button->click();
}

void typeText(QWidget* widget, const QString& text) {
    if (!reachable(widget, "typeText")) return;
    // The widget gets the focus first, as it would when a user types into it.
    widget->setFocus(Qt::OtherFocusReason);
    // One key event per character, any alphabet: Qt's key code of a printable
    // character is its upper-case code point.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!reachable(widget, "pressKey")) return;
    widget->setFocus(Qt::OtherFocusReason);
    // Goes through the keyboard path, so key filters on the widget see the press.
    QTest::keyClick(widget, key, modifiers);
}

void wheel(QWidget* widget, int steps) {
    if (!onScreen(widget, "wheel")) return;
    // Delivered as the window system does: to the widget under the pointer, then
    // to each parent in turn until one accepts it.
    QPoint pos = widget->rect().center();
    // The global position is computed once, from the target widget.
    const QPointF global = widget->mapToGlobal(QPointF(pos));
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // Each step is one notch of 120 units; positive steps point up.
        QWheelEvent event(QPointF(pos), global, QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
        // Stops at the first widget that accepts, or at the window even if nothing accepted.
        if (event.isAccepted() || w->isWindow()) break;
        // Converts the point into the parent's coordinates: (50,10) in a child placed at (20,30)
        // gives (70,40).
        pos += w->pos();
    }
}

namespace {

// Takes the leftmost visible column in visual order, not logical order. When every column is
// hidden, col is -1 and the index falls back to column 0.
QPoint cellPoint(DBGrid* grid, int viewRow, int* column = nullptr) {
    int col = -1;
    for (int v = 0; v < grid->horizontalHeader()->count(); ++v) {
        const int logical = grid->horizontalHeader()->logicalIndex(v);
        if (!grid->isColumnHidden(logical)) {
            col = logical;
            break;
        }
    }
    if (column) *column = col;
    const QModelIndex index = grid->model()->index(viewRow, std::max(col, 0));
    // Scrolls first, so that visualRect lies inside the viewport.
    grid->scrollTo(index);
    QRect rect = grid->visualRect(index);
    if (grid->hasCellButton(col)) {
        // Away from the button, which would take the click for itself.
        const QRect button = grid->cellButtonRect(viewRow, col);
        // A button on the left keeps the part to its right; otherwise the part to its left is
        // kept. For a cell from 0 to 100 with its button at 80 to 99, the rect becomes 0 to 79,
        // centre 39.
        if (button.left() <= rect.left() + 2) rect.setLeft(button.right() + 1);
        else rect.setRight(button.left() - 1);
    }
    return rect.center();
}

bool rowExists(DBGrid* grid, int viewRow, const char* what) {
    // viewRow counts rows of the grid's model, not dataset records.
    if (viewRow < 0 || viewRow >= grid->model()->rowCount()) {
        ADD_FAILURE() << what << ": " << s(describe(grid)) << " has no row " << viewRow << " (rows: "
                      << grid->model()->rowCount() << ")";
        return false;
    }
    return true;
}

}  // namespace

void clickRow(DBGrid* grid, int viewRow, Qt::KeyboardModifiers modifiers) {
    if (!onScreen(grid, "clickRow") || !rowExists(grid, viewRow, "clickRow")) return;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cellPoint(grid, viewRow));
}

void doubleClickRow(DBGrid* grid, int viewRow) {
    if (!onScreen(grid, "doubleClickRow") || !rowExists(grid, viewRow, "doubleClickRow")) return;
    // The sequence a real double click makes: press, release, double click, release.
    const QPoint at = cellPoint(grid, viewRow);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void clickTitle(DBGrid* grid, int column) {
    if (!onScreen(grid, "clickTitle")) return;
    QHeaderView* header = grid->horizontalHeader();
    // column is a logical index, checked against the header's section count.
    if (column < 0 || column >= header->count() || grid->isColumnHidden(column)) {
        ADD_FAILURE() << "clickTitle: column " << column << " of " << s(describe(grid)) << " is not shown";
        return;
    }
    // Keeps the current row, or row 0 when there is none, while bringing the column into view so
    // that its title is on screen.
    grid->scrollTo(grid->model()->index(std::max(0, grid->currentIndex().row()), column));
    // sectionViewportPosition is already in the header viewport's coordinates.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void clickCellButton(DBGrid* grid, int viewRow, int column) {
    if (!onScreen(grid, "clickCellButton") || !rowExists(grid, viewRow, "clickCellButton")) return;
    if (!grid->hasCellButton(column) || grid->isColumnHidden(column)) {
        ADD_FAILURE() << "clickCellButton: column " << column << " of " << s(describe(grid)) << " shows no button";
        return;
    }
    // Scrolls before reading the rect, because cellButtonRect is empty for a cell that is not
    // shown.
    grid->scrollTo(grid->model()->index(viewRow, column));
    const QRect button = grid->cellButtonRect(viewRow, column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
}

void chooseLookup(LookupBox* box, const QVariant& key) {
    if (!onScreen(box, "chooseLookup")) return;
    int index = -1;
    // Stops at the first entry whose data matches the key.
    for (int i = 0; i < box->count() && index < 0; ++i)
        if (sameKey(box->itemData(i), key)) index = i;
    if (index < 0) {
        ADD_FAILURE() << "chooseLookup: " << s(describe(box)) << " lists no key " << s(key.toString());
        return;
    }
    box->setFocus(Qt::OtherFocusReason);
    // Opening the popup lets the choice run through the list view, as a user's would.
    box->showPopup();
    QAbstractItemView* view = box->view();
    view->setCurrentIndex(box->model()->index(index, box->modelColumn()));
    // Return in the popup's view picks the current entry and closes the popup.
    QTest::keyClick(view, Qt::Key_Return);
    // Lets queued events and signals from the choice arrive before the test checks them.
    QCoreApplication::processEvents();
}

void pickDate(DatePicker* picker, const QDate& date) {
    if (!reachable(picker, "pickDate")) return;
    // The base setter is the path of the user's edit, unlike DatePicker::setDate.
    static_cast<QDateEdit*>(picker)->setDate(date);
}

void showAndActivate(QWidget* widget) {
    // No reachability check here: the widget may still be hidden when this is called.
    widget->show();
    widget->activateWindow();
    // Waits up to two seconds.
    if (!QTest::qWaitForWindowActive(widget, 2000)) ADD_FAILURE() << s(describe(widget)) << " did not become active";
}

// ---- MemoryDataset -------------------------------------------------------------------------

MemoryDataset::MemoryDataset(QObject* parent) : zdb::Dataset(nullptr, parent) {}

void MemoryDataset::fetch() {
    // Counts every attempt, including failed ones.
    ++opens_;
    if (!failText_.isEmpty()) {
        // exchange clears the text, so only a single open fails.
        const QString text = std::exchange(failText_, QString());
        throw zdb::DbError(text);
    }
    // Copied rather than moved, so the same columns and rows serve every later open until they are
    // set again.
    columns_ = nextColumns_;
    rows_ = nextRows_;
}

}  // namespace zui::testing

// Quotes the text, so empty strings and spaces are visible in failure output.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(list[i], os);
    }
    *os << '}';
}

void PrintTo(const QVariant& value, std::ostream* os) {
    // The type name comes first: an int 5 prints as "int 5".
    if (!value.isValid()) *os << "(invalid)";
    else *os << value.typeName() << ' ' << value.toString().toStdString();
}
