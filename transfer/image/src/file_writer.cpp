// File-mode output: data records rewritten with bank-relative addresses.
#include "tarvo/xfer/image/file_writer.h"

#include "tarvo/common/hex_record.h"
#include "tarvo/common/private_file.h"

namespace tarvo::xfer {

namespace {
constexpr std::uint16_t kBankWindowBase = 0x8000;  // banks 0 and 2 are seen at 0x8000
}

std::string FileWriter::destination() const {
    return path(kOutputFileLow) + " and " + path(kOutputFileHigh);
}

namespace {
// Emptied, so a longer file from an earlier run leaves no stale tail. The
// working folder may be shared: a link planted at the name is refused, never
// written through.
std::FILE* createOutput(const std::string& path) {
    return openStreamForWritingNoFollow(path, 0666);
}
}  // namespace

bool FileWriter::open(std::string& failed) {
    close();
    bank_ = 0;
    // The message names the folder too: the working folder is not always obvious.
    low_ = createOutput(path(kOutputFileLow));
    if (!low_) {
        failed = path(kOutputFileLow);
        return false;
    }
    high_ = createOutput(path(kOutputFileHigh));
    if (!high_) {
        failed = path(kOutputFileHigh);
        close();
        return false;
    }
    return true;
}

bool FileWriter::writeLine(std::string_view line) {
    auto rec = parseHexRecord(line);
    if (!rec) return true;
    switch (rec->type) {
        case 0x02:
            if (!rec->data.empty() && (rec->data[0] & 0x0F) == 0 && rec->data[0] <= 0x30)
                bank_ = rec->data[0] >> 4;
            return true;
        case 0xFF:
            if (rec->data.size() >= 2 && rec->data[1] <= 3) bank_ = rec->data[1];
            return true;
        case 0x00: {
            std::uint16_t address = rec->address;
            if (bank_ == 0 || bank_ == 2) address = std::uint16_t(address - kBankWindowBase);
            std::string text = formatHexRecord(address, 0x00, rec->data) + "\r\n";
            std::FILE* out = bank_ < 2 ? low_ : high_;
            if (!out) return false;
            return std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                   std::fflush(out) == 0;
        }
        default:
            return true;  // end of file, commands and the probe are not data
    }
}

void FileWriter::close() {
    if (low_) std::fclose(low_);
    if (high_) std::fclose(high_);
    low_ = high_ = nullptr;
}

}  // namespace tarvo::xfer
