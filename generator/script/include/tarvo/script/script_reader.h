// ScriptReader: builds an application from a script file, including scripts
// of the previous version without Portable, Language and SystemFontSize lines.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tarvo/model/doc_context.h"
#include "tarvo/common/diagnostic_sink.h"

namespace tarvo::script {

/// Longest line the reader accepts. The writer puts no limit on a line (a
/// Menu's keys to nodes of deep frames under long names make long ones), so
/// this only guards against runaway input, far above any written line.
inline constexpr std::size_t kMaxScriptLineLength = std::size_t{1} << 20;
/// Largest script file the reader loads: far beyond any application the
/// compiler can build, small enough to refuse a runaway file or device.
inline constexpr std::size_t kMaxScriptFileBytes = std::size_t{64} << 20;

class ScriptReader {
  public:
    /// `defaults` give what a script does not carry: the settings of a new
    /// application, taken from the configuration.
    explicit ScriptReader(DiagnosticSink& sink, const AppSettings& defaults = AppSettings{})
        : sink_(sink), defaults_(defaults) {}

    /// Reads the script at `path`. Answers the application, or nothing when
    /// the load failed (the reason has been reported to the sink).
    std::unique_ptr<CDocContext> load(const std::string& path);

    /// Reads script text already in memory; `path` names it in messages and
    /// gives the root frame of an old-format script its name.
    std::unique_ptr<CDocContext> loadText(std::string_view text, const std::string& path);

  private:
    DiagnosticSink& sink_;
    AppSettings defaults_;
};

}  // namespace tarvo::script
