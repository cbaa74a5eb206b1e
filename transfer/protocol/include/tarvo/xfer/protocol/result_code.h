// ResultCode: every way a transfer ends; each code is also the id of its
// message and the exit code of a batch run.
#pragma once
#include <string>

namespace tarvo::xfer {

enum ResultCode : int {
    kResultRunning = 0,
    kResultHexFileError = 1,
    kResultBelReceived = 3,
    kResultWriteError = 7,
    kResultTooManyNaks = 11,
    kResultUserAborted = 12,
    kResultProgrammingAborted = 13,
    kResultSuccess = 15,
    kResultTimeOutExceeded = 16,
    kResultOpenComError = 18,
    kResultSetComStateError = 19,
    kResultNotReprogrammed = 23,
    kResultWrongModelVK7100 = 25,
    kResultWrongModelVK81 = 26,
    kResultWrongModelVK61 = 27,
    kResultTooLarge = 28,
    kResultInvalidParameter = 29,
    // The terminal stopped answering before anything was programmed.
    kResultNoAnswer = 30,
    // Batch mode: the terminal sent nothing for kBatchSilenceLimitMs.
    kResultStoppedAnswering = 31,
    // The image failed its check; nothing was sent.
    kResultBadImage = 32,
};

/// Log-only messages.
inline constexpr const char* kMsgNakResending = "NAK received - Re-Sending.";
inline constexpr const char* kMsgCommPortError = "Comm port error :";
inline constexpr const char* kMsgResetNotConfirmed =
    "The PDT did not confirm the reset - check that it restarted.";
inline constexpr const char* kMsgErasedNotProgrammed =
    "The PDT was erased but not programmed - download again.";

/// In batch mode nobody can press Esc: a terminal that sends nothing for this
/// long ends the transfer at its next reply time-out (the second in a row at
/// least, so one lost answer is still repaired).
inline constexpr int kBatchSilenceLimitMs = 10000;

/// The message of a result code, "Unknown message" for codes without one.
std::string resultMessage(int code);

}  // namespace tarvo::xfer
