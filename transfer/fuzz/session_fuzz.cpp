// Fuzz target: the download engine walked through its step table by arbitrary
// terminal bytes and reply time-outs, through a fake port and clock. Whatever
// the terminal does, the engine must not crash or hang, and it may report
// success only when every record of the image was answered with ACK.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "fake_terminal.h"
#include "tarvo/xfer/image/image_scan.h"
#include "tarvo/xfer/protocol/transfer_session.h"
#include "test_images.h"

namespace {

using namespace tarvo::xfer;
using namespace tarvo::xfer::testing;

// A port whose terminal says whatever the fuzzer gives it. A line counts as
// acknowledged when the engine read an ACK while that line was the last one
// written.
struct Line {
    std::string queued;  // bytes the engine can read
    std::string lastWritten;
    std::set<std::string> acknowledged;
    bool hungUp = false;
};

class ScriptedPort : public SerialPort {
  public:
    explicit ScriptedPort(Line& l) : l_(l) {}
    bool setRate(int) override { return true; }
    int write(const char* data, int count) override {
        if (l_.hungUp) return -1;
        if (count > 1) l_.lastWritten.assign(data, std::size_t(count));
        return count;
    }
    int bytesWaiting() override { return l_.hungUp ? -1 : int(l_.queued.size()); }
    ReadResult readByte() override {
        if (l_.hungUp) return {ReadStatus::Failure, 0};
        if (l_.queued.empty()) return {ReadStatus::None, 0};
        std::uint8_t b = std::uint8_t(l_.queued[0]);
        l_.queued.erase(0, 1);
        if (b == kAck) l_.acknowledged.insert(l_.lastWritten);
        return {ReadStatus::Byte, b};
    }
    void purgeInput() override { l_.queued.clear(); }
    int statusCheck() override { return 0; }
    void close() override {}

  private:
    Line& l_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t config = data[0];
    const bool vk61 = config & 1, font = config & 2, batch = config & 4;
    const std::uint8_t letters[] = {'T', 'C', 'X', 0xFF};
    const std::uint8_t letter = letters[(config >> 3) & 3];

    RecordingHost host;
    host.slotAnswer = 0;
    FakeTimer timer;
    FakeClock clock;
    Line line;
    TransferSession session(host, timer, clock);
    const std::string app = makeImageOf(vk61 ? "VK61" : "VK7100", font);
    std::map<std::string, std::string> files = {{"/img/app.hex", app},
                                                {"/prog/opsys.bhb", makeOsImage(100, 'T')},
                                                {"/prog/opsys61.bhb", makeOsImage(100, 'C')},
                                                {"/prog/opsys81.bhb", makeOsImage(100, 'X')}};
    session.setFileLoader([&](const std::string& path, std::string& bytes) {
        auto it = files.find(path);
        if (it == files.end()) return false;
        bytes = it->second;
        return true;
    });
    session.setPortOpener([&](PortError& e) -> std::unique_ptr<SerialPort> {
        e = kPortOk;
        return std::make_unique<ScriptedPort>(line);
    });
    TransferOptions opts;
    opts.image = {"/img", "app.hex"};
    opts.osImageDirs = {"/prog"};
    opts.batchMode = batch;
    opts.launchSlot = (config >> 5) & 7;
    if (opts.launchSlot > kLoadSlots) opts.launchSlot = 0;
    session.start(opts);

    // Each input byte is one event: a time-out, the terminal's version or
    // name record, a hang-up, or a byte the terminal answers with.
    constexpr int kPassesPerEvent = 8;
    for (std::size_t i = 1; i < size && session.result() == kResultRunning; ++i) {
        const std::uint8_t b = data[i];
        if (b == 0xF0) {
            clock.now += std::uint64_t(timer.lastMs > 0 ? timer.lastMs : 500);
            session.onTimeout();
        } else if (b == 0xF1) {
            line.queued += versionRecord(char(letter), "100");
        } else if (b == 0xF2) {
            line.queued += nameRecord(0, "ab");
        } else if (b == 0xF3) {
            line.hungUp = true;
        } else {
            line.queued += char(b);
        }
        for (int p = 0; p < kPassesPerEvent && session.result() == kResultRunning; ++p)
            session.pass();
    }
    // Whatever state it is in, an abort ends it within a pass.
    session.abort();
    session.pass();
    const int result = session.finish();
    if (result == kResultRunning) __builtin_trap();
    if (result == kResultSuccess) {
        ImageScan scan = scanImage(app);
        std::istringstream app_lines(app.substr(0, scan.appPartLength));
        std::string l;
        while (std::getline(app_lines, l))
            if (!line.acknowledged.count(l)) __builtin_trap();
        if (scan.hasFont && letter != 'T') {
            std::istringstream font_lines(app.substr(scan.fontOffset));
            while (std::getline(font_lines, l))
                if (!line.acknowledged.count(l)) __builtin_trap();
        }
    }
    return 0;
}
