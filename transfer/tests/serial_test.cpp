// Tests of the serial layer against a pseudo-terminal pair and a fake tty class folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tarvo/xfer/serial/line_settings.h"
#include "tarvo/xfer/serial/port_list.h"
#include "termios_port.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::xfer {
namespace {

// A pty pair: the test plays the terminal on the master, the port opens the slave.
class PtyPair : public ::testing::Test {
  protected:
    // The master is opened non-blocking so that the reads in readFromPort return at once when
    // nothing is queued. grantpt and unlockpt must both succeed before the slave named by ptsname
    // can be opened by the port.
    void SetUp() override {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        slave_ = ::ptsname(master_);
    }
    // The master is closed only while master_ still holds a descriptor; a test that closes it
    // itself sets master_ to -1 so it is not closed twice.
    void TearDown() override {
        if (master_ >= 0) ::close(master_);
    }
    // The whole string must go out in one write on the master, or the test fails there rather than
    // in a later wait.
    void sendToPort(const std::string& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Waits (bounded) until the port reports `n` bytes waiting.
    bool waitForBytes(TermiosPort& port, int n) {
        // At most 100 rounds of a 20 ms poll on the port's own descriptor, so about two seconds
        // before giving up. The count is checked before each poll, so bytes already queued return
        // true without waiting.
        for (int i = 0; i < 100; ++i) {
            if (port.bytesWaiting() >= n) return true;
            pollfd p{port.pollFd(), POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        return false;
    }
    // Collects what the port wrote, as seen on the master.
    std::string readFromPort() {
        std::string out;
        char buf[256];
        // Up to 50 rounds. Before anything has arrived, an empty read polls 20 ms and tries again.
        // After data has arrived, the first empty read ends the loop, so the result is whatever
        // came out in one run of bytes.
        for (int i = 0; i < 50; ++i) {
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0)
                out.append(buf, std::size_t(n));
            else if (!out.empty())
                break;
            pollfd p{master_, POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        return out;
    }
    // -1 means closed or never opened, which TearDown relies on.
    int master_ = -1;
    std::string slave_;
};

// Closing the master is a hang-up on the slave. bytesWaiting must then answer -1, not 0, so a
// caller can tell a lost line from an empty queue.
TEST_F(PtyPair, FarEndClosingReadsAsAFailure) {
    PortError error = kPortGeneralFailure;
    auto port = TermiosPort::open(slave_, error);
    ASSERT_TRUE(port);
    EXPECT_EQ(port->bytesWaiting(), 0);
    ::close(master_);
    master_ = -1;
    EXPECT_EQ(port->bytesWaiting(), -1) << "a hang-up, not an empty queue";
    EXPECT_EQ(port->readByte().status, ReadStatus::Failure);
}

TEST_F(PtyPair, MovesBytesBothWays) {
    PortError err = kPortGeneralFailure;
    auto port = TermiosPort::open(slave_, err);
    ASSERT_TRUE(port) << "modem-line ioctls failing on a pty must not fail the open";
    EXPECT_EQ(err, kPortOk);

    // With nothing queued, readByte must answer None immediately rather than block or fail.
    EXPECT_EQ(port->readByte().status, ReadStatus::None) << "nothing queued: none at once";
    // Two bytes go out but only one is read. The second stays queued and is not checked.
    sendToPort("\x06\x15");
    ASSERT_TRUE(waitForBytes(*port, 2));
    EXPECT_EQ(port->bytesWaiting(), 2);
    ReadResult r = port->readByte();
    EXPECT_EQ(r.status, ReadStatus::Byte);
    EXPECT_EQ(r.byte, 0x06);

    // The line must come back byte for byte, so the slave must pass the carriage return through
    // unchanged.
    const std::string line = ":010000F40506\r";
    EXPECT_EQ(port->write(line.data(), int(line.size())), int(line.size()));
    EXPECT_EQ(readFromPort(), line);
    EXPECT_EQ(port->statusCheck(), kPortOk);
}

// The purge must drop all eight queued bytes, leaving both the count and the next read empty.
TEST_F(PtyPair, PurgeDiscardsReceivedBytes) {
    PortError err;
    auto port = TermiosPort::open(slave_, err);
    ASSERT_TRUE(port);
    sendToPort(":0A0000\r");
    ASSERT_TRUE(waitForBytes(*port, 8));
    port->purgeInput();
    EXPECT_EQ(port->bytesWaiting(), 0);
    EXPECT_EQ(port->readByte().status, ReadStatus::None);
}

// A second open of a device already held is refused with kPortAlreadyOpen, and close() alone must
// release it so the third open succeeds.
TEST_F(PtyPair, SecondOpenOfTheSameDeviceIsRefused) {
    PortError err;
    auto first = TermiosPort::open(slave_, err);
    ASSERT_TRUE(first);
    PortError second = kPortOk;
    EXPECT_FALSE(TermiosPort::open(slave_, second));
    EXPECT_EQ(second, kPortAlreadyOpen);
    first->close();
    EXPECT_TRUE(TermiosPort::open(slave_, second)) << "closing releases the device";
}

// Each listed rate is accepted and reported back by line(). The odd rate 12345 is refused without
// touching the rate in force, and its error is reported once by statusCheck, which then answers
// kPortOk again.
TEST_F(PtyPair, RatesAndLineSettings) {
    PortError err;
    auto port = TermiosPort::open(slave_, err);
    ASSERT_TRUE(port);
    for (int rate : {9600, 19200, 38400}) {
        EXPECT_TRUE(port->setRate(rate)) << rate;
        EXPECT_EQ(port->line().rate, rate);
    }
    EXPECT_FALSE(port->setRate(12345));
    EXPECT_EQ(port->line().rate, 38400) << "a refused rate leaves the previous one";
    EXPECT_EQ(port->statusCheck(), kPortGeneralFailure);
    EXPECT_EQ(port->statusCheck(), kPortOk) << "the status check clears the error";

    // A parity letter outside the accepted set is refused with kPortBadParity. An even-parity,
    // 7-bit, 2-stop line is accepted.
    LineSettings bad;
    bad.parity = 'X';
    EXPECT_FALSE(port->setLine(bad));
    EXPECT_EQ(port->statusCheck(), kPortBadParity);
    EXPECT_TRUE(port->setLine({19200, 'E', 7, 2}));
}

// A missing device gives kPortGeneralFailure. /dev/null opens as a file but is not a terminal, so
// the open must still fail.
TEST(PortOpen, MissingDeviceIsAGeneralFailure) {
    PortError err = kPortOk;
    EXPECT_FALSE(TermiosPort::open("/dev/no-such-tty-here", err));
    EXPECT_EQ(err, kPortGeneralFailure);
    EXPECT_FALSE(TermiosPort::open("/dev/null", err)) << "not a terminal";
}

TEST(LineSettingsCheck, RefusesBadValuesBeforeTheDevice) {
    struct Case {
        LineSettings s;
        PortError want;
    };
    // Parity letters are case-sensitive: 'n' is refused while 'N' and 'S' pass. Of the sizes
    // shown, 4 and 8 data bits pass while 3 and 9 fail, and 1 or 2 stop bits pass while 0 and 3
    // fail.
    const Case cases[] = {
        {{9600, 'N', 8, 1}, kPortOk},          {{9600, 'S', 4, 2}, kPortOk},
        {{9600, 'n', 8, 1}, kPortBadParity},   {{9600, 'N', 3, 1}, kPortBadDataBits},
        {{9600, 'N', 9, 1}, kPortBadDataBits}, {{9600, 'N', 8, 0}, kPortBadStopBits},
        {{9600, 'N', 8, 3}, kPortBadStopBits},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkLineSettings(c.s), c.want) << c.s.parity << c.s.dataBits << c.s.stopBits;
}

TEST(PortListing, NumbersSerialThenUsbThenAcm) {
    namespace fs = std::filesystem;
    const ::tarvo::testing::TempFolder folder("xfer-tty");
    const fs::path& root = folder.path();
    // ttyUSB1 is created before ttyUSB0 so that the expected order shows the listing sorts by
    // number, not by creation.
    for (const char* name : {"ttyS0", "ttyS1", "ttyS10", "ttyUSB1", "ttyUSB0", "ttyACM0"})
        fs::create_directories(root / name / "device");
    fs::create_directories(root / "tty0");              // a console: no device entry
    fs::create_directories(root / "ttyS2");             // no device entry: skipped
    fs::create_directories(root / "ttySx" / "device");  // no number: skipped
    auto ports = listPorts(root.string(), "/dev", [](const std::string&, const std::string&) {
        return true;  // every ttyS has its UART here
    });
    std::vector<std::pair<std::string, int>> got;
    for (const auto& p : ports) got.emplace_back(p.name, p.number);
    // Numbers come from the device name, not the position: ttyS10 gets 10 + 1 = 11 even though
    // ttyS2 is skipped. USB adapters follow the highest ttyS in their own order (12, 13), and ACM
    // comes last (14).
    std::vector<std::pair<std::string, int>> want = {{"ttyS0", 1},    {"ttyS1", 2},
                                                     {"ttyS10", 11},  {"ttyUSB0", 12},
                                                     {"ttyUSB1", 13}, {"ttyACM0", 14}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(portDevice(12, ports), "/dev/ttyUSB0");
    // A number with no listed port maps back to ttyS with one subtracted: 4 becomes /dev/ttyS3.
    EXPECT_EQ(portDevice(4, ports), "/dev/ttyS3") << "an unlisted number still names ttyS";
    // A class folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(listPorts("/no/such/folder").empty());
}

// The kernel makes ttyS devices for ports that are not there: only those the
// driver knows a UART for are offered, and the adapters follow the last of them.
TEST(PortListing, SerialDevicesWithoutAUartAreLeftOut) {
    namespace fs = std::filesystem;
    const ::tarvo::testing::TempFolder folder("xfer-tty");
    const fs::path& root = folder.path();
    for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyS3", "ttyUSB0"})
        fs::create_directories(root / name / "device");
    // Static so that the capture-free lambda can record into it. It is cleared first because a
    // static outlives a single run of the test.
    static std::vector<std::string> asked;
    asked.clear();
    UartCheck onlyFirstTwo = [](const std::string& device, const std::string&) {
        asked.push_back(device);
        return device == "/dev/ttyS0" || device == "/dev/ttyS1";
    };
    std::vector<std::pair<std::string, int>> got;
    for (const auto& p : listPorts(root.string(), "/dev", onlyFirstTwo))
        got.emplace_back(p.name, p.number);
    // ttyUSB0 is numbered 3, straight after ttyS1, so the left-out ttyS2 and ttyS3 take no
    // numbers.
    std::vector<std::pair<std::string, int>> want = {{"ttyS0", 1}, {"ttyS1", 2}, {"ttyUSB0", 3}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(asked.size(), 4u) << "USB adapters are not asked";

    // Without the driver's answer the type the kernel shows decides.
    std::ofstream(root / "ttyS2" / "type") << "0\n";
    std::ofstream(root / "ttyS3" / "type") << "4\n";
    // Without an answer from the driver, driverReportsUart reads the type file under the class
    // folder. The test expects false where it holds 0, true where it holds 4, and true where no
    // type file exists.
    EXPECT_FALSE(driverReportsUart("/nonexistent/ttyS2", root.string()));
    EXPECT_TRUE(driverReportsUart("/nonexistent/ttyS3", root.string()));
    EXPECT_TRUE(driverReportsUart("/nonexistent/ttyS9", root.string())) << "cannot tell: kept";
}

}  // namespace
}  // namespace tarvo::xfer
