// CModifyNode: transforms the text of a register or file into a destination.
#pragma once

#include "tarvo/model/node_base.h"

namespace tarvo {

enum class ModifyOperation : std::uint8_t {
    ToUpper = 0,
    ToLower,
    SearchReplace,
    Reverse,
    Delete,
    ClearBit8,
};
/// Longest search and replacement text.
inline constexpr std::size_t kMaxModifyTextLength = 256;

class CModifyNode : public CNodeBase {
  public:
    explicit CModifyNode(std::u16string name = u"Modify1");
    TARVO_VALUE_NODE(CModifyNode)

    /// "Data To Modify": register or file form only (never a literal).
    SourceOperand data;
    ModifyOperation operation = ModifyOperation::ToUpper;
    std::u16string searchText;
    std::u16string replaceText;
    /// The search ignores case: no dialog sets it, but a script may say so.
    bool replaceIgnoresCase = false;
    DestinationOperand destination;
    NodeLink next;

    SourceOperand* sourceOperand() override { return &data; }
    /// 331 for a search or replacement text beyond code 255.
    EditResult checkContents(const AppSettings& settings) const override;
    DestinationOperand* destinationOperand() override { return &destination; }
    std::vector<NodeLink*> links() override { return {&next}; }
    std::vector<OperandSlot> operandSlots() override;
    bool requiredLinksSet() const override { return !next.isEmpty(); }
    NodeLink* linkForNewLink() override { return firstEmpty({&next}); }
};

}  // namespace tarvo
