// tarvocomp: compiles a script given on the command line into a HEX image.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "tarvo/common/paths.h"
#include "tarvo/compiler/compile_driver.h"

namespace {

const char* const kUsage =
    "usage: tarvocomp [--batch] [--list] SCRIPT\n"
    "  Compiles SCRIPT (.scr) into SCRIPT.hex beside it.\n"
    "  --batch  no window, never starts tarvoxfer; exit 0 when the image was written\n"
    "  --list   also keep the record file (.loc) and write the listing (.lst)\n";

}  // namespace

#ifdef TARVO_COMPILER_GUI
// The window lives in a module loaded only when one is wanted, so a compile without
// a window never pays for loading Qt. Answers the window's exit status, or -1 when
// the module is missing or no display answers.
int runWindow(char* program, const std::string& path, bool listing) {
    using RunWindow = int (*)(int, char**, const char*, int);
    const std::string folders[] = {"../lib", std::string("../") + TARVO_INSTALL_LIBDIR};
    for (const std::string& folder : folders) {
        std::string module =
            tarvo::joinPath(tarvo::programDir(), folder + "/libtarvocomp_window.so");
        void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) continue;
        auto run = reinterpret_cast<RunWindow>(::dlsym(handle, "tarvocomp_run_window"));
        if (!run) continue;
        char* argv[] = {program, nullptr};
        return run(1, argv, path.c_str(), listing ? 1 : 0);
    }
    return -1;
}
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
    if (!batch) {
        int windowExit = runWindow(argv[0], path, listing);
        if (windowExit >= 0) return windowExit;
    }
#endif
    if (path.empty()) {
        std::fputs(kUsage, stderr);
        return tarvo::compiler::kExitUsage;
    }

    tarvo::compiler::StreamMessages messages(stdout);
    tarvo::compiler::CompileDriver driver(messages);
    driver.setListing(listing);
    using namespace tarvo::compiler;
    if (!driver.compile(path)) return kExitNoImage;
    if (!batch && !startTransferUtility(driver.imagePath())) {
        messages.report(Msg::TransferNotStarted);
        return kExitTransferNotStarted;
    }
    return kExitImageWritten;
}
