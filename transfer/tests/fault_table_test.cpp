// Every fault the virtual terminal can inject, at every point of a download,
// against the tarvoxfer program in batch mode: the program ends, it reports
// success only when the terminal holds the whole image, and it uses little
// processor time while it waits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "tarvo/xfer/driver/virtual_terminal_process.h"
#include "tarvo/xfer/image/image_scan.h"
#include "tarvo/xfer/protocol/result_code.h"
#include "run_program.h"
#include "test_images.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::xfer {
namespace {

using namespace testing;
namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The image without its font marker record, which never travels.
std::string asReceived(const std::string& image) {
    std::size_t marker = image.find(std::string(kFontMarker));
    if (marker == std::string::npos) return image;
    std::size_t start = marker - kRecordHeadChars;
    return image.substr(0, start) + image.substr(image.find('\n', start) + 1);
}

struct Row {
    std::string fault;
    bool recovers;  // a single slip the protocol repairs: the download must succeed
};

struct Outcome {
    ProgramRun run;
    bool wholeImage = false;
};

TEST(FaultTable, EveryFaultAtEveryPointEndsHonestly) {
    const std::string bin = binDir();
    const std::string xfer = bin + "/tarvoxfer", term = bin + "/tarvoterm";
    if (!fs::exists(term)) GTEST_SKIP() << "tarvoterm is not built";
    // A VK61 image with a font block and a launch slot: every command is used.
    const std::string image = makeImageOf("VK61", true, 3, 5, std::vector<std::uint8_t>(150, 0x21));
    const char* points[] = {"probe", "FF",   "F4", "F3", "F8",    "F6",    "F1", "app1",
                            "app3",  "app8", "F9", "F7", "font1", "font3", "F2"};
    std::vector<Row> rows;
    // Where the table itself gives up: a lost answer to the version, name-list
    // or name command leads to the end state (nothing was erased yet), and
    // NAKs to the name-list command are not answers at all.
    const std::set<std::string> endsTheTransfer = {"drop:F3", "drop:F8", "drop:F6", "nak:F8"};
    for (const char* at : points) {
        rows.push_back(
            {std::string("nak:") + at, !endsTheTransfer.count(std::string("nak:") + at)});
        rows.push_back({std::string("nak:") + at + ":10", false});
        rows.push_back(
            {std::string("drop:") + at, !endsTheTransfer.count(std::string("drop:") + at)});
        rows.push_back({std::string("stray:") + at, true});
        rows.push_back({std::string("bel:") + at, false});
        rows.push_back({std::string("silent:") + at, false});
        rows.push_back({std::string("hangup:") + at, false});
    }
    rows.push_back({"badversion", true});
    rows.push_back({"badversion:12", false});
    rows.push_back({"silent", false});
    rows.push_back({"hangup", false});

    const ::tarvo::testing::TempFolder folder("xfer-faults");
    const fs::path& root = folder.path();
    std::vector<Outcome> outcomes(rows.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < rows.size(); i = next++) {
            const fs::path dir = root / std::to_string(i);
            fs::create_directories(dir / "cfg");
            std::ofstream(dir / "app.hex", std::ios::binary) << image;
            VirtualTerminalProcess terminal;
            std::string why;
            std::string device =
                terminal.start(term,
                               {"--model", "VK61", "--fault", rows[i].fault, "--hex-out",
                                (dir / "got.hex").string(), "--idle-limit", "90"},
                               why);
            if (device.empty()) {
                outcomes[i].run.err = why;
                continue;
            }
            // 90 s: the longest silence batch mode waits out (two 20 s reply
            // time-outs of the erase) with room for a loaded machine.
            outcomes[i].run =
                runProgram(xfer, {"app.hex", "-C", "-A2", "-L2", "-P" + device}, dir.string(),
                           {"XDG_CONFIG_HOME=" + (dir / "cfg").string()}, 90);
            terminal.stop(outcomes[i].run.exitCode == 0 ? 5000 : 0);
            outcomes[i].wholeImage = readFile(dir / "got.hex") == asReceived(image);
        }
    };
    // Most rows wait for time-outs, not for the processor: several at once.
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();

    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].fault);
        const Outcome& o = outcomes[i];
        EXPECT_FALSE(o.run.killed) << "the program did not end";
        EXPECT_NE(o.run.exitCode, -1) << o.run.err;
        if (o.run.exitCode == 0) {
            EXPECT_TRUE(o.wholeImage) << "success without the whole image\n" << o.run.out;
        }
        if (rows[i].recovers) {
            EXPECT_EQ(o.run.exitCode, 0) << o.run.out;
        }
        EXPECT_LT(o.run.cpuSeconds, 2.0) << "processor time while waiting";
    }
}

}  // namespace
}  // namespace tarvo::xfer
