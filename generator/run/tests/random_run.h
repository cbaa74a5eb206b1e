// RandomRun: a random application of the script tests' generator driven by
// events made from a byte string, for the fuzz target and its test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "random_app.h"
#include "tarvo/run/run_engine.h"

namespace tarvo::run::testing {

/// The most events one run takes from its bytes.
inline constexpr std::size_t kMaxRandomEvents = 48;
/// Random runs end a loop without wait sooner than real ones: the same
/// paths, far more runs per second.
inline constexpr std::int64_t kRandomLoopLimit = 2000;

/// The event a few bytes stand for; advances `at`.
inline RunEvent randomEvent(std::string_view bytes, std::size_t& at) {
    auto next = [&]() -> unsigned {
        return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : 0u;
    };
    const unsigned kind = next() % 5;
    if (kind == 0) return RunEvent::functionKey(static_cast<int>(next() % 8) + 1);
    if (kind == 4) return RunEvent::wait(next() % 120);
    Bytes text;
    for (unsigned n = next() % 12; n > 0; --n) text += static_cast<char>(next());
    if (kind == 1) return RunEvent::keys(text);
    if (kind == 2) return RunEvent::scan(text);
    return RunEvent::serial(text);
}

struct RandomRunResult {
    std::int64_t nodesRun = 0;
    std::size_t eventsDelivered = 0;
    RunState state = RunState::Ready;
};

/// Builds the application of the first bytes' seed and runs it over the
/// events the other bytes give, to its end or the last event.
inline RandomRunResult randomRun(std::string_view bytes) {
    std::size_t at = 0;
    unsigned seed = 0;
    for (int i = 0; i < 4 && at < bytes.size(); ++i)
        seed = seed << 8 | static_cast<unsigned char>(bytes[at++]);
    const int nodes = 5 + static_cast<int>(seed % 60);
    auto doc =
        script::testing::RandomApp(seed).build(nodes, (seed >> 8) % 7 == 0, (seed >> 4) % 2 == 0);
    RunEngine engine(*doc);
    engine.setLoopLimit(kRandomLoopLimit);
    RandomRunResult result;
    engine.runUntilWait();
    while (engine.state() == RunState::Waiting && at < bytes.size() &&
           result.eventsDelivered < kMaxRandomEvents) {
        engine.deliver(randomEvent(bytes, at));
        ++result.eventsDelivered;
        engine.runUntilWait();
    }
    result.nodesRun = engine.nodesRun();
    result.state = engine.state();
    return result;
}

}  // namespace tarvo::run::testing
