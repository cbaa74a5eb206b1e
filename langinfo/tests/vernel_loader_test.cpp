// VernelLoader: first-use loading, the failure message, and prompt-language lookups.
#include "tarvo/langinfo/loader/vernel_loader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarvo::langinfo {
namespace {

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
};

// Records each message instead of showing it, so a test can count the messages and read their
// text, caption and icon.
struct RecordingReporter : MessageReporter {
    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override {
        shown.push_back({text, caption, icon});
    }
    std::vector<ShownMessage> shown;
};

// A path that cannot exist, so dlopen fails on it.
const std::string kMissingPath = "/nonexistent/tarvo/libvernel.so";

struct FailureCase {
    const char* title;
    std::vector<std::string> paths;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.title;
}

class LoaderFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LoaderFailureTest, ReportsOncePerAttemptAndGoesOn) {
    RecordingReporter reporter;
    VernelLoader loader(reporter, GetParam().paths);

    // Loading happens on the first request; every listed path fails, yet only one message is shown
    // for the whole attempt.
    EXPECT_EQ(loader.languageInfo(), nullptr);
    ASSERT_EQ(reporter.shown.size(), 1u);
    EXPECT_EQ(reporter.shown[0].text, "Fatal error with VERNEL.DLL.\nCall Engineering.");
    EXPECT_EQ(reporter.shown[0].caption, "DLL Error");
    EXPECT_EQ(reporter.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(loader.lastLanguageIndex(), -1);
    EXPECT_TRUE(loader.loadedPath().empty());

    // The next request is a new attempt with its own single message.
    EXPECT_FALSE(loader.promptLanguage("Chs").has_value());
    // The failure is not remembered: the next request tries again and adds exactly one more
    // message.
    EXPECT_EQ(reporter.shown.size(), 2u);
}

// Each library path comes from the build; AllWrong puts every failing kind in one list, and the
// attempt still shows a single message.
INSTANTIATE_TEST_SUITE_P(
    Libraries, LoaderFailureTest,
    ::testing::Values(FailureCase{"NoPaths", {}}, FailureCase{"Missing", {kMissingPath}},
                      FailureCase{"NotTheComponent", {VERNEL_NO_ENTRY_PATH}},
                      FailureCase{"WrongVersion", {VERNEL_WRONG_VERSION_PATH}},
                      FailureCase{"WrongClass", {VERNEL_WRONG_CLASS_PATH}},
                      FailureCase{"AllWrong",
                                  {kMissingPath, VERNEL_NO_ENTRY_PATH, VERNEL_WRONG_VERSION_PATH,
                                   VERNEL_WRONG_CLASS_PATH}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(VernelLoader, TakesTheFirstRightLibraryAndKeepsIt) {
    RecordingReporter reporter;
    // The first path is missing and the second has the wrong version, so the third is the one
    // taken.
    VernelLoader loader(reporter, {kMissingPath, VERNEL_WRONG_VERSION_PATH, VERNEL_LIBRARY_PATH});

    ILanguageInfo* info = loader.languageInfo();
    ASSERT_NE(info, nullptr);
    // No message is shown, because a later path succeeded.
    EXPECT_TRUE(reporter.shown.empty());
    EXPECT_EQ(loader.loadedPath(), VERNEL_LIBRARY_PATH);
    // The loaded object is kept, so a second request returns the same pointer without loading
    // again.
    EXPECT_EQ(loader.languageInfo(), info);

    int32_t allow = 0;
    EXPECT_EQ(info->getAllowDoublebyte(&allow), VernelResult::Ok);
    EXPECT_EQ(allow, 1);
    int16_t count = 0;
    info->getLanguageCount(&count);
    EXPECT_GE(count, 4);
    // The last index is the count less one: with all seven languages it would be 6.
    EXPECT_EQ(loader.lastLanguageIndex(), count - 1);
}

TEST(VernelLoader, SearchesBesideTheProgramThenTheLibraryFolders) {
    // Three candidate paths, in order: beside the program, in the lib folder next to it, and in
    // the installed folder.
    const std::vector<std::string> paths = VernelLoader::defaultLibraryPaths();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_NE(paths[0].find("/libvernel.so"), std::string::npos);
    EXPECT_EQ(paths[0].find("../lib"), std::string::npos);
    EXPECT_NE(paths[1].find("/../lib/libvernel.so"), std::string::npos);
    // The installed layout: /usr/bin/../lib/<multiarch>/tarvo/libvernel.so.
    EXPECT_NE(paths[2].find("/../lib"), std::string::npos);
    EXPECT_NE(paths[2].find("/tarvo/libvernel.so"), std::string::npos);
}

struct PromptCase {
    const char* title;
    std::string code;
    PromptLanguageInfo expected;
};

void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << c.title;
}

class PromptLanguageTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(PromptLanguageTest, LowerCasesTheCodeAndAsksByLocaleCode) {
    RecordingReporter reporter;
    VernelLoader loader(reporter, {VERNEL_LIBRARY_PATH});
    // The code is lower-cased before the lookup, so "Chs" finds chs and "CHT" finds cht.
    auto answer = loader.promptLanguage(GetParam().code);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->fontName, GetParam().expected.fontName);
    EXPECT_EQ(answer->charSet, GetParam().expected.charSet);
    EXPECT_EQ(answer->doublebyte, GetParam().expected.doublebyte);
    EXPECT_EQ(answer->codepage, GetParam().expected.codepage);
    EXPECT_TRUE(reporter.shown.empty());
}

// Codes that the table does not know, such as the western ones here, and the empty code all select
// English and answer Tahoma, 0, 0 and 850; chs gives SimSun, 134, 1 and 936.
INSTANTIATE_TEST_SUITE_P(
    Codes, PromptLanguageTest,
    ::testing::Values(PromptCase{"Western12", "Wst12", {"Tahoma", 0, 0, 850}},
                      PromptCase{"Western12LowerCase", "wst12", {"Tahoma", 0, 0, 850}},
                      PromptCase{"Western8", "Wst8", {"Tahoma", 0, 0, 850}},
                      PromptCase{"ChineseSimplified", "Chs", {"SimSun", 134, 1, 936}},
                      PromptCase{"ChineseTraditional", "CHT", {"MingliU", 136, 1, 950}},
                      PromptCase{"Empty", "", {"Tahoma", 0, 0, 850}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(VernelLoader, PromptLookupsDoNotDependOnThePreviousOne) {
    RecordingReporter reporter;
    VernelLoader loader(reporter, {VERNEL_LIBRARY_PATH});
    // Chinese Simplified is now selected. Wst12 matches no code, so it selects English rather than
    // keeping Chinese, and the answers below are the western ones.
    ASSERT_EQ(loader.promptLanguage("Chs")->charSet, 134);
    auto western = loader.promptLanguage("Wst12");
    ASSERT_TRUE(western.has_value());
    EXPECT_EQ(western->charSet, 0);
    EXPECT_EQ(western->fontName, "Tahoma");
}

}  // namespace
}  // namespace tarvo::langinfo
