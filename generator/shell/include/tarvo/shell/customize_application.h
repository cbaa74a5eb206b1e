// The values of the "Customize Application" dialog and what OK does with
// them: the size checks, the store into the application and, when asked,
// into the defaults for new applications.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tarvo/model/app_settings.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/shell/generator_config.h"

namespace tarvo::shell {

/// The question after OK and its caption (texts without an id).
inline constexpr std::string_view kApplyToNewQuestion =
    "Do you want these settings to apply to all new applications";
inline constexpr std::string_view kCustomizeOptionsCaption = "Customize Options";

/// Longest entries of the size fields: the operation width takes 4
/// characters, the other sizes 9.
inline constexpr int kMaxOperationWidthChars = 4;
inline constexpr int kMaxSizeChars = 9;

/// The language codes and the names the dialog lists them by, in list order.
inline constexpr std::array<std::string_view, 4> kLanguageCodes = {"Wst12", "Wst8", "Chs", "Cht"};
inline constexpr std::array<std::string_view, 4> kLanguageNames = {
    "Western European/English - 12 pt.", "Western European/English - 8 pt.",
    "Chinese Simplified - 16 pt.", "Chinese Traditional - 16 pt."};
/// The other-text list holds the first two entries.
inline constexpr int kOtherTextLanguageCount = 2;
/// The terminal model list.
inline constexpr std::array<std::string_view, kModelCount> kModelNames = {"Strix VK81"};

/// The list position of a language code; -1 when the list lacks it.
int languageIndex(std::string_view code);

struct CustomizeValues {
    int model = 0;
    std::string promptLanguage = "Wst8";
    std::string otherLanguage = "Wst8";
    std::string fontName;
    int fontSize = 9;
    int functionWidth = 100, functionHeight = 25;
    int operationWidth = 80, operationHeight = 38;

    bool operator==(const CustomizeValues&) const = default;
};

/// What the dialog shows for an open application.
CustomizeValues customizeValuesOf(const AppSettings& settings);
/// What it shows without one: the defaults for new applications.
CustomizeValues customizeValuesOf(const GeneratorConfig& config);

/// None when the sizes may be stored, else message 317 (a function size is 0)
/// or 318 (an operation size is 0).
MessageId checkCustomizeValues(const CustomizeValues& values);

/// Stores the values into an application's settings.
void storeCustomizeValues(const CustomizeValues& values, AppSettings& settings);
/// Stores the values as the defaults for new applications.
void storeCustomizeValues(const CustomizeValues& values, GeneratorConfig& config);

/// The settings of a new application: the defaults of the configuration.
AppSettings newApplicationSettings(const GeneratorConfig& config);

}  // namespace tarvo::shell
