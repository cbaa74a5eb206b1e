// RecordingSink: the diagnostics sink of the tests. It records every message
// and question and answers the questions from a script.
#pragma once

#include <deque>
#include <vector>

#include "tarvo/common/diagnostic_sink.h"

namespace tarvo::testing {

/// Records into `Sink`, a DiagnosticSink or an interface built on one (a
/// test adds what else that interface asks for).
template <class Sink>
class RecordingSinkOf : public Sink {
  public:
    /// What was reported, in order.
    std::vector<Diagnostic> shown;
    /// The questions asked, in order, with their buttons.
    std::vector<Diagnostic> asked;
    std::vector<Buttons> askedButtons;
    /// Answers to the questions, in order; Yes once they run out.
    std::deque<Answer> answers;

    void report(const Diagnostic& diagnostic) override { shown.push_back(diagnostic); }
    Answer ask(const Diagnostic& diagnostic, Buttons buttons) override {
        asked.push_back(diagnostic);
        askedButtons.push_back(buttons);
        if (answers.empty()) return Answer::Yes;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<MessageId> shownIds() const { return idsOf(shown); }
    std::vector<MessageId> askedIds() const { return idsOf(asked); }
    /// The message last reported; none when nothing was.
    MessageId lastId() const { return shown.empty() ? MessageId{} : shown.back().message; }

  private:
    static std::vector<MessageId> idsOf(const std::vector<Diagnostic>& list) {
        std::vector<MessageId> ids;
        for (const Diagnostic& d : list) ids.push_back(d.message);
        return ids;
    }
};

using RecordingSink = RecordingSinkOf<DiagnosticSink>;

}  // namespace tarvo::testing
