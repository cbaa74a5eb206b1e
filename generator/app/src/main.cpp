// tarvo: the generator. Until its window exists, the command line re-saves
// scripts (which also upgrades scripts of the previous version) and exports
// a frame or subroutine as an SVG picture.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "stderr_prompter.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/common/safe_file.h"
#include "tarvo/editor/font_metrics.h"
#include "tarvo/editor/svg_export.h"
#include "tarvo/model/node_key.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_saver.h"
#include "tarvo/shell/config_store.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "Usage: tarvo [--help]\n"
    "       tarvo --resave IN.scr [OUT.scr]\n"
    "       tarvo --export IN.scr OUT.svg [--function FULLNAME]\n"
    "\n"
    "Tarvo generator for VK terminal applications.\n"
    "\n"
    "  --resave IN.scr [OUT.scr]  load the script IN.scr and save it again, to OUT.scr\n"
    "                             when given, otherwise over IN.scr. Questions are\n"
    "                             answered Yes (this upgrades scripts of the previous\n"
    "                             version); messages go to standard error.\n"
    "  --export IN.scr OUT.svg    draw one frame or subroutine of IN.scr as the canvas\n"
    "                             shows it into the SVG file OUT.svg, in world units\n"
    "                             (one unit, one pixel). --function names it by its\n"
    "                             full name (App.Orders, Check); the default is the\n"
    "                             root frame. Node appearance comes from TarvoCfg.ini.\n"
    "  --help                     show this text.\n"
    "\n"
    "Exit codes: 0 success, 1 the script could not be loaded or saved (--export: or\n"
    "the function does not exist, or the SVG file could not be written), 2 bad usage.\n";

std::string absolutePath(const std::string& path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.lexically_normal().string();
}

int resave(const std::string& in, const std::string& out) {
    tarvo::app::StderrPrompter prompter;
    auto doc = tarvo::script::ScriptReader(prompter).load(absolutePath(in));
    if (!doc) return kExitFailed;
    bool saveAs = !out.empty();
    if (saveAs && !doc->setPath(tarvo::widenLatin1(absolutePath(out)))) {
        std::fprintf(stderr, "tarvo: the path is too long: %s\n", out.c_str());
        return kExitFailed;
    }
    auto result = tarvo::script::ScriptSaver(prompter).save(*doc, saveAs);
    return result == tarvo::script::SaveResult::Saved ? kExitOk : kExitFailed;
}

int exportSvg(const std::string& in, const std::string& out, const std::string& function) {
    tarvo::app::StderrPrompter prompter;
    auto doc = tarvo::script::ScriptReader(prompter).load(absolutePath(in));
    if (!doc) return kExitFailed;
    tarvo::CContainerNode* shown = &doc->rootFrame();
    if (!function.empty()) {
        shown = tarvo::editor::findFunction(*doc, tarvo::widenLatin1(function));
        if (!shown) {
            std::fprintf(stderr, "tarvo: no frame or subroutine is named %s\n", function.c_str());
            return kExitFailed;
        }
    }
    const auto config = tarvo::shell::ConfigStore().load();
    const tarvo::editor::ApproximateFontMetrics metrics;
    const auto result = tarvo::editor::exportSvg(
        *doc, *shown, tarvo::editor::DisplaySettings::fromConfig(config), metrics);
    for (int id : result.messages) {
        const std::string_view text = tarvo::generatorString(id);
        std::fprintf(stderr, "tarvo: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    const tarvo::FileResult written = tarvo::writeFileSafely(out, result.svg);
    if (!written.ok) {
        std::fprintf(stderr, "tarvo: cannot write %s: %s\n", out.c_str(), written.error.c_str());
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    std::string_view first = argv[1];
    if (first == "--help" || first == "-h") {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (first == "--export" &&
        (argc == 4 || (argc == 6 && std::string_view(argv[4]) == "--function")))
        return exportSvg(argv[2], argv[3], argc == 6 ? argv[5] : std::string());
    if (first == "--resave" && (argc == 3 || argc == 4))
        return resave(argv[2], argc == 4 ? argv[3] : std::string());
    std::fputs(kUsage, stderr);
    return kExitUsage;
}
