// NodeType words and limits.
#include "tarvo/model/node_type.h"

#include <array>

#include "tarvo/common/vocabulary.h"

namespace tarvo {
namespace {

// 16-bit copies of the vocabulary's type words, built once.
struct TypeWords {
    // Both arrays are indexed by the type code.
    std::array<std::u16string, kNodeTypeCount> names;
    std::array<std::u16string, kNodeTypeCount> keywords;
    TypeWords() {
        for (int i = 0; i < kNodeTypeCount; ++i) {
            // Each byte of the vocabulary word is widened to one 16-bit unit.
            for (char c : wordAt(words::typeNames(), i)) names[i].push_back(char16_t(c));
            for (char c : wordAt(words::typeKeywords(), i)) keywords[i].push_back(char16_t(c));
        }
    }
};

const TypeWords& typeWords() {
    // The function-local static is built on first use, and C++11 makes that initialisation
    // thread-safe.
    static const TypeWords instance;
    return instance;
}

// Codes outside 0..kNodeTypeCount-1 are rejected, and typeName and typeKeyword give an empty view
// for them.
bool validCode(NodeType type) {
    const int code = static_cast<int>(type);
    return code >= 0 && code < kNodeTypeCount;
}

}  // namespace

std::u16string_view typeName(NodeType type) {
    // The view points into the static table, so it stays valid for the rest of the program.
    return validCode(type) ? std::u16string_view(typeWords().names[int(type)])
                           : std::u16string_view();
}

std::u16string_view typeKeyword(NodeType type) {
    return validCode(type) ? std::u16string_view(typeWords().keywords[int(type)])
                           : std::u16string_view();
}

bool typeFromName(std::u16string_view name, NodeType& type) {
    const std::uint8_t code = lookupWord(words::typeNames(), name);
    // When the word is not found, type is left untouched.
    if (code == kWordNotFound) return false;
    type = static_cast<NodeType>(code);
    return true;
}

bool typeFromKeyword(std::u16string_view keyword, NodeType& type) {
    const std::uint8_t code = lookupWord(words::typeKeywords(), keyword);
    if (code == kWordNotFound) return false;
    type = static_cast<NodeType>(code);
    return true;
}

bool isOperationType(NodeType type) {
    // The test relies on the enum order from Call through Verify.
    return type >= NodeType::Call && type <= NodeType::Verify;
}

bool isDeclarationType(NodeType type) {
    return type == NodeType::File || type == NodeType::Register || type == NodeType::Field ||
           type == NodeType::Template;
}

bool isContainerType(NodeType type) {
    return type == NodeType::Frame || type == NodeType::Subroutine;
}

std::size_t maxNameLength(NodeType type) {
    // Declaration types use kMaxDeclarationNameLength, and every other type uses
    // kMaxNodeNameLength.
    return isDeclarationType(type) ? kMaxDeclarationNameLength : kMaxNodeNameLength;
}

}  // namespace tarvo
