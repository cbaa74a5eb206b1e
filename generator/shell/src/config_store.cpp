// Loading and saving the generator settings through INI files.
#include "tarvo/shell/config_store.h"

#include "tarvo/common/ini_store.h"
#include "tarvo/common/paths.h"

namespace tarvo::shell {

namespace {

// The section that holds every key of the settings file except the node appearances, which take
// one section per node type.
constexpr const char* kSystem = "System";

// An integer key whose value must lie in [lo, hi]; anything else keeps `value`.
void readBounded(const IniStore& ini, const char* section, const char* key, long lo, long hi,
                 int& value) {
    // A key that is absent returns here, so `value` keeps what it had; only a key the file really
    // holds can change it.
    if (!ini.find(section, key)) return;
    long v = ini.getInt(section, key, value);
    // A value outside [lo, hi] is dropped. For example, GridSizeX=0 with lo 1 leaves the grid at
    // 10. Every range used here fits in int, so the cast keeps the number as read.
    if (v >= lo && v <= hi) value = static_cast<int>(v);
}

void readSize(const IniStore& ini, const char* key, int& value) {
    // Sizes must be at least 1, so FontSize=0 or FontSize=40000 keeps the default of 9.
    readBounded(ini, kSystem, key, 1, kMaxConfigSize, value);
}

// Window coordinates may be negative (a second screen left of the first).
void readCoordinate(const IniStore& ini, const char* key, int& value) {
    // For example, PosLeft=-40 is taken, while PosLeft=40000 keeps 88.
    readBounded(ini, kSystem, key, -kMaxConfigSize, kMaxConfigSize, value);
}

void readFlag(const IniStore& ini, const char* key, bool& value) {
    if (!ini.find(kSystem, key)) return;
    // Any nonzero number reads as true (ShowGrid=2 shows the grid); only 0 turns a flag off.
    value = ini.getInt(kSystem, key, value ? 1 : 0) != 0;
}

// A string key that is missing or empty takes its default; so does a code
// the generator does not know.
void readCode(const IniStore& ini, const char* key, bool (*valid)(const std::string&),
              std::string& value) {
    std::string v = ini.getString(kSystem, key);
    // DefaultLanguage=Chs is taken, but DefaultSysFontSize=Chs fails isSystemFontCode and stays
    // "Wst8".
    if (!v.empty() && valid(v)) value = v;
}

void readColor(const IniStore& ini, const std::string& section, const char* key, ColorRef& value) {
    if (!ini.find(section, key)) return;
    long v = ini.getInt(section, key, static_cast<long>(value));
    // A negative colour or one above kMaxColor keeps the default colour.
    if (v >= 0 && v <= static_cast<long>(kMaxColor)) value = static_cast<ColorRef>(v);
}

void loadAppearance(const IniStore& ini, NodeAppearance& a, const std::string& section) {
    readBounded(ini, section.c_str(), "Type", 0, kAppearanceTypeCount - 1, a.type);
    // readBounded writes an int, so the shape goes through one. Bounding it to 0..kShapeCount-1
    // makes the cast back give a listed NodeShape.
    int shape = static_cast<int>(a.shape);
    readBounded(ini, section.c_str(), "Shape", 0, kShapeCount - 1, shape);
    a.shape = static_cast<NodeShape>(shape);
    readColor(ini, section, "Border", a.border);
    readColor(ini, section, "Fill", a.fill);
    readColor(ini, section, "Text", a.text);
}

bool isDecimal(const std::string& text) {
    // An optional leading sign is skipped. After it at least one character must follow, and all of
    // them must be digits: "+12" passes, while "-", "" and "4x" fail.
    size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

void loadRecent(const IniStore& ini, RecentFileList& recent) {
    // Only a count that is a number counts; otherwise the list stays empty
    // with its built-in maximum.
    auto count = ini.find(kRecentSection, "DocumentCount");
    if (!count || !isDecimal(*count)) return;
    // setMaximum clamps the count, so DocumentCount=40 keeps 16 entries and DocumentCount=1 keeps
    // 2.
    recent.setMaximum(ini.getInt(kRecentSection, "DocumentCount", kDefaultRecentFiles));
    // Number 1 is the newest; appending in ascending order keeps that order.
    for (int i = 1; i <= recent.maximum(); ++i) {
        auto path = ini.find(kRecentSection, "Document" + std::to_string(i));
        // A missing number leaves a gap that is skipped. appendOldest drops duplicates and
        // anything past the maximum.
        if (path) recent.appendOldest(*path);
    }
}

}  // namespace

ConfigStore::ConfigStore(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) folder_ = settingsDir();
}

std::string ConfigStore::configPath() const {
    return joinPath(folder_, kConfigFileName);
}
std::string ConfigStore::recentPath() const {
    return joinPath(folder_, kRecentFileName);
}

GeneratorConfig ConfigStore::load() const {
    GeneratorConfig c;
    IniStore ini;
    ini.load(configPath());  // a missing or unreadable file leaves every default

    // With one model the only accepted value is 0.
    readBounded(ini, kSystem, "DefaultPDTType", 0, kModelCount - 1, c.defaultModel);
    readCode(ini, "DefaultLanguage", isPromptLanguageCode, c.defaultLanguage);
    readCode(ini, "DefaultSysFontSize", isSystemFontCode, c.defaultSysFontSize);
    std::string font = ini.getString(kSystem, "Font");
    // Any non-empty font name is taken as it stands; an empty or missing one keeps the default.
    if (!font.empty()) c.fontName = font;
    readSize(ini, "FontSize", c.fontSize);
    readFlag(ini, "ShowToolbar", c.showToolbar);
    readFlag(ini, "ShowNodesToolbar", c.showNodesToolbar);
    readFlag(ini, "ShowTree", c.showTree);
    readFlag(ini, "ShowStatus", c.showStatus);
    readFlag(ini, "ShowGrid", c.showGrid);
    readFlag(ini, "SnapToGrid", c.snapToGrid);
    readSize(ini, "GridSizeX", c.gridSizeX);
    readSize(ini, "GridSizeY", c.gridSizeY);
    // Unlike the other sizes, the border may be 0.
    readBounded(ini, kSystem, "BorderSize", 0, kMaxConfigSize, c.borderSize);
    readSize(ini, "NodeSizeX", c.nodeSizeX);
    readSize(ini, "NodeSizeY", c.nodeSizeY);
    readSize(ini, "FrameSizeX", c.frameSizeX);
    readSize(ini, "FrameSizeY", c.frameSizeY);
    readCoordinate(ini, "StateMinX", c.placement.minX);
    readCoordinate(ini, "StateMinY", c.placement.minY);
    readCoordinate(ini, "StateMaxX", c.placement.maxX);
    readCoordinate(ini, "StateMaxY", c.placement.maxY);
    readCoordinate(ini, "PosLeft", c.placement.left);
    readCoordinate(ini, "PosTop", c.placement.top);
    readCoordinate(ini, "PosRight", c.placement.right);
    readCoordinate(ini, "PosBottom", c.placement.bottom);

    // Each node type reads its own section, named by kAppearanceSectionNames; the entry type's
    // section is "Start".
    for (int i = 0; i < kAppearanceTypeCount; ++i)
        loadAppearance(ini, c.appearances[i], std::string(kAppearanceSectionNames[i]));

    IniStore recentIni;
    // The recent list comes from its own file. When that file or its count is missing, the list
    // stays empty with a maximum of 4.
    recentIni.load(recentPath());
    loadRecent(recentIni, c.recentFiles);
    return c;
}

bool ConfigStore::save(const GeneratorConfig& c) const {
    // Start from the file as it is, so keys of other versions survive.
    IniStore ini;
    ini.load(configPath());
    ini.setInt(kSystem, "DefaultPDTType", c.defaultModel);
    ini.setString(kSystem, "DefaultLanguage", c.defaultLanguage);
    ini.setString(kSystem, "DefaultSysFontSize", c.defaultSysFontSize);
    ini.setString(kSystem, "Font", c.fontName);
    ini.setInt(kSystem, "FontSize", c.fontSize);
    // Flags are written as 1 or 0, which readFlag reads back as the same flag.
    ini.setInt(kSystem, "ShowToolbar", c.showToolbar);
    ini.setInt(kSystem, "ShowNodesToolbar", c.showNodesToolbar);
    ini.setInt(kSystem, "ShowTree", c.showTree);
    ini.setInt(kSystem, "ShowStatus", c.showStatus);
    ini.setInt(kSystem, "ShowGrid", c.showGrid);
    ini.setInt(kSystem, "SnapToGrid", c.snapToGrid);
    ini.setInt(kSystem, "GridSizeX", c.gridSizeX);
    ini.setInt(kSystem, "GridSizeY", c.gridSizeY);
    ini.setInt(kSystem, "BorderSize", c.borderSize);
    ini.setInt(kSystem, "NodeSizeX", c.nodeSizeX);
    ini.setInt(kSystem, "NodeSizeY", c.nodeSizeY);
    ini.setInt(kSystem, "FrameSizeX", c.frameSizeX);
    ini.setInt(kSystem, "FrameSizeY", c.frameSizeY);
    ini.setInt(kSystem, "StateMinX", c.placement.minX);
    ini.setInt(kSystem, "StateMinY", c.placement.minY);
    ini.setInt(kSystem, "StateMaxX", c.placement.maxX);
    ini.setInt(kSystem, "StateMaxY", c.placement.maxY);
    ini.setInt(kSystem, "PosLeft", c.placement.left);
    ini.setInt(kSystem, "PosTop", c.placement.top);
    ini.setInt(kSystem, "PosRight", c.placement.right);
    ini.setInt(kSystem, "PosBottom", c.placement.bottom);
    for (int i = 0; i < kAppearanceTypeCount; ++i) {
        const NodeAppearance& a = c.appearances[i];
        std::string section(kAppearanceSectionNames[i]);
        ini.setInt(section, "Type", a.type);
        ini.setInt(section, "Shape", static_cast<int>(a.shape));
        ini.setInt(section, "Border", static_cast<long>(a.border));
        ini.setInt(section, "Fill", static_cast<long>(a.fill));
        ini.setInt(section, "Text", static_cast<long>(a.text));
    }
    // The result is kept rather than returned, so the recent list is still written when the
    // settings file fails.
    bool ok = ini.save(configPath());

    IniStore recent;
    recent.load(recentPath());
    const auto& entries = c.recentFiles.entries();
    // The stored count is the list's maximum, not its length, so a short list does not shrink the
    // maximum on the next load.
    recent.setInt(kRecentSection, "DocumentCount", c.recentFiles.maximum());
    // Numbers start at 1 with the newest entry, the order loadRecent reads back.
    for (size_t i = 0; i < entries.size(); ++i)
        recent.setString(kRecentSection, "Document" + std::to_string(i + 1), entries[i]);
    // Remove every number above the list, up to the largest possible list, so
    // no stale entry comes back when the list is read again.
    for (int i = static_cast<int>(entries.size()) + 1; i <= kMaxRecentFiles; ++i)
        recent.removeKey(kRecentSection, "Document" + std::to_string(i));
    // Both files are always attempted; the answer is false when either write failed.
    return recent.save(recentPath()) && ok;
}

}  // namespace tarvo::shell
