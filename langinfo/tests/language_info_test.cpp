// LanguageInfo: the list, the selection rules, AllowDoublebyte and null results.
#include "tarvo/langinfo/language_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <ostream>
#include <string>
#include <vector>

namespace tarvo::langinfo {
namespace {

// A font check that finds every font except those of the listed character sets.
class FakeFontCheck : public FontCheck {
  public:
    // Every character set starts as found; each number in missingCharSets makes every entry with
    // that charSet fail the check.
    explicit FakeFontCheck(std::set<int> missingCharSets = {})
        : missing_(std::move(missingCharSets)) {}
    bool canCreateFont(const LanguageEntry& entry) override {
        // Records each entry the object asks about, in the order asked, so a test can tell which
        // languages were checked at all.
        asked.emplace_back(entry.name);
        return missing_.count(entry.charSet) == 0;
    }
    std::vector<std::string> asked;

  private:
    std::set<int> missing_;
};

// Owns one reference of an object for the length of a test.
struct InfoRef {
    // Holds the one reference that create hands back; the destructor gives it up, and does nothing
    // when create returned nullptr.
    explicit InfoRef(FontCheck& fonts) : info(LanguageInfo::create(fonts)) {}
    ~InfoRef() {
        if (info != nullptr) info->release();
    }
    // Calls go through ILanguageInfo, the interface a caller of the library sees; helpers that
    // take a pointer are given info directly.
    ILanguageInfo* operator->() const { return info; }
    LanguageInfo* info;
};

std::string listOf(ILanguageInfo* info) {
    // Starts as "unset" so a call that returns Ok without writing fails the comparison.
    std::string list = "unset";
    EXPECT_EQ(info->languageList(&list), VernelResult::Ok);
    return list;
}

int16_t countOf(ILanguageInfo* info) {
    // -1 can never be a count, so a value the call left untouched shows up in the comparison.
    int16_t count = -1;
    EXPECT_EQ(info->getLanguageCount(&count), VernelResult::Ok);
    return count;
}

// The index of the current language, without changing it: "Thai" matches an
// entry that cannot be selected, so the current one stays.
int16_t currentIndexOf(ILanguageInfo* info) {
    int16_t index = -1;
    EXPECT_EQ(info->getLanguageIdx("Thai", 0, &index), VernelResult::Ok);
    return index;
}

// Every selectable language in table order, as the list holds them when every font is found.
const std::string kAllSeven =
    "English|French|Spanish|German|Chinese Simplified|Chinese Traditional|Japanese";

struct ListCase {
    const char* title;
    std::set<int> missingCharSets;
    std::string list;
    int count;
};

// Lets gtest print a case by its title instead of its raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.title;
}

class LanguageListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(LanguageListTest, HoldsTheSupportedNamesInTableOrder) {
    FakeFontCheck fonts(GetParam().missingCharSets);
    InfoRef info(fonts);
    EXPECT_EQ(listOf(info.info), GetParam().list);
    EXPECT_EQ(countOf(info.info), GetParam().count);
}

// A missing character set removes only the entries that use it: {134} drops Chinese Simplified and
// leaves 6 names, {128} drops Japanese, and the five sets of NoDoublebyteFont leave just the four
// western names.
INSTANTIATE_TEST_SUITE_P(
    Fonts, LanguageListTest,
    ::testing::Values(
        ListCase{"AllFontsFound", {}, kAllSeven, 7},
        ListCase{
            "NoGb2312Font", {134}, "English|French|Spanish|German|Chinese Traditional|Japanese", 6},
        ListCase{"NoShiftJisFont",
                 {128},
                 "English|French|Spanish|German|Chinese Simplified|Chinese Traditional",
                 6},
        ListCase{
            "NoDoublebyteFont", {128, 130, 134, 136, 222}, "English|French|Spanish|German", 4}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(LanguageInfoCreation, AsksFontsOnlyForSelectableDoublebyteLanguages) {
    // Thai, Korean and Maylay are never offered, so their fonts do not matter.
    FakeFontCheck fonts;
    InfoRef info(fonts);
    // The exact vector shows that the western entries are never checked and that each doublebyte
    // entry is checked once, in table order.
    EXPECT_EQ(fonts.asked,
              (std::vector<std::string>{"Chinese Simplified", "Chinese Traditional", "Japanese"}));
}

TEST(LanguageInfoCreation, StartsOnEnglishWithDoublebyteAllowed) {
    FakeFontCheck fonts;
    InfoRef info(fonts);
    int32_t allow = -1;
    EXPECT_EQ(info->getAllowDoublebyte(&allow), VernelResult::Ok);
    EXPECT_EQ(allow, 1);
    // Index 0 is English: a new object begins with the first entry selected.
    EXPECT_EQ(currentIndexOf(info.info), 0);
    std::string delimiter;
    EXPECT_EQ(info->listDelimiter(&delimiter), VernelResult::Ok);
    EXPECT_EQ(delimiter, "|");
}

TEST(AllowDoublebyte, PutZeroDropsDoublebyteLanguagesAndPutOneDoesNotBringThemBack) {
    FakeFontCheck fonts;
    InfoRef info(fonts);
    int32_t allow = -1;

    // Turning doublebyte off clears the supported flags of the doublebyte entries in this object,
    // so the list and count shrink to 4 and Japanese reads as unsupported.
    EXPECT_EQ(info->putAllowDoublebyte(0), VernelResult::Ok);
    EXPECT_EQ(listOf(info.info), "English|French|Spanish|German");
    EXPECT_EQ(countOf(info.info), 4);
    info->getAllowDoublebyte(&allow);
    EXPECT_EQ(allow, 0);
    int16_t supported = -1;
    info->isSupported("Japanese", 0, &supported);
    EXPECT_EQ(supported, 0);

    // Turning it back on changes only the flag that getAllowDoublebyte reports; the cleared
    // supported flags stay cleared, so the list keeps its 4 names.
    EXPECT_EQ(info->putAllowDoublebyte(1), VernelResult::Ok);
    EXPECT_EQ(listOf(info.info), "English|French|Spanish|German");
    EXPECT_EQ(countOf(info.info), 4);
    info->getAllowDoublebyte(&allow);
    EXPECT_EQ(allow, 1);

    // A new object checks the fonts again.
    InfoRef fresh(fonts);
    // The same FakeFontCheck still finds every font, so the seven names show that the drop lived
    // only in the first object.
    EXPECT_EQ(listOf(fresh.info), kAllSeven);
}

TEST(AllowDoublebyte, PutZeroOnOneObjectLeavesOtherObjectsAlone) {
    // Each object keeps its own supported flags, so objects living on
    // different threads never disturb each other.
    FakeFontCheck fonts;
    InfoRef first(fonts);
    InfoRef second(fonts);
    // Only the first object is turned off; the second, read after it, still lists all seven.
    first->putAllowDoublebyte(0);
    second->putAllowDoublebyte(1);
    EXPECT_EQ(listOf(second.info), kAllSeven);
    EXPECT_EQ(countOf(second.info), 7);
}

// One lookup: select `before` first (by name) when given, then ask `query`
// for `text`; expect `value` and the current index afterwards.
enum class Query { CharSet, Codepage, FontSize, Doublebyte, IsSupported, LanguageIdx };

struct LookupCase {
    const char* title;
    const char* before;
    Query query;
    std::string text;
    // 0 matches the text against language names, 1 against locale codes; a name given with 1, or a
    // code given with 0, matches nothing.
    int32_t isLocaleCode;
    int value;
    // Index of the current language after the query, read through currentIndexOf.
    int indexAfter;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.title;
}

// Runs the one query that the case names, with its text and flag, so a single test body covers all
// six lookups.
VernelResult ask(ILanguageInfo* info, Query query, const std::string& text, int32_t isLocaleCode,
                 int16_t* value) {
    switch (query) {
        case Query::CharSet:
            return info->charSet(text, isLocaleCode, value);
        case Query::Codepage:
            return info->codepage(text, isLocaleCode, value);
        case Query::FontSize:
            return info->fontSize(text, isLocaleCode, value);
        case Query::Doublebyte:
            return info->doublebyte(text, isLocaleCode, value);
        case Query::IsSupported:
            return info->isSupported(text, isLocaleCode, value);
        case Query::LanguageIdx:
            return info->getLanguageIdx(text, isLocaleCode, value);
    }
    // Reached only for a value outside Query; PointerError then fails the Ok expectation.
    return VernelResult::PointerError;
}

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, SelectsAndAnswers) {
    const LookupCase& c = GetParam();
    // The cases use this missing font to show that an unsupported entry is still selected: index 5
    // with isSupported 0.
    FakeFontCheck fonts({136});  // no Big5 font: Chinese Traditional unsupported
    InfoRef info(fonts);
    if (c.before != nullptr) {
        int16_t index = -1;
        // Selects by name; the assertion below makes sure the selection really moved, so an index
        // that stays afterwards was kept and not reset to English.
        info->getLanguageIdx(c.before, 0, &index);
        ASSERT_NE(index, 0) << "the preselection must leave English";
    }
    int16_t value = -1;
    EXPECT_EQ(ask(info.info, c.query, c.text, c.isLocaleCode, &value), VernelResult::Ok);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(currentIndexOf(info.info), c.indexAfter);
}

// ThaiAfterJapaneseAnswersJapanese selects Japanese (6); Thai matches but can never be selected,
// so Japanese stays and its charSet 128 comes back. An empty, unknown, wrongly cased or padded
// text selects English instead: Japanese and then "Klingon" give codepage 850 and index 0.
INSTANTIATE_TEST_SUITE_P(
    Selection, LookupTest,
    ::testing::Values(
        LookupCase{"JapaneseCharSetByName", nullptr, Query::CharSet, "Japanese", 0, 128, 6},
        LookupCase{"GermanIndex", nullptr, Query::LanguageIdx, "German", 0, 3, 3},
        LookupCase{"ThaiAfterFrenchKeepsFrench", "French", Query::LanguageIdx, "Thai", 0, 1, 1},
        LookupCase{"ThaiAfterJapaneseAnswersJapanese", "Japanese", Query::CharSet, "Thai", 0, 128,
                   6},
        LookupCase{"KoreanCodeAfterChineseKeepsChinese", "Chinese Simplified", Query::Codepage,
                   "kor", 1, 936, 4},
        LookupCase{"MaylayAfterGermanKeepsGerman", "German", Query::FontSize, "Maylay", 0, 12, 3},
        LookupCase{"EmptyTextSelectsEnglish", "Japanese", Query::CharSet, "", 0, 0, 0},
        LookupCase{"EmptyCodeSelectsEnglish", "Japanese", Query::Codepage, "", 1, 850, 0},
        LookupCase{"UnknownNameSelectsEnglish", "Japanese", Query::Codepage, "Klingon", 0, 850, 0},
        LookupCase{"LowerCaseNameDoesNotMatch", "Japanese", Query::LanguageIdx, "english", 0, 0, 0},
        LookupCase{"UpperCaseCodeDoesNotMatch", "Japanese", Query::Codepage, "JPN", 1, 850, 0},
        LookupCase{"NameIsNoLocaleCode", "German", Query::CharSet, "Japanese", 1, 0, 0},
        LookupCase{"LocaleCodeIsNoName", "German", Query::CharSet, "jpn", 0, 0, 0},
        LookupCase{"TrailingBlankDoesNotMatch", "German", Query::CharSet, "Japanese ", 0, 0, 0},
        LookupCase{"MultibyteTextDoesNotMatch", "German", Query::CharSet, "Japanese\xE2\x80\x8B", 0,
                   0, 0},
        LookupCase{"TraditionalCodeByLocale", nullptr, Query::Codepage, "cht", 1, 950, 5},
        LookupCase{"UnsupportedLanguageStillSelectable", nullptr, Query::IsSupported,
                   "Chinese Traditional", 0, 0, 5},
        LookupCase{"SupportedDoublebyte", nullptr, Query::IsSupported, "chs", 1, 1, 4},
        LookupCase{"DoublebyteFlag", nullptr, Query::Doublebyte, "Chinese Simplified", 0, 1, 4},
        LookupCase{"WesternIsSinglebyte", "Japanese", Query::Doublebyte, "Spanish", 0, 0, 2},
        LookupCase{"CurrentLocaleCodeKeepsCurrent", nullptr, Query::FontSize, "usa", 1, 12, 0}),
    [](const auto& info) { return std::string(info.param.title); });

struct TextCase {
    const char* title;
    std::function<VernelResult(ILanguageInfo*, std::string*)> call;
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.title;
}

class TextLookupTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextLookupTest, Answers) {
    FakeFontCheck fonts;
    InfoRef info(fonts);
    // "unset" never equals an expected answer, so a call that writes nothing fails.
    std::string value = "unset";
    EXPECT_EQ(GetParam().call(info.info, &value), VernelResult::Ok);
    EXPECT_EQ(value, GetParam().expected);
}

// Name and code lookups stay apart: localeCode matches names only, so "deu" is unknown and selects
// English ("usa"); getName matches codes only, so "Japanese" gives "English". Korean matches but
// cannot be selected, so a new object's English stays.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextLookupTest,
    ::testing::Values(
        TextCase{"FontNameByLocaleCode",
                 [](ILanguageInfo* i, std::string* v) { return i->fontName("jpn", 1, v); },
                 "MS Gothic"},
        TextCase{"FontNameOfUnknownCode",
                 [](ILanguageInfo* i, std::string* v) { return i->fontName("wst12", 1, v); },
                 "Tahoma"},
        TextCase{"LocaleCodeByName",
                 [](ILanguageInfo* i, std::string* v) { return i->localeCode("German", v); },
                 "deu"},
        TextCase{"LocaleCodeIgnoresCodes",
                 [](ILanguageInfo* i, std::string* v) { return i->localeCode("deu", v); }, "usa"},
        TextCase{"LocaleCodeOfUnselectableKeepsCurrent",
                 [](ILanguageInfo* i, std::string* v) { return i->localeCode("Korean", v); },
                 "usa"},
        TextCase{"NameByLocaleCode",
                 [](ILanguageInfo* i, std::string* v) { return i->getName("chs", v); },
                 "Chinese Simplified"},
        TextCase{"NameIgnoresNames",
                 [](ILanguageInfo* i, std::string* v) { return i->getName("Japanese", v); },
                 "English"},
        TextCase{"NameOfEmptyCode",
                 [](ILanguageInfo* i, std::string* v) { return i->getName("", v); }, "English"}),
    [](const auto& info) { return std::string(info.param.title); });

struct NullCase {
    const char* title;
    std::function<VernelResult(ILanguageInfo*)> call;
};

void PrintTo(const NullCase& c, std::ostream* os) {
    *os << c.title;
}

class NullResultTest : public ::testing::TestWithParam<NullCase> {};

TEST_P(NullResultTest, GivesThePointerErrorAndSelectsNothing) {
    FakeFontCheck fonts;
    InfoRef info(fonts);
    int16_t index = -1;
    // Japanese is selected first so that an operation which went on to select would move the index
    // away from 6.
    info->getLanguageIdx("Japanese", 0, &index);
    ASSERT_EQ(index, 6);
    EXPECT_EQ(GetParam().call(info.info), VernelResult::PointerError);
    // The index is still 6, so each operation refused the null result before it selected anything
    // by its text.
    EXPECT_EQ(currentIndexOf(info.info), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, NullResultTest,
    ::testing::Values(
        NullCase{"LanguageList", [](ILanguageInfo* i) { return i->languageList(nullptr); }},
        NullCase{"ListDelimiter", [](ILanguageInfo* i) { return i->listDelimiter(nullptr); }},
        NullCase{"LanguageCount", [](ILanguageInfo* i) { return i->getLanguageCount(nullptr); }},
        NullCase{"CharSet", [](ILanguageInfo* i) { return i->charSet("German", 0, nullptr); }},
        NullCase{"Codepage", [](ILanguageInfo* i) { return i->codepage("deu", 1, nullptr); }},
        NullCase{"FontName", [](ILanguageInfo* i) { return i->fontName("German", 0, nullptr); }},
        NullCase{"FontSize", [](ILanguageInfo* i) { return i->fontSize("", 0, nullptr); }},
        NullCase{"Doublebyte", [](ILanguageInfo* i) { return i->doublebyte("x", 0, nullptr); }},
        NullCase{"IsSupported", [](ILanguageInfo* i) { return i->isSupported("x", 1, nullptr); }},
        NullCase{"LocaleCode", [](ILanguageInfo* i) { return i->localeCode("German", nullptr); }},
        NullCase{"GetName", [](ILanguageInfo* i) { return i->getName("deu", nullptr); }},
        NullCase{"LanguageIdx",
                 [](ILanguageInfo* i) { return i->getLanguageIdx("German", 0, nullptr); }},
        NullCase{"AllowDoublebyte",
                 [](ILanguageInfo* i) { return i->getAllowDoublebyte(nullptr); }}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(LanguageInfoLifetime, LivesAsLongAsItsReferences) {
    FakeFontCheck fonts;
    // liveObjects counts every LanguageInfo in the process, so the test compares against the count
    // it found first.
    const long before = LanguageInfo::liveObjects();
    LanguageInfo* info = LanguageInfo::create(fonts);
    ASSERT_NE(info, nullptr);
    // addRef followed by release leaves the count one higher; the final release drops the
    // reference from create and brings the count back down.
    info->addRef();
    info->release();
    EXPECT_EQ(LanguageInfo::liveObjects(), before + 1);
    info->release();
    EXPECT_EQ(LanguageInfo::liveObjects(), before);
}

}  // namespace
}  // namespace tarvo::langinfo
