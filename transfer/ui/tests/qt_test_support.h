// Shared pieces of the window tests: scripted answers to the window's
// questions.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tarvo/testing/qt_test_app.h"
#include "transfer_dialogs.h"

namespace tarvo::xfer::testing {

using tarvo::testing::runUntil;

// Provides the shared offscreen QApplication and ScriptedDialogs, a TransferDialogs whose every
// question is answered from public fields that the test sets before the window runs. Each override
// records what it was asked: counts, offered names and ports, pages, and "caption|text" strings,
// so a test can check the questions afterwards. Answer lists are consumed from the front, and once
// one is empty it gives the negative answer: no file, or No.
inline QApplication& application() {
    return tarvo::testing::offscreenApplication();
}

/// Answers the window's questions from a script and records what was asked.
class ScriptedDialogs : public TransferDialogs {
  public:
    int slotAnswer = 0;
    // 2 equals DownloadOptionsDialog::ApplicationOnly.
    int downloadAnswer = 2;
    std::vector<std::string> imageAnswers;  // taken in order; then cancel
    std::vector<StoredNames> slotQuestions;
    int downloadQuestions = 0;
    int imageQuestions = 0;
    std::vector<std::string> messages;  // "caption|text"
    // Called inside chooseLoadSlot before the answer is returned, so a test can inspect the window
    // while the slot question is pending.
    std::function<void()> onSlotQuestion;
    bool browserStarts = true;
    std::vector<std::string> browserPages, viewerPages;
    bool openInBrowser(const std::string& page) override {
        browserPages.push_back(page);
        return browserStarts;
    }
    void showHelpPage(const std::string& page) override { viewerPages.push_back(page); }
    // Returned unchanged from choosePort; leaving it empty turns every port question into a
    // Cancel.
    std::optional<PortChoice> portAnswer;  // nullopt: Cancel
    int portQuestions = 0;
    std::vector<PortEntry> offeredPorts;
    std::optional<PortChoice> choosePort(const std::vector<PortEntry>& ports,
                                         const PortChoice&) override {
        ++portQuestions;
        offeredPorts = ports;
        return portAnswer;
    }

    int chooseLoadSlot(const StoredNames& names) override {
        slotQuestions.push_back(names);
        if (onSlotQuestion) onSlotQuestion();
        return slotAnswer;
    }
    int chooseDownloadOptions() override {
        ++downloadQuestions;
        return downloadAnswer;
    }
    std::optional<std::string> chooseImageFile(const std::string&) override {
        ++imageQuestions;
        if (imageAnswers.empty()) return std::nullopt;
        std::string next = imageAnswers.front();
        // Erasing from the front keeps the remaining answers in order for later questions.
        imageAnswers.erase(imageAnswers.begin());
        return next;
    }
    void showMessage(const std::string& caption, const std::string& text, bool) override {
        messages.push_back(caption + "|" + text);
    }
    std::vector<bool> yesNoAnswers;      // taken in order; then No
    std::vector<std::string> questions;  // "caption|text"
    bool askYesNo(const std::string& caption, const std::string& text) override {
        questions.push_back(caption + "|" + text);
        if (yesNoAnswers.empty()) return false;
        bool answer = yesNoAnswers.front();
        yesNoAnswers.erase(yesNoAnswers.begin());
        return answer;
    }
};

}  // namespace tarvo::xfer::testing
