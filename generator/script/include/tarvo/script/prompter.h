// Prompter: what the script saver needs from whoever runs it — the
// diagnostics sink for its messages and questions, and the choice of a file
// to save to — so a window, a command line or a test can answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tarvo/common/diagnostic_sink.h"

namespace tarvo::script {

class Prompter : public DiagnosticSink {
  public:
    /// Lets the user choose a script file; `forSaving` chooses a name to
    /// write. Answers the path, or nothing when cancelled.
    virtual std::optional<std::string> chooseScriptFile(bool forSaving,
                                                        std::string_view suggested) = 0;
};

}  // namespace tarvo::script
