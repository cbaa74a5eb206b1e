// TransferStrings: the transfer utility's one message table: ids and texts of
// every message, log line and title tarvoxfer shows, whether it goes to the
// window or to standard output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tarvo/common/message_table.h"

namespace tarvo::xfer {

// The table as one list, so that a named id exists only together with its text.
// Ids below 100 are the result codes (a batch run's exit code names its
// message); 100 on titles, 200 on log lines and messages, 300 on the reasons an
// image is refused, 400 on the window's menus and labels. "%s" marks where an
// argument goes.
#define TARVO_TRANSFER_MESSAGES(X)                                                               \
    X(kHexFileError, 1, "Error opening hex file")                                                \
    X(kBelReceived, 3, "BEL received - Aborting.")                                               \
    X(kWriteError, 7, "WriteComm error - Aborting.")                                             \
    X(kTooManyNaks, 11, "Too many NAKs - Aborting")                                              \
    X(kUserAborted, 12, "User aborted")                                                          \
    X(kProgrammingAborted, 13, "Programming aborted")                                            \
    X(kSuccess, 15, "Portable successfully programmed")                                          \
    X(kTimeOutExceeded, 16, "TimeOut exceeded")                                                  \
    X(kOpenComError, 18, "Open com error")                                                       \
    X(kSetComStateError, 19, "Set com state error")                                              \
    X(kNotReprogrammed, 23, "Portable was not reprogrammed")                                     \
    X(kWrongModelVK7100, 25, "PDT does not support application file. Recompile for VK7100.")     \
    X(kWrongModelVK81, 26, "PDT does not support application file. Recompile for Strix VK81.")   \
    X(kWrongModelVK61, 27, "PDT does not support application file. Recompile for Strix VK61.")   \
    X(kTooLarge, 28, "Application is too large to load, it must be < FFFFH.")                    \
    X(kInvalidParameter, 29, "Invalid parameter specified.")                                     \
    X(kNoAnswer, 30, "PDT stopped answering - Portable was not reprogrammed.")                   \
    X(kStoppedAnswering, 31, "No answer from the PDT for %s seconds - Aborting.")                \
    X(kBadImage, 32, "Invalid hex file - nothing was sent to the Portable.")                     \
    X(kTitleProgrammer, 100, "Qor TarvoXfer Programmer")                                         \
    X(kTitleProgrammerImage, 101, "Qor TarvoXfer Programmer [%s]")                               \
    X(kTitleError, 102, "TarvoXfer Error")                                                       \
    X(kTitleUsage, 103, "TarvoXfer")                                                             \
    X(kTitleAbout, 104, "About TarvoXfer")                                                       \
    X(kTitleHelp, 105, "TarvoXfer Help")                                                         \
    X(kTitleSelectPort, 106, "Select Communications Port")                                       \
    X(kTitleApplicationNumber, 107, "Select Application Number")                                 \
    X(kTitleDownloadOptions, 108, "Select Download Options")                                     \
    X(kTitleOverrideSettings, 109, "Override Settings")                                          \
    X(kTitleOpenImage, 110, "Program File")                                                      \
    X(kUsage, 200,                                                                               \
      "Tarvo Xfer Command Line Usage\n\nTARVOXFER hexfile [/An] [-Ln][-Pn][-Ofile][-?]\n\n"      \
      "hexfile\tThe hex file to load on the VK.\n"                                               \
      "-A\tIndicates what application slot (defined by n) to load hexfile.\n"                    \
      "-L\tIndicates what application slot (defined by n) to launch.\n"                          \
      "-P\tIndicates which serial port (defined by n) to use.\n"                                 \
      "-O\tIndicates which VK OS file to download on the device.\n"                              \
      "-?\tLoads this command line reference.")                                                  \
    X(kFileNotFound, 201, "The file specified could not be found.")                              \
    X(kInvalidLaunchSlot, 202, "The application number specified to launch is invalid.")         \
    X(kErrorLine, 203, "TarvoXfer Error: %s")                                                    \
    X(kNakResending, 204, "NAK received - Re-Sending.")                                          \
    X(kCommPortError, 205, "Comm port error :")                                                  \
    X(kResetNotConfirmed, 206, "The PDT did not confirm the reset - check that it restarted.")   \
    X(kErasedNotProgrammed, 207, "The PDT was erased but not programmed - download again.")      \
    X(kProblemSettingTimer, 208, "Problem setting timer")                                        \
    X(kErrorWritingOutput, 209, "Error writing to output file")                                  \
    X(kErrorOpeningFile, 210, "Error opening %s file")                                           \
    X(kErrorCreatingOutput, 211, "Error creating output file %s")                                \
    X(kWritingOutput, 212, "Writing %s")                                                         \
    X(kImageNodes, 213, "%s, %s Nodes.")                                                         \
    X(kApplicationSize, 214, "Application size %sH Bytes.")                                      \
    X(kProgramming, 215, "Programming the portable")                                             \
    X(kPressEscToAbort, 216, "Press <Esc> to abort")                                             \
    X(kUnrecognizedPdt, 217, "Unrecognized PDT. Cancelling download.")                           \
    X(kTransmittingFile, 218, "Transmitting %s file")                                            \
    X(kDivideByZero, 219, "Divide by zero error")                                                \
    X(kPort, 220, "Port %s")                                                                     \
    X(kPortVirtual, 221, "Port virtual (%s on %s)")                                              \
    X(kPortMissing, 222, "Port %s does not exist")                                               \
    X(kProgramNotFound, 223, "%s not found")                                                     \
    X(kCannotStartProgram, 224, "Cannot start %s: %s")                                           \
    X(kNoDeviceReported, 225, "The virtual terminal did not report its device")                  \
    X(kHelpNotAvailable, 226, "Help is not available")                                           \
    X(kNoLog, 227, "NO LOG")                                                                     \
    X(kSelectApplicationNumber, 228,                                                             \
      "Select identification number for the downloaded application:")                            \
    X(kApplicationSlot, 229, "Application %s: %s")                                               \
    X(kOsMismatch, 230,                                                                          \
      "The PDT operating system software does not match the downloading application. Select "    \
      "one of the following three options:")                                                     \
    X(kVirtualTerminalChoice, 231, "Virtual terminal (tarvoterm)")                               \
    X(kImageFilter, 232, "Tarvo Compiled Files (*.hex)")                                         \
    X(kAboutText, 233, "Qor Portable Program Transfer Utility v5.70")                            \
    X(kOsOptionBoth, 234,                                                                        \
      "1.  Download both the application and the operating system. All applications currently "  \
      "stored on the PDT will be erased.")                                                       \
    X(kOsOptionApplicationOnly, 235,                                                             \
      "2.  Download the application without downloading the operating system.  The application " \
      "may fail or may run incorrectly.")                                                        \
    X(kOsOptionCancel, 236, "3.  Cancel the download.")                                          \
    X(kFileNotRegular, 237, "The file specified is not a regular file.")                         \
    X(kFileUnreadable, 238, "The file specified cannot be read: %s.")                            \
    X(kPortBusy, 239, "Port %s is in use by another program")                                    \
    X(kNoPortChosen, 240,                                                                        \
      "No serial port has been chosen: name one with -P (a number, a device path or virtual), "  \
      "or choose one in the window under Options > Settings...")                                 \
    X(kNoTerminalAnswers, 241,                                                                   \
      "No terminal answers on %s: is it connected, in download mode, and on this port?")         \
    X(kAbortQuestion, 242, "A transfer is running. Abort it?")                                   \
    X(kTraceTransmitting, 250, "Transmitting %s (%s)")                                           \
    X(kTraceExecuting, 251, "Executing %s (%s)")                                                 \
    X(kTraceLaunch, 252, "Sending Launch Application %s")                                        \
    X(kTraceVersions, 253, "    Version Disk=%s, Loaded=%s")                                     \
    X(kImageProblemInFile, 300, "%s: %s.")                                                       \
    X(kImageProblemOnLine, 301, "Line %s of %s: %s.")                                            \
    X(kImageEmpty, 302, "the file is empty")                                                     \
    X(kImageTooBig, 303, "the file is larger than %s bytes")                                     \
    X(kImageLineTooLong, 304, "the line is longer than %s characters")                           \
    X(kImageNoCrLf, 305, "the line does not end with CR LF")                                     \
    X(kImageCrInside, 306, "a carriage return inside the line (line ends must be CR LF)")        \
    X(kImageNulInside, 307, "a NUL byte inside the line")                                        \
    X(kImageNoColon, 308, "the line does not start with ':'")                                    \
    X(kImageNotHex, 309, "a character that is not a hex digit")                                  \
    X(kImageRecordShort, 310, "the record is too short")                                         \
    X(kImageCountMismatch, 311, "the record's length does not match its count")                  \
    X(kImageBadChecksum, 312, "bad checksum")                                                    \
    X(kImageCutOff, 313, "the last line has no line feed (the file is cut off)")                 \
    X(kImageAfterEnd, 314, "a line after the end record")                                        \
    X(kImageNoEnd, 315, "the end record (:00000001FF) is missing")                               \
    X(kMenuFile, 400, "&File")                                                                   \
    X(kMenuOpen, 401, "&Open...")                                                                \
    X(kMenuProgram, 402, "&Program the Portable")                                                \
    X(kMenuExit, 403, "E&xit")                                                                   \
    X(kMenuOptions, 404, "&Options")                                                             \
    X(kMenuSettings, 405, "&Settings...")                                                        \
    X(kMenuHelp, 406, "&Help")                                                                   \
    X(kMenuHelpContents, 407, "TarvoXfer &Help")                                                 \
    X(kMenuAbout, 408, "&About TarvoXfer...")                                                    \
    X(kMenuAbort, 409, "&Abort")                                                                 \
    X(kButtonOsAndApplication, 410, "Download OS and Application")                               \
    X(kButtonApplicationOnly, 411, "Download Application Only")                                  \
    X(kButtonCancelDownload, 412, "Cancel Download")                                             \
    X(kLabelSendSystem, 413, "System")                                                           \
    X(kLabelToFile, 414, "To file")                                                              \
    X(kLabelTrace, 415, "Trace")                                                                 \
    X(kLabelMaxBaud, 416, "Maximum baud rate:")                                                  \
    X(kLabelSerialPort, 417, "Serial Port:")                                                     \
    X(kPortEntry, 418, "%s  (port %s)")                                                          \
    X(kPortNumber, 419, "port %s")

namespace msg {
// Each X row of the list becomes one `inline constexpr int` constant here, and its text is
// dropped: X(kStoppedAnswering, 31, "...") turns into msg::kStoppedAnswering = 31. Callers pass
// such a constant to transferString or transferMessage, so transferMessage(msg::kStoppedAnswering,
// {"5"}) gives "No answer from the PDT for 5 seconds - Aborting." Being inline, each constant is
// one definition however many files include this header. A name used in two rows will not compile.
// The table lookup needs every id unique and in ascending order, so a new row must go where its id
// keeps the list ascending.
TARVO_TRANSFER_MESSAGES(TARVO_MESSAGE_ID)
}  // namespace msg

/// The text of message `id`, or an empty view when the table lacks it.
std::string_view transferString(int id);
/// Every id of the table, in ascending order.
std::vector<int> transferStringIds();
/// The text of message `id` ("Unknown message" when the table lacks it) with
/// its "%s" placeholders filled in order from `args`.
std::string transferMessage(int id, const std::vector<std::string>& args = {});

}  // namespace tarvo::xfer
