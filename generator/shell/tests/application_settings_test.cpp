/*
 * Tests the Customize Application and Display Options functions: the size and grid checks, and
 * copying values between dialog values, application settings and the generator configuration. Most
 * round trips convert back and compare whole structures, so a field missed in either direction
 * fails. The last test checks which display changes must rebuild the views and which must not.
 */
#include <gtest/gtest.h>

#include "tarvo/shell/customize_application.h"
#include "tarvo/shell/display_options.h"

namespace tarvo::shell {
namespace {

// Function sizes are checked before operation sizes, so {0,25,0,38}, with both bad, reports
// kInvalidFunctionSize. 1x1 is the smallest accepted size; zero and negative sides fail.
TEST(CustomizeApplication, SizeChecks) {
    struct Case {
        int fw, fh, ow, oh;
        MessageId message;
    };
    const Case cases[] = {
        {100, 25, 80, 38, {}},
        {0, 25, 80, 38, msg::kInvalidFunctionSize},
        {100, 0, 80, 38, msg::kInvalidFunctionSize},
        {0, 25, 0, 38, msg::kInvalidFunctionSize},
        {100, 25, 80, 0, msg::kInvalidOperationSize},
        {100, 25, 0, 38, msg::kInvalidOperationSize},
        {-5, 25, 80, 38, msg::kInvalidFunctionSize},
        {1, 1, 1, 1, {}},
    };
    for (const auto& c : cases) {
        CustomizeValues v;
        v.functionWidth = c.fw;
        v.functionHeight = c.fh;
        v.operationWidth = c.ow;
        v.operationHeight = c.oh;
        EXPECT_EQ(checkCustomizeValues(v), c.message)
            << c.fw << "x" << c.fh << " " << c.ow << "x" << c.oh;
    }
}

// "Cht" must land on the list entry named Chinese Traditional, "Wst12" on position 0, and an
// unknown code gives -1. The accented font name checks the conversion to UTF-16: the letters must
// arrive as U+00DC and U+00EF.
TEST(CustomizeApplication, ApplicationValuesRoundTripAndCodesMapToListPositions) {
    AppSettings app;
    app.promptLanguage = u"Cht";
    app.otherLanguage = u"Wst12";
    app.fontFace = u"DejaVu Sans";
    app.fontSize = 11;
    app.frameWidth = 120;
    app.nodeHeight = 40;
    CustomizeValues v = customizeValuesOf(app);
    EXPECT_EQ(kLanguageNames[languageIndex(v.promptLanguage)], "Chinese Traditional - 16 pt.");
    EXPECT_EQ(languageIndex(v.otherLanguage), 0);
    EXPECT_EQ(languageIndex("Klingon"), -1);

    v.otherLanguage = std::string(kLanguageCodes[1]);  // "Western European/English - 8 pt."
    v.fontName = "Noto Sans CJK SC Ünï";
    AppSettings stored;
    storeCustomizeValues(v, stored);
    EXPECT_EQ(stored.otherLanguage, u"Wst8");
    EXPECT_EQ(stored.promptLanguage, u"Cht");
    EXPECT_EQ(stored.fontFace, u"Noto Sans CJK SC \u00DCn\u00EF");
    EXPECT_EQ(stored.frameWidth, 120);
    EXPECT_EQ(stored.nodeHeight, 40);
    EXPECT_EQ(customizeValuesOf(stored), v);
}

// Dialog values stored into the configuration must reach newApplicationSettings. operationWidth
// arrives as nodeWidth, and gridSizeX, set outside the dialog, arrives as gridWidth.
TEST(CustomizeApplication, DefaultsReachNewApplications) {
    GeneratorConfig config;
    CustomizeValues v = customizeValuesOf(config);
    v.promptLanguage = "Chs";
    v.operationWidth = 90;
    v.fontName = "DejaVu Sans";
    storeCustomizeValues(v, config);
    config.gridSizeX = 20;
    AppSettings app = newApplicationSettings(config);
    EXPECT_EQ(app.promptLanguage, u"Chs");
    EXPECT_EQ(app.nodeWidth, 90);
    EXPECT_EQ(app.fontFace, u"DejaVu Sans");
    EXPECT_EQ(app.gridWidth, 20);
    EXPECT_EQ(customizeValuesOf(config), v);
}

// One DisplayValues is reused through the loop and keeps its last case, 20x5. That is why
// gridSizeX is expected to be 20 after storing.
TEST(DisplayOptions, GridCheckAndStore) {
    GeneratorConfig config;
    DisplayValues v = displayValuesOf(config);
    for (auto [w, h, message] : {std::tuple{0, 10, msg::kInvalidGrid},
                                 {10, 0, msg::kInvalidGrid},
                                 {-1, 10, msg::kInvalidGrid},
                                 {20, 5, MessageId{}}}) {
        v.gridWidth = w;
        v.gridHeight = h;
        EXPECT_EQ(checkDisplayValues(v), message) << w << "x" << h;
    }
    v.snapToGrid = false;
    v.showTree = false;
    // Changing one entry of the appearance array checks that the whole array is copied both ways.
    v.appearances[4].shape = NodeShape::Circle;
    storeDisplayValues(v, config);
    EXPECT_FALSE(config.snapToGrid);
    EXPECT_FALSE(config.showTree);
    EXPECT_EQ(config.gridSizeX, 20);
    EXPECT_EQ(config.appearances[4].shape, NodeShape::Circle);
    EXPECT_EQ(displayValuesOf(config), v);
}

// Each case changes a copy of a default configuration and compares it with the untouched one. Only
// changes to what the views draw may ask for a rebuild.
TEST(DisplayOptions, ViewsAreRebuiltOnlyForWhatTheyDraw) {
    GeneratorConfig before;
    struct Case {
        const char* what;
        void (*change)(GeneratorConfig&);
        bool rebuild;
    };
    const Case cases[] = {
        {"nothing", [](GeneratorConfig&) {}, false},
        {"grid width", [](GeneratorConfig& c) { c.gridSizeX = 20; }, true},
        {"grid points", [](GeneratorConfig& c) { c.showGrid = false; }, true},
        {"a shape", [](GeneratorConfig& c) { c.appearances[0].shape = NodeShape::Circle; }, true},
        {"a fill", [](GeneratorConfig& c) { c.appearances[13].fill = rgb(255, 0, 0); }, true},
        {"snapping", [](GeneratorConfig& c) { c.snapToGrid = false; }, false},
        {"a pane flag", [](GeneratorConfig& c) { c.showTree = false; }, false},
    };
    for (const auto& c : cases) {
        GeneratorConfig after = before;
        c.change(after);
        EXPECT_EQ(displayChangeNeedsRebuild(before, after), c.rebuild) << c.what;
    }
}

}  // namespace
}  // namespace tarvo::shell
