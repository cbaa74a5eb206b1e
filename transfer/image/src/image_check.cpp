// Checking an image file record by record before a download.
#include "tarvo/xfer/image/image_check.h"

#include "tarvo/common/hex_record.h"

namespace tarvo::xfer {

namespace {
constexpr std::uint8_t kEndOfFileType = 0x01;

// The problem of one line (without its line feed), or nothing.
std::optional<std::string> lineProblem(std::string_view line, bool& endRecord) {
    endRecord = false;
    if (line.size() > kMaxImageLineChars)
        return "the line is longer than " + std::to_string(kMaxImageLineChars) + " characters";
    if (line.empty() || line.back() != '\r') return std::string("the line does not end with CR LF");
    line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos)
        return std::string("a carriage return inside the line (line ends must be CR LF)");
    if (line.find('\0') != std::string_view::npos) return std::string("a NUL byte inside the line");
    if (line.empty() || line[0] != ':') return std::string("the line does not start with ':'");
    for (std::size_t i = 1; i < line.size(); ++i)
        if (hexDigitValue(line[i]) < 0) return std::string("a character that is not a hex digit");
    if (line.size() < 11 || (line.size() - 1) % 2 != 0)
        return std::string("the record is too short");
    auto rec = parseHexRecord(line);
    if (!rec || !rec->complete || line.size() != 11 + 2 * std::size_t(rec->count))
        return std::string("the record's length does not match its count");
    if (!rec->checksumOk) return std::string("bad checksum");
    endRecord = rec->type == kEndOfFileType && rec->count == 0;
    return std::nullopt;
}
}  // namespace

std::optional<ImageProblem> checkImage(std::string_view image) {
    if (image.empty()) return ImageProblem{0, "the file is empty"};
    if (image.size() > kMaxImageFileBytes)
        return ImageProblem{
            0, "the file is larger than " + std::to_string(kMaxImageFileBytes) + " bytes"};
    std::size_t number = 0;
    bool ended = false;
    while (!image.empty()) {
        ++number;
        std::size_t lf = image.find('\n');
        if (lf == std::string_view::npos) {
            // A cut-off last line, or line ends without line feeds at all.
            auto problem =
                lineProblem(image.substr(0, std::min(image.size(), kMaxImageLineChars + 1)), ended);
            return ImageProblem{
                number,
                problem ? *problem : "the last line has no line feed (the file is cut off)"};
        }
        if (ended) return ImageProblem{number, "a line after the end record"};
        if (auto problem = lineProblem(image.substr(0, lf), ended))
            return ImageProblem{number, *problem};
        image.remove_prefix(lf + 1);
    }
    if (!ended) return ImageProblem{number, "the end record (:00000001FF) is missing"};
    return std::nullopt;
}

std::string describeImageProblem(const ImageProblem& problem, const std::string& path) {
    if (problem.line == 0) return path + ": " + problem.reason + ".";
    return "Line " + std::to_string(problem.line) + " of " + path + ": " + problem.reason + ".";
}

}  // namespace tarvo::xfer
