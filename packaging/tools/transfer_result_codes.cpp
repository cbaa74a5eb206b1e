// Prints the transfer utility's result codes with their messages as a list in
// scdoc form, for the EXIT STATUS section of its manual page: the page follows
// the message table instead of repeating it.
#include <cstdio>
#include <string>
#include <string_view>

#include "tarvo/common/transfer_strings.h"

namespace {

// scdoc reads "*" and "_" as emphasis and "\" as an escape; "%s", where the
// program fills in a number, reads as an underlined N.
std::string scdocText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "%s") {
            out += "_N_";
            ++i;
            continue;
        }
        if (text[i] == '*' || text[i] == '_' || text[i] == '\\') out += '\\';
        out += text[i];
    }
    return out;
}

}  // namespace

int main() {
    using namespace tarvo::xfer;
    for (int id : transferStringIds()) {
        if (id >= kResultCodeLimit) break;
        const std::string note = id == msg::kSuccess ? " (exit status 0)" : "";
        std::printf("*%d*%s\n\t%s\n\n", id, note.c_str(), scdocText(transferString(id)).c_str());
    }
    return 0;
}
