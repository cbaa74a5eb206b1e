// Transcript: what a run shows at each stop and at its end, as text for
// people or as one JSON object per line for tools.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tarvo/run/run_engine.h"

namespace tarvo::run {

enum class TranscriptFormat : std::uint8_t { Text, Json };

/// Why a headless run ended, as the transcript names it.
enum class RunOutcome : std::uint8_t { NoEventsLeft, Ended };

class Transcript {
  public:
    /// Starts with the engine's state as it stands (its registers and files
    /// are the baseline "changed" is measured from).
    Transcript(const RunEngine& engine, TranscriptFormat format);

    /// The block for a stop of the run (a wait, a breakpoint): the screen,
    /// where the run stands, what it waits for and the device output since
    /// the last block. `event` is what led here (none at the start).
    std::string stop(const std::optional<RunEvent>& event, Delivery delivery);
    /// The last block: why the run ended, where, and the registers and files;
    /// `event` is the event after which the run ended, if one did.
    std::string end(const std::optional<RunEvent>& event = std::nullopt);

  private:
    std::string deviceOutput(bool json);
    std::string textScreen() const;
    std::string jsonScreen() const;

    const RunEngine& engine_;
    TranscriptFormat format_;
    Terminal baseline_;
    std::array<std::uint64_t, kLoggedDeviceCount> sentBefore_{};
};

/// `text` as a JSON string literal (UTF-8 in, control characters escaped).
std::string jsonString(std::string_view text);
/// The short name of how a run ended ("no events left", "empty link" ...).
std::string_view endWord(const RunEngine& engine);

}  // namespace tarvo::run
