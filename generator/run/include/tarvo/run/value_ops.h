// The data operations of Math, Modify and Verify nodes on terminal bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tarvo/model/math_node.h"
#include "tarvo/model/modify_node.h"
#include "tarvo/model/verify_node.h"
#include "tarvo/run/data_store.h"

namespace tarvo::run {

/// `a op b` of two decimal operands into decimal text: NotANumber,
/// DivisionByZero or Overflow when it cannot be computed.
DataFault computeMath(std::string_view a, MathOperation op, std::string_view b, Bytes& result);

/// Upper and lower case of ASCII and the Western letters of Windows-1252.
char toUpperByte(char c);
char toLowerByte(char c);

/// Every occurrence of `search` replaced by `replacement` (an empty search
/// changes nothing).
Bytes replaceAll(std::string_view text, std::string_view search, std::string_view replacement,
                 bool ignoreCase);

/// The byte-wise modifications (all but Delete, which removes the data).
Bytes modifyBytes(std::string_view data, const CModifyNode& node);

/// The comparison values of a Verify node, read beforehand.
struct VerifyOperands {
    Bytes constant;
    Bytes low;
    Bytes high;
    Bytes comparisonRegister;
};
/// Whether one value passes the node's data type and comparison.
bool verifyPasses(std::string_view value, const CVerifyNode& node, const VerifyOperands& with);

}  // namespace tarvo::run
