// vernelinfo: shows what the language component answers, for users who
// wonder why a language is not offered.
#include <cstdio>
#include <cstring>
#include <string>

#include "tarvo/langinfo/loader/vernel_loader.h"
#include "vernelinfo_options.h"

namespace {

using namespace tarvo::langinfo;

// These codes are listed in kUsage and checked by the tests, so a change here needs both updated.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitNoComponent = 2;
constexpr int kExitNoSuchLanguage = 3;

constexpr const char* kUsage =
    "Usage: vernelinfo            print the languages offered and their count\n"
    "       vernelinfo NAME       print every value of the language NAME\n"
    "       vernelinfo -l CODE    print every value of the language with locale code CODE\n"
    "       vernelinfo --help     print this text\n"
    "       vernelinfo --version  print the program's name and version\n"
    "\n"
    "Shows what the language component libvernel.so answers. It is looked for\n"
    "beside this program, in ../lib, then in ../lib/<multiarch>/tarvo. Names and\n"
    "codes are compared exactly, so \"english\" is not \"English\". A double-byte\n"
    "language is offered only when a font covering it is installed (see\n"
    "fc-list :lang=zh-cn).\n"
    "\n"
    "Exit codes: 0 success, 1 bad command line, 2 the component cannot be loaded,\n"
    "3 the name or code selects no language (the values shown are English's).\n";

// Prints the loader's failure message on standard error.
struct StderrReporter : MessageReporter {
    // Prints "vernelinfo: CAPTION: TEXT"; the icon is ignored, and a newline inside the text is
    // printed as it stands.
    void showMessage(const std::string& text, const std::string& caption, MessageIcon) override {
        std::fprintf(stderr, "vernelinfo: %s: %s\n", caption.c_str(), text.c_str());
    }
};

// The two calls' results are not checked: list starts empty and count at 0, whatever they hold
// afterwards is printed, and the exit code is always 0.
int printList(ILanguageInfo& info) {
    std::string list;
    int16_t count = 0;
    info.languageList(&list);
    info.getLanguageCount(&count);
    std::printf("Languages: %s\nCount: %d\n", list.c_str(), count);
    return kExitOk;
}

int printLanguage(ILanguageInfo& info, const std::string& text, bool byLocaleCode) {
    const int32_t isLocaleCode = byLocaleCode ? 1 : 0;
    // Every value starts at 0, so a query that leaves its output untouched prints 0.
    int16_t index = 0, charSet = 0, codepage = 0, fontSize = 0, doublebyte = 0, supported = 0;
    std::string fontName;
    info.getLanguageIdx(text, isLocaleCode, &index);
    info.charSet(text, isLocaleCode, &charSet);
    info.codepage(text, isLocaleCode, &codepage);
    info.fontName(text, isLocaleCode, &fontName);
    info.fontSize(text, isLocaleCode, &fontSize);
    info.doublebyte(text, isLocaleCode, &doublebyte);
    info.isSupported(text, isLocaleCode, &supported);

    // The selected language's name and code as the loaded library answers them:
    // its table may differ from the one this program was built with.
    std::string name, code;
    // By code the round trip is code to name to code, by name it is name to code to name; for an
    // unknown key the component answers for another language, English for "wst12" in the tests, so
    // the key read back differs.
    if (byLocaleCode) {
        info.getName(text, &name);
        info.localeCode(name, &code);
    } else {
        info.localeCode(text, &code);
        info.getName(code, &name);
    }
    const std::string& key = byLocaleCode ? code : name;
    int exitCode = kExitOk;
    // The comparison is exact: "english" reads back as "English", so it exits 3 while all values
    // are still printed.
    if (key != text) {
        std::fprintf(stderr,
                     "vernelinfo: %s \"%s\" selects no language; the component answers with "
                     "the values of \"%s\"\n",
                     byLocaleCode ? "locale code" : "name", text.c_str(), name.c_str());
        exitCode = kExitNoSuchLanguage;
    }
    std::printf("Name: %s\n", name.c_str());
    std::printf("Index: %d\n", index);
    std::printf("Locale code: %s\n", code.c_str());
    std::printf("Character set: %d\n", charSet);
    std::printf("Code page: %d\n", codepage);
    std::printf("Font name: %s\n", fontName.c_str());
    std::printf("Font size: %d\n", fontSize);
    std::printf("Double-byte: %d\n", doublebyte);
    std::printf("Supported: %d\n", supported);
    return exitCode;
}

}  // namespace

// Arguments are checked before the component is loaded, so --help, --version and bad command lines
// work without libvernel.so.
int main(int argc, char** argv) {
    enum class Mode { List, Name, LocaleCode } mode = Mode::List;
    std::string text;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts(tarvo::versionLine("vernelinfo").c_str());
        return kExitOk;
    }
    // Only the first argument is checked against the option table: "-x" is an unknown option,
    // while a lone "-l" passes here and is refused below as a plain bad command line.
    if (argc >= 2 && argv[1][0] == '-' && !tarvo::acceptsOption(kVernelinfoOptions, argv[1])) {
        std::fprintf(stderr,
                     "vernelinfo: bad command line: unknown option %s; try vernelinfo --help\n",
                     argv[1]);
        return kExitUsage;
    }
    // One argument not starting with "-" is a name; "-l CODE" needs exactly three argv entries;
    // anything else but no arguments, such as "English French", is refused.
    if (argc == 2 && argv[1][0] != '-') {
        mode = Mode::Name;
        text = argv[1];
    } else if (argc == 3 && std::strcmp(argv[1], "-l") == 0) {
        mode = Mode::LocaleCode;
        text = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "vernelinfo: bad command line; try vernelinfo --help\n");
        return kExitUsage;
    }

    StderrReporter reporter;
    // reporter is declared before loader, so it outlives the loader that reports through it.
    VernelLoader loader(reporter);
    ILanguageInfo* info = loader.languageInfo();
    // The failure message on standard error comes from the loader through reporter; only the exit
    // code is left to return.
    if (info == nullptr) return kExitNoComponent;

    switch (mode) {
        case Mode::List:
            return printList(*info);
        case Mode::Name:
            return printLanguage(*info, text, false);
        case Mode::LocaleCode:
            return printLanguage(*info, text, true);
    }
    // Reached only if mode held a value outside the three cases.
    return kExitUsage;
}
