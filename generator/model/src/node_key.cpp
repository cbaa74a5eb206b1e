// Node keys, naming rules, the unique-name rule and default names.
#include "tarvo/model/node_key.h"

#include <algorithm>
#include <limits>

namespace tarvo {

// The key is the type name, a newline, then the node name. Two nodes of different types may share
// a name and still get distinct keys.
std::u16string makeNodeKey(NodeType type, std::u16string_view name) {
    std::u16string key(typeName(type));
    key.push_back(u'\n');
    key.append(name);
    return key;
}

// Western means that every UTF-16 unit is at most 255. An empty text passes.
bool isWesternText(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 255; });
}

// Rejects names that are empty, that hold any unit above 255 or any of the listed characters, or
// that consist only of spaces.
bool isValidName(std::u16string_view name) {
    static constexpr std::u16string_view kForbidden = u"\";*(),./";
    if (name.empty() || !isWesternText(name)) return false;
    if (name.find_first_of(kForbidden) != std::u16string_view::npos) return false;
    return name.find_first_not_of(u' ') != std::u16string_view::npos;
}

// While the name is taken, its trailing decimal digits are read, incremented and written back.
// "Menu1" becomes "Menu2", "Menu" becomes "Menu1", and "A09" becomes "A10". The loop runs until
// taken returns false.
std::u16string makeUniqueName(std::u16string_view wanted,
                              const std::function<bool(std::u16string_view)>& taken) {
    std::u16string name(wanted);
    while (taken(name)) {
        std::size_t digitsStart = name.size();
        while (digitsStart > 0 && name[digitsStart - 1] >= u'0' && name[digitsStart - 1] <= u'9')
            --digitsStart;
        // Long digit runs must not overflow: keep only as many trailing
        // digits as fit, the rest stay part of the prefix.
        const std::size_t maxDigits = std::numeric_limits<unsigned long long>::digits10;
        // digits10 is 19 for unsigned long long. A 25-digit suffix therefore adds 1 to its last 19
        // digits only, and the first 6 stay in the prefix.
        if (name.size() - digitsStart > maxDigits) digitsStart = name.size() - maxDigits;
        unsigned long long number = 0;
        for (std::size_t i = digitsStart; i < name.size(); ++i)
            number = number * 10 + (name[i] - u'0');
        ++number;
        name.resize(digitsStart);
        for (char c : std::to_string(number)) name.push_back(char16_t(c));
    }
    return name;
}

// Entry is named "Entry1"; every other type gets its type name followed by "1".
std::u16string defaultName(NodeType type) {
    if (type == NodeType::Entry) return u"Entry1";
    std::u16string name(typeName(type));
    name += u"1";
    return name;
}

std::u16string widenLatin1(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    // Each byte is read as unsigned and becomes a code unit from 0 to 255.
    for (char c : text) out.push_back(static_cast<unsigned char>(c));
    return out;
}

std::string narrowLatin1(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    // Units above 255 become '?'.
    for (char16_t c : text) out.push_back(c <= 255 ? static_cast<char>(c) : '?');
    return out;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one is combined, so D83D DE00 gives 0x1F600 and then
        // four bytes. A lone surrogate is encoded on its own in three bytes.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace tarvo
