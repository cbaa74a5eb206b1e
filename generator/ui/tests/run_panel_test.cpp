// The run panel driven through its buttons, against the headless run of the
// same application and events.
#include "run_panel.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <sstream>

#include "flowchart_view.h"
#include "tarvo/editor/commands.h"
#include "tarvo/editor/shape_lib.h"
#include "tarvo/model/model.h"
#include "terminal_screen.h"
#include "window_test_support.h"

namespace tarvo::ui::testing {
namespace {

// Joins the examples folder that the build passes in as TARVO_EXAMPLES_DIR with `name`, so the
// tests read the same example files as the headless run.
std::string example(const std::string& name) {
    return std::string(TARVO_EXAMPLES_DIR) + "/" + name;
}

// The blocks of a text transcript by their heading ("-- F1"), in order.
struct Block {
    // The line that opened the block, starting with "-- " or "== ", kept whole.
    std::string heading;
    // The block's lines framed by '|' on both sides, with the two bars removed, in the same form
    // as the panel screen's rows.
    QStringList screen;
    // Every line of the block, heading included, each ended by a newline, so the texts of
    // consecutive blocks join back into transcript text.
    std::string text;
};
// Splits a transcript at each line starting with "-- " or "== ". The heading line itself goes into
// its block's text. For example, "|ab c|" adds "ab c" to the screen, while a lone "|" is too short
// to count as a screen row.
std::vector<Block> blocksOf(const std::string& transcript) {
    std::vector<Block> blocks;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("-- ", 0) == 0 || line.rfind("== ", 0) == 0)
            blocks.push_back({line, {}, {}});
        // Lines before the first heading belong to no block and are dropped.
        if (blocks.empty()) continue;
        blocks.back().text += line + "\n";
        if (line.size() >= 2 && line.front() == '|' && line.back() == '|')
            blocks.back().screen << QString::fromStdString(line.substr(1, line.size() - 2));
    }
    return blocks;
}

class RunPanelTest : public OneWindowTest {
  protected:
    // Loads the stock example, starts it with the Run command and then sets the panel clock to a
    // fixed time. The clock's editingFinished signal is emitted by hand, so the panel takes the
    // value as it would after a user's edit.
    void startStock() {
        ASSERT_TRUE(window->loadApplication(QString::fromStdString(example("stock.scr"))));
        window->action(command::kRun)->trigger();
        panel = window->runPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->running());
        panel->clock()->setDateTime(QDateTime(QDate(2026, 1, 5), QTime(8, 30, 0)));
        emit panel->clock()->editingFinished();
    }
    // Presses what the events-file line says, as a user would.
    void press(const std::string& line) {
        // The failure message carries the line, so a bad events line is named in the output.
        const auto parsed = run::parseEventLine(line);
        ASSERT_TRUE(parsed.event) << line;
        const run::RunEvent& e = *parsed.event;
        const QString text = QString::fromStdString(run::bytesToUtf8(e.text));
        // Each kind of event fills the field a user would type into and clicks that field's
        // button. A function key is clicked by its number.
        switch (e.kind) {
            case run::EventKind::FunctionKey:
                panel->functionKey(e.key)->click();
                break;
            case run::EventKind::Keys:
                panel->keysField()->setText(text);
                panel->enterButton()->click();
                break;
            case run::EventKind::Scan:
                panel->scanField()->setText(text);
                panel->scanButton()->click();
                break;
            case run::EventKind::Serial:
                panel->serialField()->setText(text);
                panel->sendButton()->click();
                break;
            case run::EventKind::Wait:
                panel->waitSeconds()->setValue(static_cast<int>(e.seconds));
                panel->waitButton()->click();
                break;
        }
    }
    // The selected figure of the active view, by its node's name.
    std::u16string highlighted() const {
        FlowchartView* view = window->activeView();
        if (!view || view->lib().selection().size() != 1) return u"(none)";
        const CNodeBase* node = view->lib().modelNode(view->lib().selection()[0]);
        return node ? fullName(*view->function()) + u":" + node->name() : u"(none)";
    }
    // Scans the register table for `name` in column 0 and answers column 1. "(missing)" tells a
    // missing row apart from a present but empty value.
    QString registerValue(const QString& name) const {
        for (int row = 0; row < panel->registers()->rowCount(); ++row)
            if (panel->registers()->item(row, 0)->text() == name)
                return panel->registers()->item(row, 1)->text();
        return "(missing)";
    }

    // Set by startStock; null until then.
    RunPanel* panel = nullptr;
};

TEST_F(RunPanelTest, TheStockRunThroughTheButtonsShowsWhatTheHeadlessRunShows) {
    startStock();
    // Block 0 is the screen before any event. Then there is one block per events line that is not
    // a comment, and the last block ends the transcript.
    const std::vector<Block> expected = blocksOf(readFile(example("stock.transcript")));
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(panel->screen()->rows(), expected[0].screen);
    EXPECT_EQ(highlighted(), u"stock:Main");
    // F3 is not one the menu takes: greyed.
    EXPECT_TRUE(panel->functionKey(1)->isEnabled());
    EXPECT_FALSE(panel->functionKey(3)->isEnabled());

    std::istringstream events(readFile(example("stock.events")));
    // Starts at 1 because block 0 was already compared as the opening screen.
    std::size_t block = 1;
    std::string expectedTranscript = expected[0].text;
    std::string expectedEvents;
    for (std::string line; std::getline(events, line);) {
        // Blank lines and '#' lines take no block.
        if (line.empty() || line[0] == '#') continue;
        ASSERT_LT(block, expected.size());
        // An "(ignored)" block takes up its slot, but its text and its events line are left out of
        // what the panel is expected to save.
        if (expected[block].heading.find("(ignored)") != std::string::npos) {
            // A key the waiting node does not take cannot be pressed.
            EXPECT_FALSE(panel->functionKey(run::parseEventLine(line).event->key)->isEnabled());
            ++block;
            continue;
        }
        press(line);
        EXPECT_EQ(panel->screen()->rows(), expected[block].screen) << line;
        expectedTranscript += expected[block].text;
        expectedEvents += line + "\n";
        ++block;
    }
    EXPECT_EQ(registerValue("Count"), "3");
    // The last block is added again, after the events, as the end of the transcript. This only
    // matches if the events left that block unused.
    expectedTranscript += expected.back().text;

    const std::string transcriptPath = folder.file("run.transcript");
    const std::string eventsPath = folder.file("run.events");
    // The transcript path comes first and the events path second, in the order the two buttons are
    // clicked below. Each call to chooseFile takes the front path from the queue.
    std::deque<std::string> chosen = {transcriptPath, eventsPath};
    panel->chooseFile = [&](const QString&, const QString&) -> std::optional<QString> {
        const QString path = QString::fromStdString(chosen.front());
        chosen.pop_front();
        return path;
    };
    panel->transcriptButton()->click();
    panel->recordButton()->click();
    EXPECT_EQ(readFile(transcriptPath), expectedTranscript);
    EXPECT_EQ(readFile(eventsPath), expectedEvents);
}

TEST_F(RunPanelTest, TheHighlightFollowsIntoASubroutineStepByStepAndBack) {
    startStock();
    // Sets a breakpoint on the Math node "Inc" of the subroutine AddItem.
    ASSERT_TRUE(panel->session()->setBreakpoint({u"AddItem", NodeType::Math, u"Inc"}, true));
    press("F1");
    EXPECT_EQ(highlighted(), u"stock:Scan");
    EXPECT_FALSE(panel->stepButton()->isEnabled());  // waiting: only events go on
    press("scan 4006381333931");
    // Stopped before the breakpoint's node, in the subroutine's view.
    EXPECT_EQ(highlighted(), u"AddItem:Inc");
    // An empty value, not "(missing)": the register exists but has not been incremented before the
    // breakpoint's node runs.
    EXPECT_EQ(registerValue("Count"), "");
    ASSERT_TRUE(panel->stepButton()->isEnabled());
    panel->stepButton()->click();
    EXPECT_EQ(registerValue("Count"), "1");
    const std::u16string afterStep = highlighted();
    EXPECT_NE(afterStep, u"AddItem:Inc");
    // rfind with position 0 tests for a prefix: the step moved to another node that is still in
    // AddItem.
    EXPECT_EQ(afterStep.rfind(u"AddItem:", 0), 0u);
    panel->continueButton()->click();
    EXPECT_EQ(highlighted(), u"stock:Scan");
    // The application itself was never written to.
    EXPECT_FALSE(window->documentState().modified);
}

// Every caption with an access key names the field it leads to, so the key
// works and the caption shows no '&'.
TEST_F(RunPanelTest, CaptionsWithAccessKeysLeadToTheirFields) {
    startStock();
    int captions = 0;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (!label->text().contains('&')) continue;
        ++captions;
        // A caption without a buddy shows its '&' and has no field to move to.
        EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
    }
    EXPECT_GE(captions, 4);
}

TEST_F(RunPanelTest, AFailedCheckStopsTheRunWithTheDownloadMessage) {
    window->newApplication();
    CDocContext& doc = *window->application();
    // Adds a frame with no next node, so the check that runs before the run starts has something
    // to report.
    doc.addNode(doc.rootFrame(), std::make_unique<CFrameNode>(u"Orders"), true);
    window->action(command::kRun)->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // Checks the start of the text, which is a "caption|text" label, because the frame's name
    // follows.
    EXPECT_EQ(dialogs.shown[0].rfind("Tarvo Error|Missing next node in Frame ", 0), 0u)
        << dialogs.shown[0];
    EXPECT_TRUE(window->runPanel() == nullptr || !window->runPanel()->running());
}

}  // namespace
}  // namespace tarvo::ui::testing
