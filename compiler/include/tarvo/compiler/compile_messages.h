// Receiver of the compile log lines and of the messages for standard output.
#pragma once

#include <string>
#include <vector>

#include "tarvo/compiler/compiler_strings.h"

namespace tarvo::compiler {

class CompileMessages {
  public:
    virtual ~CompileMessages() = default;
    // A line of the compile log (the window's list).
    virtual void log(const std::string& line) = 0;
    // Secondary diagnostics and skipped script characters (standard output).
    virtual void console(const std::string& text) = 0;

    // True when log lines reach standard output too, as in the batch form.
    virtual bool logIsConsole() const { return false; }

    // Message `id` of the table, on the channel the table gives it (said once
    // where both channels are one stream).
    void report(Msg id, std::initializer_list<std::string_view> args = {}) {
        // One text for every message: a large script reports two per node.
        text_.clear();
        appendMessageText(text_, id, args);
        Channel channel = messageChannel(id);
        if (channel == Channel::Console || (channel == Channel::Both && !logIsConsole())) {
            text_ += '\n';
            console(text_);
            text_.pop_back();
        }
        if (channel != Channel::Console) log(text_);
    }

  private:
    std::string text_;
};

// Keeps everything in memory; used by tests and the batch front end.
class CollectedMessages : public CompileMessages {
  public:
    void log(const std::string& line) override { logLines.push_back(line); }
    void console(const std::string& text) override { consoleText += text; }
    std::vector<std::string> logLines;
    std::string consoleText;
};

}  // namespace tarvo::compiler
