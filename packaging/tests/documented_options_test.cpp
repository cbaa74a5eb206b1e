// Every option a program's parser accepts is described in its manual page and
// offered by its bash completion, and every program answers --version with its
// name and the tool chain's version. The options come from the parsers' own
// tables, so an option added to a parser fails here until it is documented.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "tarvo/common/command_options.h"
#include "tarvo/common/paths.h"
#include "tarvo/common/process.h"
#include "tarvo/compiler/tarvocomp_options.h"
#include "tarvo/vterm/command_line.h"
#include "tarvo/xfer/driver/command_line.h"
#include "tarvo_options.h"
#include "vernelinfo_options.h"

namespace {

struct ProgramOptions {
    const char* program;
    std::span<const tarvo::CommandOption> options;
};

const ProgramOptions kPrograms[] = {
    {"tarvo", tarvo::app::kTarvoOptions},
    {"tarvocomp", tarvo::compiler::kTarvocompOptions},
    {"tarvoxfer", tarvo::xfer::kTransferOptions},
    {"tarvoterm", tarvo::vterm::kTermOptions},
    {"vernelinfo", tarvo::langinfo::kVernelinfoOptions},
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool optionCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// True when `word` stands in `text` on its own: "-h" inside "--help" does not count.
bool containsWord(std::string_view text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const bool startsWord = at == 0 || !optionCharacter(text[at - 1]);
        const std::size_t end = at + word.size();
        const bool endsWord = end == text.size() || !optionCharacter(text[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

TEST(DocumentedOptions, EveryParsedOptionIsInTheManualPageAndTheCompletion) {
    for (const ProgramOptions& program : kPrograms) {
        SCOPED_TRACE(program.program);
        const std::string dir = TARVO_PACKAGING_DIR;
        const std::string page = readFile(dir + "/man/" + program.program + ".1.scd");
        const std::string completion = readFile(dir + "/completion/" + program.program);
        ASSERT_FALSE(page.empty());
        ASSERT_FALSE(completion.empty());
        EXPECT_FALSE(program.options.empty());
        for (const tarvo::CommandOption option : program.options) {
            // A page names an option in bold where it describes it: "*--batch*".
            const std::string bold = "*" + std::string(option) + "*";
            EXPECT_NE(page.find(bold), std::string::npos) << option << " not in the page";
            EXPECT_TRUE(containsWord(completion, option)) << option << " not in the completion";
        }
    }
}

TEST(DocumentedOptions, WordsStandAlone) {
    EXPECT_TRUE(containsWord("--help -h --version", "-h"));
    EXPECT_FALSE(containsWord("--help --hex-out", "-h"));
    EXPECT_TRUE(containsWord("(-O '-?' -S)", "-?"));
    EXPECT_FALSE(containsWord("--idle-limit", "--idle"));
}

TEST(DocumentedOptions, EveryProgramAnswersItsVersion) {
    const char* binDir = std::getenv("TARVO_BIN_DIR");
    ASSERT_NE(binDir, nullptr);
    for (const ProgramOptions& program : kPrograms) {
        SCOPED_TRACE(program.program);
        const std::string path = tarvo::joinPath(binDir, program.program);
        const tarvo::ProcessOutput run = tarvo::runProcess(path, {"--version"});
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, std::string(program.program) + " " + TARVO_PROJECT_VERSION + "\n");
    }
}

}  // namespace
