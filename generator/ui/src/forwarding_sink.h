// ForwardingSink: passes the editor's diagnostics on to the dialogs a window
// uses at the moment each one arrives (a test's script when one is set).
#pragma once

#include <functional>
#include <utility>

#include "tarvo/common/diagnostic_sink.h"

namespace tarvo::ui {

class ForwardingSink : public DiagnosticSink {
  public:
    explicit ForwardingSink(std::function<DiagnosticSink&()> target) : target_(std::move(target)) {}

    void report(const Diagnostic& diagnostic) override { target_().report(diagnostic); }
    Answer ask(const Diagnostic& diagnostic, Buttons buttons) override {
        return target_().ask(diagnostic, buttons);
    }

  private:
    std::function<DiagnosticSink&()> target_;
};

}  // namespace tarvo::ui
