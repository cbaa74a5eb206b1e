// Shared pieces of the generator's window tests: scripted answers to the
// windows' questions and the script files they read and write.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "main_window.h"
#include "main_window_manager.h"
#include "tarvo/model/model.h"
#include "tarvo/testing/qt_test_app.h"
#include "tarvo/testing/temp_folder.h"
#include "user_dialogs.h"

namespace tarvo::ui::testing {

using tarvo::testing::runUntil;
using tarvo::testing::TempFolder;

inline QApplication& application() {
    return tarvo::testing::offscreenApplication();
}

/// Answers every question from a script and records what was shown. A
/// question without a scripted answer fails the test and answers Cancel.
class ScriptedDialogs : public UserDialogs {
  public:
    std::deque<Answer> answers;        // Yes/No/Cancel questions, in order
    std::deque<std::string> files;     // file dialogs, in order; empty: cancel
    std::vector<std::string> shown;    // "id" of table messages, "caption|text" of others
    std::vector<std::string> asked;    // ids or texts of the questions asked
    std::vector<std::string> details;  // details texts of the message dialog
    std::vector<std::string> offered;  // what each file dialog offered at first

    void report(const Diagnostic& d) override {
        shown.push_back(label(d));
        if (!d.details.empty()) details.push_back(d.details);
    }
    Answer ask(const Diagnostic& d, Buttons) override {
        asked.push_back(d.plain() ? d.text : label(d));
        if (!d.details.empty()) details.push_back(d.details);
        return next();
    }
    std::optional<std::string> chooseScriptFile(bool, std::string_view suggested) override {
        asked.push_back("file");
        offered.emplace_back(suggested);
        if (files.empty()) return std::nullopt;
        std::string f = files.front();
        files.pop_front();
        if (f.empty()) return std::nullopt;
        return f;
    }
    std::optional<QString> chooseExportFile(const QString&) override {
        asked.push_back("export");
        if (files.empty() || files.front().empty()) {
            if (!files.empty()) files.pop_front();
            return std::nullopt;
        }
        QString f = QString::fromStdString(files.front());
        files.pop_front();
        return f;
    }

  private:
    // A table message by its id, a text without one as "caption|text".
    static std::string label(const Diagnostic& d) {
        return d.plain() ? d.caption + "|" + d.text : std::to_string(static_cast<int>(d.message));
    }
    Answer next() {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question " << (asked.empty() ? "" : asked.back());
            return Answer::Cancel;
        }
        Answer c = answers.front();
        answers.pop_front();
        return c;
    }
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// One window of a window manager whose questions are answered from
/// `dialogs`; the window holds no application yet.
class OneWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application();
        manager = std::make_unique<MainWindowManager>();
        manager->setDialogs(&dialogs);
        window = manager->createWindow();
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindowManager> manager;
    MainWindow* window = nullptr;
};

/// A change made through the application's editing API, as any gesture
/// makes one: the root frame's Start figure moved ten units right.
inline void changeSomething(MainWindow& window) {
    ASSERT_NE(window.application(), nullptr);
    const CEntryNode& start = window.application()->rootFrame().entry();
    window.modelEdits().editor().moveNode(start, {start.position.x + 10, start.position.y});
}

/// The script text without its first line, which names the file and the time.
inline std::string scriptBody(const std::string& text) {
    size_t nl = text.find('\n');
    return nl == std::string::npos ? std::string() : text.substr(nl + 1);
}

}  // namespace tarvo::ui::testing
