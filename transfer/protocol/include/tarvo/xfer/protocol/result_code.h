// ResultCode: every way a transfer ends; each code is also the id of its
// message in the message table and the exit code of a batch run.
#pragma once
#include <string>

#include "tarvo/common/transfer_strings.h"

namespace tarvo::xfer {

enum ResultCode : int {
    kResultRunning = 0,
    kResultHexFileError = msg::kHexFileError,
    kResultBelReceived = msg::kBelReceived,
    kResultWriteError = msg::kWriteError,
    kResultTooManyNaks = msg::kTooManyNaks,
    kResultUserAborted = msg::kUserAborted,
    kResultProgrammingAborted = msg::kProgrammingAborted,
    kResultSuccess = msg::kSuccess,
    kResultTimeOutExceeded = msg::kTimeOutExceeded,
    kResultOpenComError = msg::kOpenComError,
    kResultSetComStateError = msg::kSetComStateError,
    kResultNotReprogrammed = msg::kNotReprogrammed,
    kResultWrongModelVK7100 = msg::kWrongModelVK7100,
    kResultWrongModelVK81 = msg::kWrongModelVK81,
    kResultWrongModelVK61 = msg::kWrongModelVK61,
    kResultTooLarge = msg::kTooLarge,
    kResultInvalidParameter = msg::kInvalidParameter,
    // The terminal stopped answering before anything was programmed.
    kResultNoAnswer = msg::kNoAnswer,
    // Batch mode: the terminal sent nothing for kBatchSilenceLimitMs.
    kResultStoppedAnswering = msg::kStoppedAnswering,
    // The image failed its check; nothing was sent.
    kResultBadImage = msg::kBadImage,
};

/// In batch mode nobody can press Esc: a terminal that sends nothing for this
/// long ends the transfer at its next reply time-out (the second in a row at
/// least, so one lost answer is still repaired).
inline constexpr int kBatchSilenceLimitMs = 10000;

/// The message of a result code, "Unknown message" for codes without one.
std::string resultMessage(int code);

}  // namespace tarvo::xfer
