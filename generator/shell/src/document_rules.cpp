// Titles and window routing of the generator's documents.
#include "tarvo/shell/document_rules.h"

#include "tarvo/common/generator_strings.h"

namespace tarvo::shell {

std::string documentTitle(std::string_view path) {
    if (path.empty()) return std::string(kNewApplicationTitle);
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    size_t dot = name.find_last_of('.');
    // A leading dot names a hidden file, not an extension.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

Receiver receiverForNew(const DocumentState& state) {
    return state.holdsApplication ? Receiver::NewWindow : Receiver::ThisWindow;
}

Receiver receiverForOpen(const DocumentState& state) {
    if (!state.holdsApplication) return Receiver::ThisWindow;
    if (state.neverSaved && !state.modified) return Receiver::ThisWindow;
    return Receiver::NewWindow;
}

}  // namespace tarvo::shell
