// RecordingPrompter: records the script code's messages and questions,
// answers the questions from a script of answers and the file choices from a
// list of paths.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "tarvo/script/prompter.h"
#include "tarvo/testing/recording_sink.h"

namespace tarvo::script {

class RecordingPrompter : public tarvo::testing::RecordingSinkOf<Prompter> {
  public:
    /// Paths for chooseScriptFile, in order; cancelled once they run out.
    std::deque<std::string> paths;
    int chooserCalls = 0;

    std::optional<std::string> chooseScriptFile(bool, std::string_view) override {
        ++chooserCalls;
        if (paths.empty()) return std::nullopt;
        std::string p = paths.front();
        paths.pop_front();
        return p;
    }
};

}  // namespace tarvo::script
