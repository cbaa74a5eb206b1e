// DocumentController: the commands of one open application that need no
// window — Save, Save As, the question before the application is closed, and
// Download — with their rules. The window answers its questions through
// DocumentHost and shows what follows a save.
#pragma once

#include <string>
#include <string_view>

#include "tarvo/model/app_editor.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/script/prompter.h"
#include "tarvo/shell/document_rules.h"
#include "tarvo/shell/download_command.h"

namespace tarvo::shell {

class DocumentHost {
  public:
    virtual ~DocumentHost() = default;
    /// Where the document's questions and messages go (message 402 before
    /// the application is closed or downloaded, an overwrite, a failed
    /// write), and the choice of the file to save to.
    virtual script::Prompter& prompter() = 0;
    /// The application was saved to `path` (a Save As named the root frame
    /// after the file): views, explorer, titles and recent files follow.
    virtual void saved(const std::string& path) = 0;
    /// The check before a download; shows the first problem and answers
    /// false when there is one.
    virtual bool checkApplication() = 0;
    /// Starts `program` with `argument`, without waiting.
    virtual bool startProcess(const std::string& program, const std::string& argument) = 0;
};

class DocumentController {
  public:
    DocumentController(CDocContext& doc, AppEditor& editor, DocumentState& state,
                       DocumentHost& host)
        : doc_(doc), editor_(editor), state_(state), host_(host) {}

    /// Save: a never-saved application is saved as Save As saves it.
    bool save() { return saveTo(state_.neverSaved || state_.path.empty()); }
    /// Save As: the file is chosen and the root frame takes its name.
    bool saveAs() { return saveTo(true); }
    /// Before the application goes: asks message 402 when it has changes and
    /// saves through the Save dialog on Yes, even when it has a path. False
    /// when the application must stay (Cancel, or a save that did not happen).
    bool confirmClose();
    /// Download: the save rules, the check, then the compiler at `compiler`.
    DownloadOutcome download(const std::string& compiler);

  private:
    bool saveTo(bool chooseFile);

    CDocContext& doc_;
    AppEditor& editor_;
    DocumentState& state_;
    DocumentHost& host_;
};

}  // namespace tarvo::shell
