// RecordSink: where file mode puts the records a download would send to the
// terminal. The protocol engine writes through it and never opens a file.
#pragma once
#include <string>
#include <string_view>

namespace tarvo::xfer {

class RecordSink {
  public:
    virtual ~RecordSink() = default;
    /// Gets ready for one transfer, replacing what an earlier one left. On
    /// failure names what could not be created in `failed` and answers false.
    virtual bool open(std::string& failed) = 0;
    /// Where the records go, as the log names it.
    virtual std::string destination() const = 0;
    /// Takes one record line as the protocol would send it; false when it
    /// could not be written.
    virtual bool writeLine(std::string_view line) = 0;
    virtual void close() = 0;
};

}  // namespace tarvo::xfer
