// ImageCheck: the whole application or operating-system image is read and
// checked before anything is sent, because a bad record found half-way
// through a download leaves a terminal whose flash is already erased.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::xfer {

/// The largest image file accepted. An application ends below address
/// 0x10000, so even with short records its file stays far below this.
inline constexpr std::size_t kMaxImageFileBytes = 1024 * 1024;
/// The longest image line, carriage return included: the reader's buffer
/// keeps at least 256 unread bytes, so no longer line can be taken whole.
inline constexpr std::size_t kMaxImageLineChars = 256;

struct ImageProblem {
    std::size_t line = 0;  // 1-based; 0 for the file as a whole
    std::string reason;
};

/// Answers the first problem of `image`, or nothing when every line is a
/// well-formed record (colon, hex digits, its count's length, a correct
/// checksum) ended by CR LF, no line is too long, and the last record is the
/// end record (type 01 without data).
std::optional<ImageProblem> checkImage(std::string_view image);

/// "Line 3 of /x/app.hex: bad checksum." (or without the line for the file).
std::string describeImageProblem(const ImageProblem& problem, const std::string& path);

}  // namespace tarvo::xfer
