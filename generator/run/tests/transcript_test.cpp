// Transcript blocks: the framed screen and JSON lines.
#include <gtest/gtest.h>

#include "operands.h"
#include "run_fixture.h"
#include "tarvo/run/transcript.h"

namespace tarvo::run::testing {
namespace {

// Start -> Out (serial "ok\n") -> Menu "Main" (F1 enabled, to Save) ; Save
// copies "done" into R and appends a record, then its next link is empty.
struct MenuApp {
    // The menu's only row holds an accented letter and double quotes, so both transcript formats
    // must encode them. F1 is the only enabled key, so the stop lists just F1. Rec is never linked
    // on, so the run ends there.
    MenuApp() {
        auto& out = app.add<COutputNode>(u"Out");
        out.device = OutputDevice::Serial;
        out.source = lit(u"ok\n");
        auto& menu = app.add<CMenuNode>(u"Main");
        menu.text.setRow(0, u"Caf\u00E9 \"1\"", nullptr);
        auto& save = app.add<CCopyNode>(u"Save");
        save.source = lit(u"done");
        save.destination = regDst(u"R");
        auto& rec = app.add<CCopyNode>(u"Rec");
        rec.source = lit(u"r1");
        rec.destination =
            fileDst(fileRef(u"F", false, RecordLocation::First, 0, FileWriteType::Append));
        TinyApp::link(out.next, menu);
        TinyApp::link(menu.keys[0].link, save);
        menu.keys[0].enabled = true;
        TinyApp::link(save.next, rec);
        app.start(out);
    }
    TinyApp app;
};

TEST(RunTranscript, JsonLinesForStopsAndEnd) {
    MenuApp m;
    RunEngine engine(*m.app.doc);
    Transcript t(engine, TranscriptFormat::Json);
    engine.runUntilWait();
    EXPECT_EQ(
        t.stop(std::nullopt, Delivery::Accepted),
        "{\"at\":\"Frame1.Main\",\"type\":\"Menu\",\"waits\":[\"F1\"],\"event\":null,"
        "\"screen\":[\"Caf\xC3\xA9 \\\"1\\\"        \",\"                \",\"                \","
        "\"                \",\"                \",\"                \"],\"cursor\":[0,0],"
        "\"serial\":\"ok\\u000a\",\"system\":\"\",\"wedge\":\"\"}\n");
    // F2 has no enabled key on this menu, so delivery refuses it. The block for it still appears,
    // marked ignored and carrying no serial text.
    EXPECT_EQ(engine.deliver(RunEvent::functionKey(2)), Delivery::Ignored);
    const std::string ignored = t.stop(RunEvent::functionKey(2), Delivery::Ignored);
    EXPECT_NE(ignored.find("\"event\":\"F2\",\"ignored\":true"), std::string::npos);
    EXPECT_NE(ignored.find("\"serial\":\"\""), std::string::npos);  // sent before the last block
    // F1 follows the enabled key to Save and on to Rec. With no next node there, end() reports an
    // empty link with the final registers and files.
    engine.deliver(RunEvent::functionKey(1));
    engine.runUntilWait();
    EXPECT_EQ(t.end(RunEvent::functionKey(1)),
              "{\"end\":\"empty link\",\"event\":\"F1\",\"detail\":\"Frame1.Rec has no next node\","
              "\"at\":\"Frame1.Rec\",\"registers\":{\"R\":\"done\"},\"files\":{\"F\":[\"r1\"]}}\n");
}

TEST(RunTranscript, TextBlocksFrameTheScreenAndListChanges) {
    MenuApp m;
    // Register N starts as "same" and no node writes it, so the text end block must leave it out
    // of the changes.
    Terminal before;
    before.registers[u"N"] = "same";
    RunEngine engine(*m.app.doc, before);
    Transcript t(engine, TranscriptFormat::Text);
    engine.runUntilWait();
    // The screen is framed by a plus-and-dash rule above and below, with each 16-cell row between
    // bars.
    const std::string rule = "+" + std::string(16, '-') + "+\n";
    const std::string blank = "|" + std::string(16, ' ') + "|\n";
    EXPECT_EQ(t.stop(std::nullopt, Delivery::Accepted),
              "-- start\n" + rule + "|Caf\xC3\xA9 \"1\"        |\n" + blank + blank + blank +
                  blank + blank + rule +
                  "at Frame1.Main (Menu), cursor 0,0, waits for F1\nserial: \"ok\\u000a\"\n\n");
    engine.deliver(RunEvent::functionKey(1));
    engine.runUntilWait();
    const std::string end = t.end(RunEvent::functionKey(1));
    // Only the text up to the end of the line naming Frame1.Rec is compared whole; the register
    // and file lists after it are checked separately.
    EXPECT_EQ(end.substr(0, end.find('\n', end.find("at Frame1.Rec"))),
              "-- F1\n== end: empty link: Frame1.Rec has no next node\nat Frame1.Rec");
    EXPECT_NE(
        end.find(
            "registers changed:\n  R = \"done\"\nfiles changed:\n  F (1 record)\n    \"r1\"\n"),
        std::string::npos)
        << end;
    EXPECT_EQ(end.find("N = "), std::string::npos);  // unchanged
}

TEST(RunTranscript, JsonStringsEscapeQuotesAndControls) {
    EXPECT_EQ(jsonString("a\"b\\c\x01\x7F\xC3\xA9"), "\"a\\\"b\\\\c\\u0001\\u007f\xC3\xA9\"");
}

}  // namespace
}  // namespace tarvo::run::testing
