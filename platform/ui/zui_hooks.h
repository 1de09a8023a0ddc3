// Seams for zui_testing: screens shown modally and message boxes can be
// replaced so that tests run offscreen and never wait for a user.
// Screens never use this header.
#pragma once

#include "zui_msg.h"

#include <functional>

class QPrintPreviewDialog;
class QTextDocument;

namespace zui {
class TForm;
}

namespace zui::hooks {

// Runs in place of the modal event loop of TForm::showModal (after FormActivate).
using ModalRunner = std::function<void(TForm& form)>;
// Takes a message box instead of showing it; the result answers a question.
using MessageSink = std::function<bool(msg::Kind kind, const QString& caption, const QString& text)>;

// Answers a save-file dialog instead of showing it: the chosen path, empty for a cancel.
using SaveFileAsker = std::function<QString(const QString& caption, const QString& suggested, const QString& filters)>;
// Takes a print preview instead of running it modally; the dialog is ready, the document is what it shows.
using PreviewRunner = std::function<void(QPrintPreviewDialog& dialog, const QTextDocument& document)>;

// Each returns the previous one, so that installations can nest.
ModalRunner setModalRunner(ModalRunner runner);
MessageSink setMessageSink(MessageSink sink);
SaveFileAsker setSaveFileAsker(SaveFileAsker asker);
PreviewRunner setPreviewRunner(PreviewRunner runner);

const ModalRunner& modalRunner();
const MessageSink& messageSink();
const SaveFileAsker& saveFileAsker();
const PreviewRunner& previewRunner();

}  // namespace zui::hooks
