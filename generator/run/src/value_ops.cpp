// Math, Modify and Verify on terminal bytes.
#include "tarvo/run/value_ops.h"

#include <algorithm>
#include <limits>

#include "tarvo/script/ansi_codec.h"

namespace tarvo::run {

namespace {

using Limits = std::numeric_limits<std::int64_t>;

// Plain char may be signed, so the cast is needed before comparing a byte against values of 0x80
// and above; otherwise those comparisons would never match.
unsigned char byteOf(char c) {
    return static_cast<unsigned char>(c);
}

// Windows-1252 letter pairs outside the Latin-1 blocks: Š, Œ, Ž and Ÿ.
constexpr unsigned char kUpperPairs[] = {0x8A, 0x8C, 0x8E, 0x9F};
// Entry i here is the lowercase partner of kUpperPairs[i]. toUpperByte and toLowerByte pair them
// only by index, so both arrays must keep the same length and order.
constexpr unsigned char kLowerPairs[] = {0x9A, 0x9C, 0x9E, 0xFF};

// The size check must come first, because this three-iterator std::equal reads as many bytes of b
// as a has. With case ignored, both bytes go through toUpperByte, so a lowercase byte and its
// uppercase partner compare equal.
bool equalBytes(std::string_view a, std::string_view b, bool ignoreCase) {
    if (!ignoreCase) return a == b;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return toUpperByte(x) == toUpperByte(y);
           });
}

// A byte counts as a letter when upper- and lower-casing give different bytes, so digits and
// punctuation fail. 0xDF has no partner in these tables, so it is added by hand.
bool isLetter(char c) {
    return toUpperByte(c) != toLowerByte(c) || byteOf(c) == 0xDF;
}

// A byte that shows a character: no control, no byte the code page leaves unassigned.
bool isPrintable(char c) {
    // The byte is mapped to its UTF-16 unit and judged there. Results below 0x20, 0x7F and
    // 0x80–0x9F are rejected.
    const char16_t w = script::ansiToWide(byteOf(c));
    return w >= 0x20 && w != 0x7F && !(w >= 0x80 && w <= 0x9F);
}

// Because all_of is true on an empty range, an empty value passes Ascii. Numeric and Alpha reject
// it. Numeric takes only '0'–'9', so "-5" or "1.5" fail.
bool hasDataType(std::string_view value, VerifyDataType type) {
    switch (type) {
        case VerifyDataType::Ascii:
            return std::all_of(value.begin(), value.end(), isPrintable);
        case VerifyDataType::Numeric:
            return !value.empty() && std::all_of(value.begin(), value.end(),
                                                 [](char c) { return c >= '0' && c <= '9'; });
        case VerifyDataType::Alpha:
            return !value.empty() && std::all_of(value.begin(), value.end(), isLetter);
    }
    // This is reached only for an enumerator outside the three cases, and it fails the check.
    return false;
}

// low <= value <= high: as numbers when all three are numbers, else byte-wise.
bool inRange(std::string_view value, std::string_view low, std::string_view high) {
    // All three must be non-empty and parse before the numeric test is used. For value "9", low
    // "1", high "10", the numbers give 1<=9<=10, true. For value "9a", the fallback is byte-wise:
    // "1"<="9a" holds but "9a"<="10" does not, so the result is false.
    std::int64_t v = 0, lo = 0, hi = 0;
    bool overflow = false;
    if (!value.empty() && !low.empty() && !high.empty() && parseDecimal(value, v, overflow) &&
        parseDecimal(low, lo, overflow) && parseDecimal(high, hi, overflow))
        return lo <= v && v <= hi;
    return low <= value && value <= high;
}

}  // namespace

// ASCII 'a'–'z' and the high lowercase block 0xE0–0xFE both shift down by 32, so 'a' (0x61)
// becomes 0x41. 0xF7 is excluded and returned unchanged. The remaining lowercase bytes come from
// the pair table. Any other byte is returned as is.
char toUpperByte(char c) {
    const unsigned char b = byteOf(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    for (std::size_t i = 0; i < std::size(kLowerPairs); ++i)
        if (b == kLowerPairs[i]) return static_cast<char>(kUpperPairs[i]);
    return c;
}

// This mirrors toUpperByte: 'A'–'Z' and 0xC0–0xDE shift up by 32, except 0xD7. The pair table is
// then searched the other way.
char toLowerByte(char c) {
    const unsigned char b = byteOf(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    for (std::size_t i = 0; i < std::size(kUpperPairs); ++i)
        if (b == kUpperPairs[i]) return static_cast<char>(kLowerPairs[i]);
    return c;
}

// Because of the ||, b is not parsed when a fails. The shared overflow flag says whether the
// failed parse overflowed, and that picks Overflow over NotANumber.
DataFault computeMath(std::string_view a, MathOperation op, std::string_view b, Bytes& result) {
    std::int64_t x = 0, y = 0;
    bool overflow = false;
    if (!parseDecimal(a, x, overflow) || !parseDecimal(b, y, overflow))
        return overflow ? DataFault::Overflow : DataFault::NotANumber;
    std::int64_t r = 0;
    switch (op) {
        case MathOperation::Plus:
            // These compiler builtins store the wrapped result and return true on signed overflow.
            // That case becomes a fault instead of undefined behaviour.
            if (__builtin_add_overflow(x, y, &r)) return DataFault::Overflow;
            break;
        case MathOperation::Minus:
            if (__builtin_sub_overflow(x, y, &r)) return DataFault::Overflow;
            break;
        case MathOperation::Multiply:
            if (__builtin_mul_overflow(x, y, &r)) return DataFault::Overflow;
            break;
        case MathOperation::Divide:
        case MathOperation::Mod:
            // Both Divide and Mod report a zero divisor before any arithmetic.
            if (y == 0) return DataFault::DivisionByZero;
            // INT64_MIN / -1 does not fit in int64 and is undefined in C++. Divide reports
            // Overflow, while Mod yields 0, the true remainder.
            if (x == Limits::min() && y == -1) {
                if (op == MathOperation::Divide) return DataFault::Overflow;
                r = 0;
                break;
            }
            // C++ truncates toward zero: -7 / 2 is -3 and -7 % 2 is -1.
            r = op == MathOperation::Divide ? x / y : x % y;
            break;
    }
    // result is written only on success, so on any fault the caller's bytes stay as they were.
    result = std::to_string(r);
    return DataFault::None;
}

// The scan runs left to right with non-overlapping matches, and inserted replacement text is never
// rescanned. For example, "aaa" with "aa"→"b" gives "ba". An empty search returns the text
// unchanged; otherwise it would match at every position.
Bytes replaceAll(std::string_view text, std::string_view search, std::string_view replacement,
                 bool ignoreCase) {
    if (search.empty()) return Bytes(text);
    Bytes out;
    std::size_t i = 0;
    while (i < text.size()) {
        // The bound check keeps substr from being asked for a tail shorter than search.
        if (i + search.size() <= text.size() &&
            equalBytes(text.substr(i, search.size()), search, ignoreCase)) {
            out += replacement;
            i += search.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Work is done on a copy of data. SearchReplace builds its own result from data and returns it, so
// out is not used for that case.
Bytes modifyBytes(std::string_view data, const CModifyNode& node) {
    Bytes out(data);
    switch (node.operation) {
        case ModifyOperation::ToUpper:
            std::transform(out.begin(), out.end(), out.begin(), toUpperByte);
            break;
        case ModifyOperation::ToLower:
            std::transform(out.begin(), out.end(), out.begin(), toLowerByte);
            break;
        case ModifyOperation::SearchReplace:
            // The search and replacement texts are converted from UTF-16 to code-page bytes before
            // matching, because the data is bytes.
            return replaceAll(data, script::wideToAnsi(node.searchText),
                              script::wideToAnsi(node.replaceText), node.replaceIgnoresCase);
        case ModifyOperation::Reverse:
            std::reverse(out.begin(), out.end());
            break;
        case ModifyOperation::Delete:
            out.clear();
            break;
        case ModifyOperation::ClearBit8:
            // Only the low 7 bits of each byte are kept, so 0xE9 becomes 0x69 and ASCII bytes are
            // unchanged.
            for (char& c : out) c = static_cast<char>(byteOf(c) & 0x7F);
            break;
    }
    return out;
}

// A value of the wrong data type fails before any comparison is made. Range ignores
// node.ignoreCase; Constant and Register honour it.
bool verifyPasses(std::string_view value, const CVerifyNode& node, const VerifyOperands& with) {
    if (!hasDataType(value, node.dataType)) return false;
    switch (node.comparison) {
        case ComparisonKind::None:
            return true;
        case ComparisonKind::Constant:
            return equalBytes(value, with.constant, node.ignoreCase);
        case ComparisonKind::Range:
            return inRange(value, with.low, with.high);
        case ComparisonKind::Register:
            return equalBytes(value, with.comparisonRegister, node.ignoreCase);
    }
    return false;
}

}  // namespace tarvo::run
