// DiagnosticSink: where the generator's cores send their messages and
// questions. The windows show each as a message box; the command line
// prints them; tests record them and answer from a script.
#pragma once

#include "tarvo/common/diagnostic.h"

namespace tarvo {

/// The buttons of a question.
enum class Buttons { YesNo, YesNoCancel, OkCancel };

/// The button a question was closed with (Cancel also for closing the box).
enum class Answer { Yes, No, Cancel };

class DiagnosticSink {
  public:
    virtual ~DiagnosticSink() = default;
    /// Shows `diagnostic` with an OK button.
    virtual void report(const Diagnostic& diagnostic) = 0;
    /// Shows `diagnostic` with `buttons` and answers the one chosen (Yes for OK).
    virtual Answer ask(const Diagnostic& diagnostic, Buttons buttons) = 0;
};

}  // namespace tarvo
