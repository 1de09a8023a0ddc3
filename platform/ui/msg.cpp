/*
 * Keeps four process-wide hooks (modal runner, message sink, save-file asker, preview runner) in
 * function-local statics, and routes message boxes through the sink when one is set. Each setter
 * returns the hook it replaced, so a caller can install its own and restore the old one
 * afterwards.
 */
#include "zui_hooks.h"
#include "zui_msg.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace zui::hooks {

namespace {
ModalRunner& runnerSlot() {
    static ModalRunner r;
    return r;
}
MessageSink& sinkSlot() {
    static MessageSink s;
    return s;
}
SaveFileAsker& askerSlot() {
    static SaveFileAsker a;
    return a;
}
PreviewRunner& previewSlot() {
    static PreviewRunner p;
    return p;
}
}  // namespace

// Passing an empty function clears the hook, and the callers then fall back to their default
// behaviour.
SaveFileAsker setSaveFileAsker(SaveFileAsker asker) { return std::exchange(askerSlot(), std::move(asker)); }
PreviewRunner setPreviewRunner(PreviewRunner runner) { return std::exchange(previewSlot(), std::move(runner)); }
const SaveFileAsker& saveFileAsker() { return askerSlot(); }
const PreviewRunner& previewRunner() { return previewSlot(); }

ModalRunner setModalRunner(ModalRunner runner) { return std::exchange(runnerSlot(), std::move(runner)); }
MessageSink setMessageSink(MessageSink sink) { return std::exchange(sinkSlot(), std::move(sink)); }
const ModalRunner& modalRunner() { return runnerSlot(); }
const MessageSink& messageSink() { return sinkSlot(); }

}  // namespace zui::hooks

namespace zui::msg {

namespace {

// A set sink answers in place of any box, and its return value is the result even for
// non-questions.
bool show(Kind kind, const QString& caption, const QString& text, bool defaultYes = true) {
    if (const auto& sink = hooks::messageSink()) return sink(kind, caption, text);

    QMessageBox::Icon icon = QMessageBox::Critical;
    switch (kind) {
    case Kind::Error: icon = QMessageBox::Critical; break;
    case Kind::Question: icon = QMessageBox::Question; break;
    case Kind::Warning: icon = QMessageBox::Warning; break;
    case Kind::Info: icon = QMessageBox::Information; break;
    }
    // The box sits over the active modal dialog if there is one, else over the active window.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, parent);
    // Escape counts as No, and only a click on Yes returns true, so closing the box any other way
    // means No.
    if (kind == Kind::Question) {
        QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        box.setDefaultButton(defaultYes ? yes : no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
    // Every kind other than a question gets a single OK that also answers Escape, and always
    // returns true.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return true;
}

}  // namespace

void error(const QString& text, const QString& caption) { show(Kind::Error, caption, text); }
bool question(const QString& text, const QString& caption, bool defaultYes) {
    return show(Kind::Question, caption, text, defaultYes);
}
void warning(const QString& text, const QString& caption) { show(Kind::Warning, caption, text); }
void info(const QString& text, const QString& caption) { show(Kind::Info, caption, text); }

}  // namespace zui::msg
