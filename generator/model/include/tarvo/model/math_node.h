// CMathNode: computes operand1 (op) operand2 into a result.
#pragma once

#include "tarvo/model/next_error_node.h"

namespace tarvo {

enum class MathOperation : std::uint8_t { Plus = 0, Minus, Multiply, Divide, Mod };

class CMathNode : public CNextErrorNode {
  public:
    explicit CMathNode(std::u16string name = u"Math1");
    TARVO_VALUE_NODE(CMathNode)

    SourceOperand operand1;
    MathOperation operation = MathOperation::Plus;
    SourceOperand operand2;
    DestinationOperand result;

    SourceOperand* sourceOperand() override { return &operand1; }
    /// 331 for a constant operand beyond code 255.
    EditResult checkContents(const AppSettings& settings) const override;
    DestinationOperand* destinationOperand() override { return &result; }
    std::vector<OperandSlot> operandSlots() override;
};

}  // namespace tarvo
