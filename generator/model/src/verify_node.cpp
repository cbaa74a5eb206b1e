// CVerifyNode: the registers its comparison names, and references.
#include "tarvo/model/verify_node.h"

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/node_key.h"

namespace tarvo {

CVerifyNode::CVerifyNode(std::u16string name) : CNextErrorNode(NodeType::Verify, std::move(name)) {}

// Each slot after the source carries a condition computed from the node's settings, so registers
// the current settings leave out are still listed, just marked by that condition.
std::vector<OperandSlot> CVerifyNode::operandSlots() {
    // The high and low registers apply only to a range comparison, and each only when its bound
    // comes from a register rather than text.
    const bool range = comparison == ComparisonKind::Range;
    // The index is stored only for a file source.
    const bool index = storeIndex && source.kind == SourceKind::File;
    return {
        {u" Source\n", &source},
        {u" Index Register\n", HeldRegister{&indexRegister}, index},
        {u" High Register Range\n", HeldRegister{&high.registerName}, range && high.fromRegister},
        {u" Low Register Range\n", HeldRegister{&low.registerName}, range && low.fromRegister},
        {u" Comparison Register\n", HeldRegister{&comparisonRegister},
         comparison == ComparisonKind::Register},
    };
}

EditResult CVerifyNode::checkContents(const AppSettings&) const {
    // A literal source is checked only while it is the active source kind.
    if (source.kind == SourceKind::Literal && !isWesternText(source.literal))
        return EditResult::refused(msg::kNonWestern, EditField::Source);
    // The constant and both range texts are checked whatever comparison is chosen, so text the
    // current comparison does not use must still be Western.
    for (const std::u16string* text : {&constant, &low.text, &high.text}) {
        if (!isWesternText(*text)) return EditResult::refused(msg::kNonWestern, EditField::Text);
    }
    return EditResult::done();
}

}  // namespace tarvo
