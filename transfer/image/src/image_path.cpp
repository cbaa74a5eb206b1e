// Splitting image paths with the slash rule.
#include "tarvo/xfer/image/image_path.h"

#include <unistd.h>

#include <vector>

namespace tarvo::xfer {

std::optional<ImagePath> splitImagePath(std::string_view path, const std::string& cwd) {
    ImagePath out;
    // The last slash splits: "/a/b/app" gives "/a/b" and "app", and "/app" gives an empty folder,
    // meaning the root.
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        out.dir = cwd;
        out.name = std::string(path);
    } else {
        out.dir = std::string(path.substr(0, slash));
        out.name = std::string(path.substr(slash + 1));
    }
    if (out.name.empty()) return std::nullopt;
    // The extension is added only when the name has no dot anywhere, so "v1.2" is kept as it is.
    if (out.name.find('.') == std::string::npos) out.name += std::string(".") + kImageExtension;
    // The length limit is checked after the extension is added.
    if (out.full().size() > kMaxImagePath) return std::nullopt;
    return out;
}

std::string currentDir() {
    std::vector<char> buf(4096);
    if (getcwd(buf.data(), buf.size()) == nullptr) return ".";
    return buf.data();
}

}  // namespace tarvo::xfer
