// RunObserver: the change notices of a run, for a window that shows it.
#pragma once

#include <string>

#include "tarvo/run/terminal.h"

namespace tarvo {
class CNodeBase;
}

namespace tarvo::run {

class RunObserver {
  public:
    virtual ~RunObserver() = default;
    /// The node about to run (or waiting) changed; none when the run ended.
    virtual void currentNodeChanged(const CNodeBase* /*node*/) {}
    virtual void screenChanged() {}
    virtual void registerChanged(const std::u16string& /*name*/) {}
    virtual void fileChanged(const std::u16string& /*name*/) {}
    virtual void deviceOutput(Device /*device*/) {}
};

}  // namespace tarvo::run
