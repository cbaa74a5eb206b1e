// GeneratorStrings: the generator's texts behind the shared lookup.
#include "tarvo/common/generator_strings.h"

#include "tarvo/common/message_table.h"

namespace tarvo {
namespace {

constexpr MessageEntry kEntries[] = {TARVO_GENERATOR_MESSAGES(TARVO_MESSAGE_ENTRY)};
constexpr MessageTable kTable(kEntries);
static_assert(kTable.sortedById(), "the message table must list its ids once, in ascending order");

}  // namespace

std::string_view generatorString(int id) {
    return kTable.text(id);
}

bool hasGeneratorString(int id) {
    return !generatorString(id).empty();
}

std::vector<int> generatorStringIds() {
    return kTable.ids();
}

std::string formatGeneratorMessage(int id, const std::vector<std::string>& args) {
    return kTable.format(id, args);
}

}  // namespace tarvo
