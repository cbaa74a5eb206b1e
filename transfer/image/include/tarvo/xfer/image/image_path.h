// ImagePath: an image file split into its folder and its file name.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::xfer {

/// The extension an image name without one gets.
inline constexpr const char* kImageExtension = "hex";

/// Longest image path: the system's own limit (PATH_MAX less its NUL).
inline constexpr std::size_t kMaxImagePath = 4095;

struct ImagePath {
    std::string dir;   // without trailing slash; empty for a file at the root
    std::string name;  // file name alone, ".hex" added when it had no "."

    /// Folder and name joined with one slash.
    std::string full() const { return dir + "/" + name; }
    bool empty() const { return dir.empty() && name.empty(); }
};

/// Splits `path` at its last slash. Without a slash the folder is `cwd`. An
/// empty name, or a whole path longer than kMaxImagePath, is refused.
std::optional<ImagePath> splitImagePath(std::string_view path, const std::string& cwd);

/// The current working folder, or "." when it cannot be read.
std::string currentDir();

}  // namespace tarvo::xfer
