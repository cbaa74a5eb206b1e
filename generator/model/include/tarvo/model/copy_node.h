// CCopyNode: copies data from a source operand to a destination operand.
#pragma once

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/next_error_node.h"

namespace tarvo {

class CCopyNode : public CNextErrorNode {
  public:
    explicit CCopyNode(std::u16string name = u"Copy1");
    TARVO_VALUE_NODE(CCopyNode)

    SourceOperand source;            // "Copy From"
    DestinationOperand destination;  // "Copy To"

    SourceOperand* sourceOperand() override { return &source; }
    DestinationOperand* destinationOperand() override { return &destination; }
    std::vector<OperandSlot> operandSlots() override;
    bool requiredLinksSet() const override { return !next.isEmpty(); }
    /// 331 for a literal source beyond code 255, then checkOperands().
    EditResult checkContents(const AppSettings& settings) const override;

    /// The dialog's check of the two operands: 0 when they may be copied,
    /// else the message id (325 or 326) to show.
    MessageId checkOperands() const;
};

}  // namespace tarvo
