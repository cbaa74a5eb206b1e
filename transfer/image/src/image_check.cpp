// Checking an image file record by record before a download.
#include "tarvo/xfer/image/image_check.h"

#include "tarvo/common/hex_record.h"
#include "tarvo/common/transfer_strings.h"

namespace tarvo::xfer {

namespace {
constexpr std::uint8_t kEndOfFileType = 0x01;

// The problem of one line (without its line feed), or nothing.
std::optional<std::string> lineProblem(std::string_view line, bool& endRecord) {
    // Cleared first so a problem line never leaves the previous line's end flag set.
    endRecord = false;
    // Length is tested before anything else and counts the carriage return.
    if (line.size() > kMaxImageLineChars)
        return transferMessage(msg::kImageLineTooLong, {std::to_string(kMaxImageLineChars)});
    // The caller passes each line without its line feed, so the carriage return must be the last
    // character.
    if (line.empty() || line.back() != '\r') return transferMessage(msg::kImageNoCrLf);
    line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos) return transferMessage(msg::kImageCrInside);
    if (line.find('\0') != std::string_view::npos) return transferMessage(msg::kImageNulInside);
    if (line.empty() || line[0] != ':') return transferMessage(msg::kImageNoColon);
    for (std::size_t i = 1; i < line.size(); ++i)
        if (hexDigitValue(line[i]) < 0) return transferMessage(msg::kImageNotHex);
    // 11 characters is the shortest record: colon, count, address, type and checksum, as in
    // ":00000001FF"; after the colon the digit count must be even.
    if (line.size() < 11 || (line.size() - 1) % 2 != 0)
        return transferMessage(msg::kImageRecordShort);
    auto rec = parseHexRecord(line);
    // The length must match the count byte: a count of 0x10 needs 11 + 32 = 43 characters.
    if (!rec || !rec->complete || line.size() != 11 + 2 * std::size_t(rec->count))
        return transferMessage(msg::kImageCountMismatch);
    if (!rec->checksumOk) return transferMessage(msg::kImageBadChecksum);
    // Only a type 01 record without data counts as the end.
    endRecord = rec->type == kEndOfFileType && rec->count == 0;
    return std::nullopt;
}
}  // namespace

std::optional<ImageProblem> checkImage(std::string_view image) {
    if (image.empty()) return ImageProblem{0, transferMessage(msg::kImageEmpty)};
    if (image.size() > kMaxImageFileBytes)
        return ImageProblem{
            0, transferMessage(msg::kImageTooBig, {std::to_string(kMaxImageFileBytes)})};
    std::size_t number = 0;
    bool ended = false;
    while (!image.empty()) {
        ++number;
        std::size_t lf = image.find('\n');
        // A last piece without a line feed is first checked as a line, cut to one character past
        // the limit so the length test still fires, and is otherwise reported as cut off.
        if (lf == std::string_view::npos) {
            // A cut-off last line, or line ends without line feeds at all.
            auto problem =
                lineProblem(image.substr(0, std::min(image.size(), kMaxImageLineChars + 1)), ended);
            return ImageProblem{number, problem ? *problem : transferMessage(msg::kImageCutOff)};
        }
        // `ended` still holds the previous line's result, so any line after the end record is
        // refused.
        if (ended) return ImageProblem{number, transferMessage(msg::kImageAfterEnd)};
        if (auto problem = lineProblem(image.substr(0, lf), ended))
            return ImageProblem{number, *problem};
        image.remove_prefix(lf + 1);
    }
    // The whole file was read without an end record; the problem names its last line.
    if (!ended) return ImageProblem{number, transferMessage(msg::kImageNoEnd)};
    return std::nullopt;
}

std::string describeImageProblem(const ImageProblem& problem, const std::string& path) {
    if (problem.line == 0) return transferMessage(msg::kImageProblemInFile, {path, problem.reason});
    return transferMessage(msg::kImageProblemOnLine,
                           {std::to_string(problem.line), path, problem.reason});
}

}  // namespace tarvo::xfer
