// tarvocomp: compiles a script given on the command line into a HEX image.
#include <cstdio>
#include <string>

#include "tarvo/compiler/compile_driver.h"

namespace {

const char* const kUsage =
    "usage: tarvocomp [--batch] [--list] SCRIPT\n"
    "  Compiles SCRIPT (.scr) into SCRIPT.hex beside it.\n"
    "  --batch  no window, never starts tarvoxfer; exit 0 when the image was written\n"
    "  --list   also keep the record file (.loc) and write the listing (.lst)\n";

}  // namespace

#ifdef TARVO_COMPILER_GUI
namespace tarvo::compiler {
// Runs the window; false (nothing shown) when no display can be reached.
bool runCompilerWindow(int argc, char** argv, const std::string& path, bool listing,
                       int& exitCode);
}  // namespace tarvo::compiler
#endif

int main(int argc, char** argv) {
    bool batch = false;
    bool listing = false;
    int first = 1;
    // Options only lead the command line; everything after them is the path.
    for (; first < argc; ++first) {
        std::string arg = argv[first];
        if (arg == "--batch") {
            batch = true;
        } else if (arg == "--list") {
            listing = true;
        } else if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            break;
        }
    }
    std::string path;
    for (int i = first; i < argc; ++i) {
        if (!path.empty()) path += ' ';
        path += argv[i];
    }
#ifdef TARVO_COMPILER_GUI
    int windowExit = 0;
    if (!batch && tarvo::compiler::runCompilerWindow(1, argv, path, listing, windowExit))
        return windowExit;
#endif
    if (path.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    tarvo::compiler::StreamMessages messages(stdout);
    tarvo::compiler::CompileDriver driver(messages);
    driver.setListing(listing);
    bool written = driver.compile(path);
    if (written && !batch && !tarvo::compiler::startTransferUtility(driver.imagePath()))
        messages.report(tarvo::compiler::Msg::TransferNotStarted);
    return written ? 0 : 1;
}
