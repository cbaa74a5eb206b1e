// tarvo: the generator. Without options it opens its windows (on the
// scripts given); the options run headless commands: re-saving scripts,
// checking them before a build, exporting a frame or subroutine as SVG, and
// running an application without a terminal.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "run_command.h"
#include "stderr_prompter.h"
#include "tarvo_options.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/common/safe_file.h"
#include "tarvo/editor/font_metrics.h"
#include "tarvo/editor/svg_export.h"
#include "tarvo/model/build_check.h"
#include "tarvo/model/node_key.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_saver.h"
#include "tarvo/shell/compiler_check.h"
#include "tarvo/shell/config_store.h"
#include "tarvo/shell/customize_application.h"
#ifdef TARVO_GENERATOR_GUI
#include "generator_windows.h"
#endif

namespace {

// Values are shared between commands: kExitFailed and kExitProblems are both 1, and kExitNotLoaded
// equals kExitUsage at 2, as the usage text lists them.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// --check: problems found, or the script cannot be loaded.
constexpr int kExitProblems = 1;
constexpr int kExitNotLoaded = 2;
// The windows: no display could be reached.
constexpr int kExitNoDisplay = 3;

const char* const kUsage =
    "Usage: tarvo [FILE.scr ...]\n"
    "       tarvo --help\n"
    "       tarvo --version\n"
    "       tarvo --resave IN.scr [OUT.scr]\n"
    "       tarvo --export IN.scr OUT.svg [--function FULLNAME]\n"
    "       tarvo --check FILE.scr\n"
    "       tarvo --run APP.scr [--events FILE] [--files DIR]\n"
    "                           [--clock \"YYYY-MM-DD HH:MM:SS\"] [--json]\n"
    "\n"
    "Tarvo generator for VK terminal applications.\n"
    "\n"
    "  FILE.scr ...               open the generator's windows, one per script (none:\n"
    "                             one window with a new application). Needs a display.\n"
    "  --resave IN.scr [OUT.scr]  load the script IN.scr and save it again, to OUT.scr\n"
    "                             when given, otherwise over IN.scr. Questions are\n"
    "                             answered Yes (this upgrades scripts of the previous\n"
    "                             version); messages go to standard error.\n"
    "  --check FILE.scr           load the script and list, one line each on standard\n"
    "                             output, every node without its next node and every\n"
    "                             state the compiler cannot build.\n"
    "  --export IN.scr OUT.svg    draw one frame or subroutine of IN.scr as the canvas\n"
    "                             shows it into the SVG file OUT.svg, in world units\n"
    "                             (one unit, one pixel). --function names it by its\n"
    "                             full name (App.Orders, Check); the default is the\n"
    "                             root frame. Node appearance comes from TarvoCfg.ini.\n"
    "  --run APP.scr              run the application without a terminal: the events\n"
    "                             of --events (one a line: F1..F8, keys TEXT, scan\n"
    "                             TEXT, serial TEXT, wait SECONDS, # comments) go to\n"
    "                             the screens and inputs that wait for them, and the\n"
    "                             transcript (each screen, where the run stands, the\n"
    "                             device output, the registers and files at the end)\n"
    "                             goes to standard output, as JSON lines with --json.\n"
    "                             --files DIR loads each declared file NAME from\n"
    "                             DIR/NAME, one record a line; --clock sets the\n"
    "                             terminal's clock (default: now).\n"
    "  --help, -h                 show this text.\n"
    "  --version                  show the program's name and version.\n"
    "\n"
    "Exit codes of --resave: 0 success, 1 the script could not be loaded or saved,\n"
    "2 bad usage. Of --check: 0 no problem, 1 problems found, 2 the script could not\n"
    "be loaded or bad usage. Of --export: 0 written, 1 the script could not be loaded,\n"
    "the function does not exist or the file could not be written, 2 bad usage.\n"
    "Of --run: 0 the run waits with no events left or returned with no caller, 1 it\n"
    "ended on an empty link, a missing node or a loop without wait, 2 the script\n"
    "could not be loaded, bad usage or a bad events line.\n"
    "The windows: 3 no display can be reached.\n";

// Falls back to the path as given when it cannot be made absolute; otherwise "." and ".." are
// removed, so "a/../b.scr" run from /home/x becomes /home/x/b.scr.
std::string absolutePath(const std::string& path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.lexically_normal().string();
}

// Loads `path` as the windows do: what the script does not carry (grid,
// border, an old script's languages) comes from the configuration.
std::unique_ptr<tarvo::CDocContext> loadScript(tarvo::script::Prompter& prompter,
                                               const std::string& path) {
    // A fresh configuration load supplies the new-application settings that stand in for whatever
    // the script leaves out.
    const auto defaults = tarvo::shell::newApplicationSettings(tarvo::shell::ConfigStore().load());
    return tarvo::script::ScriptReader(prompter, defaults).load(absolutePath(path));
}

// Returns kExitFailed when the script does not load, the output path is refused or the save does
// not report Saved.
int resave(const std::string& in, const std::string& out) {
    tarvo::app::StderrPrompter prompter;
    auto doc = loadScript(prompter, in);
    if (!doc) return kExitFailed;
    // An empty output means "over the input"; main rejects empty arguments, so it is empty only
    // when no OUT was given.
    bool saveAs = !out.empty();
    // Only a save-as changes the document's path; setPath failing is reported as a path that is
    // too long.
    if (saveAs && !doc->setPath(tarvo::widenLatin1(absolutePath(out)))) {
        std::fprintf(stderr, "tarvo: the path is too long: %s\n", out.c_str());
        return kExitFailed;
    }
    auto result = tarvo::script::ScriptSaver(prompter).save(*doc, saveAs);
    return result == tarvo::script::SaveResult::Saved ? kExitOk : kExitFailed;
}

// Lists every problem of the loaded model, then lets the compiler's core judge the raw file text;
// either one finding anything gives kExitProblems.
int check(const std::string& path) {
    tarvo::app::StderrPrompter prompter;
    auto doc = loadScript(prompter, path);
    if (!doc) return kExitNotLoaded;
    const auto problems = tarvo::checkBuild(*doc);
    for (const auto& problem : problems)
        std::printf("%s: %s\n", path.c_str(), tarvo::toUtf8(tarvo::problemText(problem)).c_str());
    // The reader takes forms the compiler refuses, and only the compiler knows
    // the image's size: its own core judges the file as it stands.
    std::string text;
    // The file is read again as text because the compiler judges what is on disk, not the model
    // the reader built from it.
    if (tarvo::FileResult read = tarvo::readWholeFile(absolutePath(path), text); !read.ok) {
        std::fprintf(stderr, "tarvo: %s\n", read.error.c_str());
        return kExitNotLoaded;
    }
    const auto verdict = tarvo::shell::compileInMemory(std::move(text));
    if (!verdict.accepted()) {
        if (verdict.line > 0)
            std::printf("%s:%d: the compiler refuses it: %s\n", path.c_str(), verdict.line,
                        verdict.refusal.c_str());
        else
            std::printf("%s: the compiler refuses it: %s\n", path.c_str(), verdict.refusal.c_str());
    }
    return problems.empty() && verdict.accepted() ? kExitOk : kExitProblems;
}

// The windows, or without a display a clear message naming the headless commands.
int windows(int argc, char** argv) {
    // Every argument must be a script path; any remaining one starting with '-', even an accepted
    // option, is a usage error here.
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            std::fputs(kUsage, stderr);
            return kExitUsage;
        }
        scripts.push_back(absolutePath(argv[i]));
    }
#ifdef TARVO_GENERATOR_GUI
    // Qt is given only the program name (argc 1), so the scripts, already made absolute, reach the
    // windows only through the list.
    if (tarvo::ui::displayReachable()) return tarvo::ui::runGeneratorWindows(1, argv, scripts);
    std::fputs(
        "tarvo: the windows cannot open: no display can be reached (is DISPLAY set and\n"
        "the X server running?). Without a display use the headless commands:\n"
        "--resave, --check, --export, --help.\n",
        stderr);
#else
    std::fputs(
        "tarvo: the windows cannot open: this build has none (built without Qt).\n"
        "Use the headless commands: --resave, --check, --export, --help.\n",
        stderr);
#endif
    return kExitNoDisplay;
}

// Loads the script, picks the root frame or the named function, writes the SVG and prints any
// drawing messages to standard error without failing on them.
int exportSvg(const std::string& in, const std::string& out, const std::string& function) {
    tarvo::app::StderrPrompter prompter;
    auto doc = loadScript(prompter, in);
    if (!doc) return kExitFailed;
    tarvo::CContainerNode* shown = &doc->rootFrame();
    if (!function.empty()) {
        // The function is looked up by its full name; an unknown name fails before any
        // configuration is read or file written.
        shown = tarvo::editor::findFunction(*doc, tarvo::widenLatin1(function));
        if (!shown) {
            std::fprintf(stderr, "tarvo: no frame or subroutine is named %s\n", function.c_str());
            return kExitFailed;
        }
    }
    const auto config = tarvo::shell::ConfigStore().load();
    const tarvo::editor::ApproximateFontMetrics metrics;
    const auto result =
        tarvo::editor::exportSvg(*doc, *shown, tarvo::shell::displaySettings(config), metrics);
    for (const tarvo::Diagnostic& message : result.messages)
        std::fprintf(stderr, "tarvo: %s\n", tarvo::diagnosticText(message).c_str());
    // Only a failed write turns the export into kExitFailed; the diagnostics printed above never
    // do.
    const tarvo::FileResult written = tarvo::writeFileSafely(out, result.svg);
    if (!written.ok) {
        std::fprintf(stderr, "tarvo: cannot write %s: %s\n", out.c_str(), written.error.c_str());
        return kExitFailed;
    }
    return kExitOk;
}

// An empty file name on the command line is a usage error: an empty output
// name would otherwise mean "over the input".
bool hasEmptyArgument(int argc, char** argv) {
    // Starts at 2 because argv[1] is the command itself; an empty string there falls to the other
    // checks.
    for (int i = 2; i < argc; ++i)
        if (argv[i][0] == '\0') return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // No arguments opens one window with a new application.
    if (argc == 1) return windows(argc, argv);
    // Every option anywhere on the line is checked first, so "tarvo a.scr --foo" fails before any
    // command runs.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("-") && !tarvo::acceptsOption(tarvo::app::kTarvoOptions, arg)) {
            std::fprintf(stderr, "tarvo: unknown option %s\n", argv[i]);
            std::fputs(kUsage, stderr);
            return kExitUsage;
        }
    }
    std::string_view first = argv[1];
    if (first == "--help" || first == "-h") {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    // --version counts only when alone; with more arguments it falls through to the usage error.
    if (first == "--version" && argc == 2) {
        std::puts(tarvo::versionLine("tarvo").c_str());
        return kExitOk;
    }
    if (first.starts_with("--") && hasEmptyArgument(argc, argv)) {
        std::fputs("tarvo: a file name is empty\n", stderr);
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    // --function is accepted only as the fourth argument, after IN and OUT; any other order is a
    // usage error.
    if (first == "--export" &&
        (argc == 4 || (argc == 6 && std::string_view(argv[4]) == "--function")))
        return exportSvg(argv[2], argv[3], argc == 6 ? argv[5] : std::string());
    if (first == "--resave" && (argc == 3 || argc == 4))
        return resave(argv[2], argc == 4 ? argv[3] : std::string());
    if (first == "--check" && argc == 3) return check(argv[2]);
    // The run command gets the arguments after "--run", so its first one is APP.scr; it checks its
    // own options and counts.
    if (first == "--run") return tarvo::app::runCommand(argc - 2, argv + 2);
    // A first argument that is no option means scripts to open in windows.
    if (!first.starts_with("-")) return windows(argc, argv);
    // Known commands with the wrong number of arguments, such as --check with two files, end here.
    std::fputs(kUsage, stderr);
    return kExitUsage;
}
