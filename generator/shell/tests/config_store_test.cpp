/*
 * Tests ConfigStore, which loads and saves the generator's settings file and its recent-file list,
 * each test in a fresh temporary folder. Files are written by hand, loaded, and the resulting
 * GeneratorConfig compared field by field with a default-constructed one. Saved files are read
 * back with IniStore to check which keys and values landed on disk. The cases cover a first start,
 * partial files, values that must fall back to defaults, keeping keys the store does not know, a
 * missing folder, and the bounds, gaps and order of the recent list.
 */
#include "tarvo/shell/config_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <string>

#include "tarvo/common/ini_store.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::shell {
namespace {

namespace fs = std::filesystem;

// Each test gets its own settings folder.
class ConfigStoreTest : public ::testing::Test {
  protected:
    // Writes the text under the given name inside this test's own folder, where store() looks.
    void writeFile(const char* name, const std::string& text) { folder_.write(name, text); }
    // Builds a fresh ConfigStore on each call, so every load reads the files as they are on disk
    // at that moment.
    ConfigStore store() const { return ConfigStore(dir_.string()); }

    // Members are initialised in declaration order, so folder_ must stay above dir_; dir_ is a
    // reference bound to folder_.path().
    tarvo::testing::TempFolder folder_{"tarvo-settings"};
    const fs::path& dir_ = folder_.path();
};

// With no file present, load gives the built-in defaults. Saving must then write every System key
// and all five keys of each appearance section, including values equal to the defaults.
TEST_F(ConfigStoreTest, FirstStartUsesDefaultsAndWritesCompleteFile) {
    GeneratorConfig c = store().load();
    EXPECT_EQ(c.defaultModel, 0);
    EXPECT_EQ(c.defaultLanguage, "Wst8");
    EXPECT_EQ(c.defaultSysFontSize, "Wst8");
    EXPECT_EQ(c.fontName, "Microsoft Sans Serif");
    EXPECT_EQ(c.fontSize, 9);
    EXPECT_EQ(c.gridSizeX, 10);
    EXPECT_EQ(c.borderSize, 2);
    EXPECT_EQ(c.nodeSizeX, 80);
    EXPECT_EQ(c.nodeSizeY, 38);
    EXPECT_EQ(c.frameSizeX, 100);
    EXPECT_EQ(c.frameSizeY, 25);
    EXPECT_EQ(c.placement, WindowPlacement{});
    EXPECT_EQ(c.placement.right, 950);
    EXPECT_TRUE(c.showToolbar && c.showNodesToolbar && c.showTree && c.showStatus);
    EXPECT_TRUE(c.showGrid && c.snapToGrid);
    EXPECT_TRUE(c.recentFiles.entries().empty());
    EXPECT_EQ(c.recentFiles.maximum(), kDefaultRecentFiles);

    // Saves the loaded defaults and reads the file back to check which keys were written.
    ASSERT_TRUE(store().save(c));
    IniStore ini;
    ASSERT_TRUE(ini.load(store().configPath()));
    for (const char* key : {"DefaultPDTType",
                            "DefaultLanguage",
                            "DefaultSysFontSize",
                            "Font",
                            "FontSize",
                            "ShowToolbar",
                            "ShowNodesToolbar",
                            "ShowTree",
                            "ShowStatus",
                            "ShowGrid",
                            "SnapToGrid",
                            "GridSizeX",
                            "GridSizeY",
                            "BorderSize",
                            "NodeSizeX",
                            "NodeSizeY",
                            "FrameSizeX",
                            "FrameSizeY",
                            "StateMinX",
                            "StateMinY",
                            "StateMaxX",
                            "StateMaxY",
                            "PosLeft",
                            "PosTop",
                            "PosRight",
                            "PosBottom"})
        EXPECT_TRUE(ini.find("System", key)) << key;
    // Every appearance section named in kAppearanceSectionNames must carry Type, Shape, Border,
    // Fill and Text.
    for (auto section : kAppearanceSectionNames)
        for (const char* key : {"Type", "Shape", "Border", "Fill", "Text"})
            EXPECT_TRUE(ini.find(section, key)) << section << "/" << key;
    EXPECT_EQ(ini.getString("System", "Font"), "Microsoft Sans Serif");
    // Colours and shapes are written as decimal text, so they compare as strings here.
    EXPECT_EQ(ini.getString("Modify", "Border"), "4227072");
    EXPECT_EQ(ini.getString("Subroutine", "Border"), "255");
    EXPECT_EQ(ini.getString("Frame", "Border"), "16711680");
    EXPECT_EQ(ini.getString("Verify", "Shape"), "6");
    EXPECT_EQ(ini.getString("Return", "Type"), "13");
    EXPECT_EQ(ini.getString("Call", "Fill"), "16777215");

    // What was written reads back to the same record.
    GeneratorConfig again = store().load();
    // Loading the written file must give back the same appearances and window placement, which
    // checks that the number formats written are the ones read.
    EXPECT_EQ(again.appearances, c.appearances);
    EXPECT_EQ(again.placement, c.placement);
}

// Row i of expected gives the shape and border colour of appearance type i. Each type's number
// equals its index, and all types share one fill and one text colour.
TEST_F(ConfigStoreTest, BuiltInAppearanceTable) {
    auto a = defaultNodeAppearances();
    const std::pair<NodeShape, ColorRef> expected[kAppearanceTypeCount] = {
        {NodeShape::Rectangle, 16711680},
        {NodeShape::Ellipse, 255},
        {NodeShape::Rectangle, 255},
        {NodeShape::Rectangle, 0},
        {NodeShape::Rectangle, 16711680},
        {NodeShape::Octagon, 16711680},
        {NodeShape::Hexagon, 0},
        {NodeShape::Rectangle, 0},
        {NodeShape::Octagon, 4227072},
        {NodeShape::Hexagon, 4227072},
        {NodeShape::Parallelogram, 16711680},
        {NodeShape::Rectangle, 16711680},
        {NodeShape::Rectangle, 4227072},
        {NodeShape::Rectangle, 4227072}};
    for (int i = 0; i < kAppearanceTypeCount; ++i) {
        SCOPED_TRACE(std::string(kAppearanceSectionNames[i]));
        EXPECT_EQ(a[i].type, i);
        EXPECT_EQ(a[i].shape, expected[i].first);
        EXPECT_EQ(a[i].border, expected[i].second);
        EXPECT_EQ(a[i].fill, 16777215u);
        EXPECT_EQ(a[i].text, 0u);
    }
}

// With a file holding a single key, load may change only that field. Setting gridSizeX back to the
// default lets the remaining comparisons cover everything else.
TEST_F(ConfigStoreTest, OnlyGridWidthInFileChangesOnlyGridWidth) {
    // The file uses CRLF line ends, so those must be read too.
    writeFile(kConfigFileName, "[System]\r\nGridSizeX=20\r\n");
    GeneratorConfig c = store().load();
    GeneratorConfig d;
    EXPECT_EQ(c.gridSizeX, 20);
    c.gridSizeX = d.gridSizeX;
    EXPECT_EQ(c.gridSizeY, d.gridSizeY);
    EXPECT_EQ(c.fontName, d.fontName);
    EXPECT_EQ(c.placement, d.placement);
    EXPECT_EQ(c.appearances, d.appearances);
    EXPECT_EQ(c.nodeSizeX, d.nodeSizeX);
    EXPECT_EQ(c.showGrid, d.showGrid);
}

// A section holding only Fill changes only the fill of appearance 5. Its shape, border and text
// keep their defaults, and every other appearance stays equal to the table.
TEST_F(ConfigStoreTest, SectionWithOnlyFillKeepsShapeAndBorder) {
    writeFile(kConfigFileName, "[input]\nFill=255\n");
    GeneratorConfig c = store().load();
    auto defaults = defaultNodeAppearances();
    EXPECT_EQ(c.appearances[5].fill, 255u);
    EXPECT_EQ(c.appearances[5].shape, NodeShape::Octagon);
    EXPECT_EQ(c.appearances[5].border, defaults[5].border);
    EXPECT_EQ(c.appearances[5].text, defaults[5].text);
    for (int i = 0; i < kAppearanceTypeCount; ++i)
        if (i != 5) {
            EXPECT_EQ(c.appearances[i], defaults[i]) << i;
        }
}

// Keys present in the file win, and absent ones such as ShowGrid keep their defaults. BorderSize=0
// and a negative PosLeft are accepted; a zero grid size is not (see the bad-value cases). Shape=0
// in [Math] reads as Circle for appearance 6.
TEST_F(ConfigStoreTest, ValuesFromFileAreTaken) {
    writeFile(kConfigFileName,
              "[System]\nDefaultLanguage=Chs\nDefaultSysFontSize=Wst12\nFont=DejaVu Sans\n"
              "FontSize=11\nShowTree=0\nSnapToGrid=0\nGridSizeY=7\nBorderSize=0\n"
              "PosLeft=-1200\nPosBottom=1000\n[Math]\nShape=0\nBorder=65280\nText=8421504\n");
    GeneratorConfig c = store().load();
    EXPECT_EQ(c.defaultLanguage, "Chs");
    EXPECT_EQ(c.defaultSysFontSize, "Wst12");
    EXPECT_EQ(c.fontName, "DejaVu Sans");
    EXPECT_EQ(c.fontSize, 11);
    EXPECT_FALSE(c.showTree);
    EXPECT_FALSE(c.snapToGrid);
    EXPECT_TRUE(c.showGrid);
    EXPECT_EQ(c.gridSizeY, 7);
    EXPECT_EQ(c.borderSize, 0);
    EXPECT_EQ(c.placement.left, -1200);
    EXPECT_EQ(c.placement.bottom, 1000);
    EXPECT_EQ(c.appearances[6].shape, NodeShape::Circle);
    EXPECT_EQ(c.appearances[6].border, 65280u);
    EXPECT_EQ(c.appearances[6].text, 8421504u);
}

// A readable test name from a case's description.
std::string testName(const char* what) {
    std::string name;
    for (char ch : std::string(what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// Values the generator cannot use keep their defaults instead of reaching
// the canvas (a zero grid would divide by zero when snapping).
struct BadValue {
    const char* text;
    const char* what;
};
// Lets the test framework print the case's description in failure messages instead of the raw
// bytes of the struct.
void PrintTo(const BadValue& v, std::ostream* os) {
    *os << v.what;
}
class ConfigStoreBadValue : public ConfigStoreTest,
                            public ::testing::WithParamInterface<BadValue> {};

// Each file holds a single bad key. Whichever key it is, all the listed fields must equal a
// default configuration, so one test covers every case.
TEST_P(ConfigStoreBadValue, KeepsDefault) {
    writeFile(kConfigFileName, GetParam().text);
    GeneratorConfig c = store().load();
    GeneratorConfig d;
    EXPECT_EQ(c.gridSizeX, d.gridSizeX);
    EXPECT_EQ(c.nodeSizeY, d.nodeSizeY);
    EXPECT_EQ(c.defaultModel, d.defaultModel);
    EXPECT_EQ(c.defaultLanguage, d.defaultLanguage);
    EXPECT_EQ(c.defaultSysFontSize, d.defaultSysFontSize);
    EXPECT_EQ(c.fontName, d.fontName);
    EXPECT_EQ(c.appearances, d.appearances);
}

// The last argument names each instance after its description through testName.
INSTANTIATE_TEST_SUITE_P(
    Values, ConfigStoreBadValue,
    ::testing::Values(BadValue{"[System]\nGridSizeX=0\n", "zero grid"},
                      BadValue{"[System]\nGridSizeX=-5\n", "negative grid"},
                      BadValue{"[System]\nGridSizeX=abc\n", "grid not a number"},
                      BadValue{"[System]\nNodeSizeY=99999999999\n", "huge size"},
                      BadValue{"[System]\nDefaultPDTType=3\n", "unknown model"},
                      BadValue{"[System]\nDefaultLanguage=\n", "empty language"},
                      BadValue{"[System]\nDefaultLanguage=Klingon\n", "unknown language"},
                      BadValue{"[System]\nDefaultSysFontSize=Chs\n", "double-byte system text"},
                      BadValue{"[System]\nFont=\n", "empty font"},
                      BadValue{"[Frame]\nShape=7\n", "shape past the list"},
                      BadValue{"[Frame]\nShape=-1\n", "negative shape"},
                      BadValue{"[Frame]\nType=14\n", "type past the list"},
                      BadValue{"[Frame]\nFill=16777216\n", "colour past 24 bits"},
                      BadValue{"[Frame]\nBorder=-1\n", "negative colour"}),
    [](const auto& info) { return testName(info.param.what); });

// A comment line, an unknown System key and a whole unknown section must all survive a save next
// to the updated GridSizeX.
TEST_F(ConfigStoreTest, SaveKeepsUnknownKeysOfTheFile) {
    writeFile(kConfigFileName, "; user note\n[System]\nGridSizeX=12\nFuture=yes\n[Extra]\na=b\n");
    GeneratorConfig c = store().load();
    c.gridSizeX = 14;
    ASSERT_TRUE(store().save(c));
    IniStore ini;
    ASSERT_TRUE(ini.load(store().configPath()));
    EXPECT_EQ(ini.getString("System", "GridSizeX"), "14");
    EXPECT_EQ(ini.getString("System", "Future"), "yes");
    EXPECT_EQ(ini.getString("Extra", "a"), "b");
}

// Saving into a folder that does not exist must report failure by returning false.
TEST_F(ConfigStoreTest, SaveIntoMissingFolderFailsWithoutCrash) {
    ConfigStore missing((dir_ / "no" / "such").string());
    EXPECT_FALSE(missing.save(GeneratorConfig{}));
}

// With no folder given, the store still picks a non-empty folder and names the file
// kConfigFileName.
TEST_F(ConfigStoreTest, EmptyFolderMeansProgramOrUserFolder) {
    ConfigStore defaults;
    EXPECT_FALSE(defaults.folder().empty());
    EXPECT_EQ(fs::path(defaults.configPath()).filename(), kConfigFileName);
}

// The recent-file list as the stored count and entries give it.
struct RecentCase {
    const char* what;
    const char* text;
    // maximum is the cap expected after loading. entries are the expected paths in list order,
    // newest first.
    int maximum;
    std::vector<std::string> entries;
};
void PrintTo(const RecentCase& c, std::ostream* os) {
    *os << c.what;
}
class RecentLoad : public ConfigStoreTest, public ::testing::WithParamInterface<RecentCase> {};

// The recent list lives in its own file, kRecentFileName, separate from the settings.
TEST_P(RecentLoad, ReadsCountAndEntries) {
    writeFile(kRecentFileName, GetParam().text);
    GeneratorConfig c = store().load();
    EXPECT_EQ(c.recentFiles.maximum(), GetParam().maximum);
    EXPECT_EQ(c.recentFiles.entries(), GetParam().entries);
}

// The stored count is clamped to 2..16, and only Document1 up to the clamped count is read. With
// count 1 read as 2, /c.scr is dropped; with 40 read as 16, Document17 is ignored. Gaps in the
// numbering are skipped, and a missing or non-numeric count leaves the list empty.
INSTANTIATE_TEST_SUITE_P(
    Counts, RecentLoad,
    ::testing::Values(RecentCase{"count 1 reads as 2",
                                 "[Recent Document List]\nDocumentCount=1\nDocument1=/a.scr\n"
                                 "Document2=/b.scr\nDocument3=/c.scr\n",
                                 2,
                                 {"/a.scr", "/b.scr"}},
                      RecentCase{"count 40 reads as 16",
                                 "[Recent Document List]\nDocumentCount=40\nDocument16=/p.scr\n"
                                 "Document17=/q.scr\n",
                                 16,
                                 {"/p.scr"}},
                      RecentCase{"missing numbers are skipped",
                                 "[Recent Document List]\nDocumentCount=4\nDocument3=/c.scr\n"
                                 "Document1=/a.scr\n",
                                 4,
                                 {"/a.scr", "/c.scr"}},
                      // Without a count the list stays empty with its built-in maximum.
                      RecentCase{"no count",
                                 "[Recent Document List]\nDocument1=/a.scr\n",
                                 kDefaultRecentFiles,
                                 {}},
                      RecentCase{"count not a number",
                                 "[Recent Document List]\nDocumentCount=many\nDocument1=/a.scr\n",
                                 kDefaultRecentFiles,
                                 {}},
                      RecentCase{"no file", "", kDefaultRecentFiles, {}},
                      // The same path twice is listed once, at its newer place.
                      RecentCase{"duplicate path",
                                 "[Recent Document List]\nDocumentCount=5\nDocument1=/a.scr\n"
                                 "Document2=/b.scr\nDocument3=/a.scr\n",
                                 5,
                                 {"/a.scr", "/b.scr"}}),
    [](const auto& info) { return testName(info.param.what); });

// Four entries load from a list numbered up to 16. After clearing and adding two paths, the save
// must write them newest first as Document1 and Document2. It must also remove Document3 to
// Document16 left from before, while DocumentCount still records the maximum of 16.
TEST_F(ConfigStoreTest, RecentListSavesInOrderAndDropsStaleNumbers) {
    writeFile(kRecentFileName,
              "[Recent Document List]\nDocumentCount=16\n"
              "Document1=/1\nDocument2=/2\nDocument15=/15\nDocument16=/16\n");
    GeneratorConfig c = store().load();
    ASSERT_EQ(c.recentFiles.entries().size(), 4u);
    c.recentFiles.clear();
    c.recentFiles.add("/old.scr");
    c.recentFiles.add("/new.scr");
    ASSERT_TRUE(store().save(c));

    IniStore ini;
    ASSERT_TRUE(ini.load(store().recentPath()));
    EXPECT_EQ(ini.getString(kRecentSection, "DocumentCount"), "16");
    EXPECT_EQ(ini.getString(kRecentSection, "Document1"), "/new.scr");
    EXPECT_EQ(ini.getString(kRecentSection, "Document2"), "/old.scr");
    for (int i = 3; i <= 16; ++i)
        EXPECT_FALSE(ini.find(kRecentSection, "Document" + std::to_string(i))) << i;
    EXPECT_EQ(store().load().recentFiles.entries(),
              (std::vector<std::string>{"/new.scr", "/old.scr"}));
}

}  // namespace
}  // namespace tarvo::shell
