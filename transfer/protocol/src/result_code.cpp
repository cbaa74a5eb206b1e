// The messages of the result codes.
#include "tarvo/xfer/protocol/result_code.h"

namespace tarvo::xfer {

std::string resultMessage(int code) {
    if (code == kResultStoppedAnswering)
        return transferMessage(code, {std::to_string(kBatchSilenceLimitMs / 1000)});
    return transferMessage(code);
}

}  // namespace tarvo::xfer
