// Messages and questions of the command line.
#include "stderr_prompter.h"

#include <cstdio>

#include "tarvo/common/diagnostic.h"

namespace tarvo::app {

void StderrPrompter::report(const Diagnostic& diagnostic) {
    std::fprintf(stderr, "tarvo: %s: %s\n", diagnosticTitle(diagnostic).c_str(),
                 diagnosticText(diagnostic).c_str());
}

// Prints the question together with its answer and answers Yes whatever buttons are offered, so a
// command-line load never stops for input.
Answer StderrPrompter::ask(const Diagnostic& diagnostic, Buttons) {
    std::fprintf(stderr, "tarvo: %s: %s [answered Yes]\n", diagnosticTitle(diagnostic).c_str(),
                 diagnosticText(diagnostic).c_str());
    return Answer::Yes;
}

std::optional<std::string> StderrPrompter::chooseScriptFile(bool, std::string_view) {
    return std::nullopt;
}

}  // namespace tarvo::app
