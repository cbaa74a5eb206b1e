// The document's commands: saving, the close question, download.
#include "tarvo/shell/document_controller.h"

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/node_key.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/script/script_saver.h"

namespace tarvo::shell {
namespace {

// The download's questions go to the document's host; its saves are the
// document's own.
class DownloadAnswers : public DownloadHost {
  public:
    // Holds references only, so the host and the controller must outlive this object; download()
    // creates it on the stack for exactly one runDownload call.
    DownloadAnswers(DocumentHost& host, DocumentController& document)
        : host_(host), document_(document) {}
    DiagnosticSink& diagnostics() override { return host_.prompter(); }
    // runDownload passes state.neverSaved here. A document never saved goes through saveAs() and
    // asks for a file; any other document is written through save().
    bool save(bool chooseFile) override {
        return chooseFile ? document_.saveAs() : document_.save();
    }
    bool checkApplication() override { return host_.checkApplication(); }
    bool startProcess(const std::string& program, const std::string& argument) override {
        return host_.startProcess(program, argument);
    }

  private:
    DocumentHost& host_;
    DocumentController& document_;
};

}  // namespace

// Only when chooseFile is set does it ask for a file. Without a path, the suggestion is built from
// the root frame's name; otherwise it is derived from the current path. An empty choice counts as
// a cancel and changes nothing.
bool DocumentController::saveTo(bool chooseFile) {
    script::ScriptSaver saver(host_.prompter());
    const std::u16string previousPath = doc_.path();
    if (chooseFile) {
        const std::string chosen = saver.chooseFileForSaving(
            state_.path.empty() ? script::scriptBaseName(narrowLatin1(doc_.rootFrame().name()))
                                : script::saveSuggestion(state_.path));
        if (chosen.empty()) return false;
        if (!doc_.setPath(widenLatin1(chosen))) {
            host_.prompter().report(
                diagnostic(msg::kWriteFailed, title::kFileWrite, {"the path is too long"}));
            return false;
        }
    }
    // Both a failed write and a cancelled one put back the path the document had before the
    // chooser, so the document does not point at a file that was never written.
    if (saver.save(doc_, chooseFile) != script::SaveResult::Saved) {
        doc_.setPath(previousPath);
        return false;
    }
    state_.path = narrowLatin1(doc_.path());
    // Saving clears all three flags together. A converted model that has been saved counts as this
    // model's own file, so runDownload no longer refuses it.
    state_.modified = state_.neverSaved = state_.convertedModel = false;
    editor_.markSaved();
    host_.saved(state_.path);
    return true;
}

// Returns true when the window may close. An unmodified document closes without a question.
bool DocumentController::confirmClose() {
    if (!state_.modified) return true;
    switch (host_.prompter().ask(diagnostic(msg::kSaveChanges, title::kFileWrite),
                                 Buttons::YesNoCancel)) {
        case Answer::Cancel:
            return false;
        case Answer::No:
            return true;
        case Answer::Yes:
            // A cancelled or failed save keeps the application: nothing is lost unasked.
            return saveAs();
    }
    // Reached only if ask returns something other than the three answers handled above; keeping
    // the document is the default.
    return false;
}

// A save made through the answers updates state_ before runDownload reads state.path, so a first
// save makes the new file downloadable within the same call.
DownloadOutcome DocumentController::download(const std::string& compiler) {
    DownloadAnswers answers(host_, *this);
    return runDownload(state_, answers, compiler);
}

}  // namespace tarvo::shell
