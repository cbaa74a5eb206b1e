// StderrPrompter: answers every question Yes and prints every message to stderr,
// for the generator's command line.
#pragma once

#include "tarvo/script/prompter.h"

namespace tarvo::app {

class StderrPrompter : public script::Prompter {
  public:
    void report(const Diagnostic& diagnostic) override;
    Answer ask(const Diagnostic& diagnostic, Buttons buttons) override;
    /// There is no dialog on the command line: choosing a file is cancelled.
    std::optional<std::string> chooseScriptFile(bool forSaving,
                                                std::string_view suggested) override;
};

}  // namespace tarvo::app
