// Clipboard: the editor's own clipboard, a hidden frame holding deep copies of
// copied nodes and frames, and copies of copied subroutines.
#pragma once

#include <memory>
#include <vector>

#include "tarvo/model/frame_node.h"
#include "tarvo/model/subroutine_node.h"

namespace tarvo {

class Clipboard {
  public:
    Clipboard() = default;
    Clipboard(Clipboard&&) = default;
    Clipboard& operator=(Clipboard&&) = default;

    bool empty() const {
        return frame_->nodes().empty() && frame_->childFrames().empty() && subroutines_.empty();
    }
    /// The copied frames (as child frames) and operation nodes.
    const CFrameNode& frame() const { return *frame_; }
    const std::vector<std::unique_ptr<CSubroutineNode>>& subroutines() const {
        return subroutines_;
    }

  private:
    friend class AppEditor;
    std::unique_ptr<CFrameNode> frame_ = std::make_unique<CFrameNode>(u"Clipboard");
    std::vector<std::unique_ptr<CSubroutineNode>> subroutines_;
};

}  // namespace tarvo
