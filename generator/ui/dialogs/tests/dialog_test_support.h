// Shared pieces of the dialog tests: the offscreen application, a recorder
// of shown messages, a small application and its script text.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_environment.h"
#include "tarvo/model/app_editor.h"
#include "tarvo/model/model.h"
#include "tarvo/script/script_writer.h"
#include "tarvo/testing/qt_test_app.h"
#include "tarvo/testing/recording_sink.h"

namespace tarvo::ui::testing {

/// The test process's one offscreen application.
inline QApplication& application() {
    return tarvo::testing::offscreenApplication();
}

/// A new application named App, with a recorder for its messages.
struct Fixture {
    std::unique_ptr<CDocContext> doc;
    AppEditor editor;
    tarvo::testing::RecordingSink shower;
    DialogEnvironment env;

    Fixture() : doc(makeDoc()), editor(*doc), env{*doc, editor, shower, {}} { application(); }

    static std::unique_ptr<CDocContext> makeDoc() {
        AppSettings s;
        s.promptLanguage = u"Wst8";
        s.otherLanguage = u"Wst8";
        auto doc = CDocContext::createNew(s);
        doc->rootFrame().setName(u"App");
        doc->rootFrame().syncEmbeddedNames();
        return doc;
    }

    std::string script() const { return script::ScriptWriter::write(*doc, "/tmp/App.scr"); }

    template <class Node>
    Node* add(std::u16string name, CContainerNode* where = nullptr) {
        auto node = std::make_unique<Node>(std::move(name));
        node->position = {100, 100};
        return static_cast<Node*>(
            doc->addNode(where ? *where : doc->rootFrame(), std::move(node), false));
    }
};

/// The lines of `script` that contain `needle`, CR LF ends dropped.
inline std::vector<std::string> linesWith(const std::string& script, const std::string& needle) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string::npos) end = script.size();
        std::string line = script.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find(needle) != std::string::npos) out.push_back(line);
        start = end + 1;
    }
    return out;
}

/// The text of the script from the first line holding `from` up to (not
/// including) the next line that starts a sibling record at the same indent.
inline std::string recordOf(const std::string& script, const std::string& from) {
    const size_t at = script.find(from);
    if (at == std::string::npos) return {};
    const size_t lineStart = script.rfind('\n', at) + 1;
    const size_t indent = at - lineStart;
    size_t end = script.find('\n', at);
    while (end != std::string::npos && end + 1 < script.size()) {
        const size_t next = end + 1;
        size_t spaces = 0;
        while (next + spaces < script.size() && script[next + spaces] == ' ') ++spaces;
        if (spaces <= indent) break;
        end = script.find('\n', next);
    }
    std::string out =
        script.substr(lineStart, end == std::string::npos ? std::string::npos : end - lineStart);
    std::string clean;
    for (char c : out)
        if (c != '\r') clean += c;
    return clean;
}

/// Types `text` into `widget` one key event per character, as an input
/// method would deliver text that no key of the keyboard carries.
inline void typeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

/// Runs `answer` on the next modal dialog once it is shown (nested dialogs).
template <class Dialog>
void answerNextDialog(std::function<void(Dialog&)> answer) {
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            answer(*dialog);
            return;
        }
        // Not the dialog the test waited for: end it so the test cannot hang.
        if (auto* other = qobject_cast<QDialog*>(modal)) other->done(QDialog::Rejected);
    });
}

}  // namespace tarvo::ui::testing
