// ModelAccess: the editing code's way into the maps the model keeps private.
#pragma once

#include "tarvo/model/doc_context.h"

namespace tarvo {

// Static forwarders that return the private maps of the model by non-const reference, so callers
// can change them directly. These bodies compile only because the container and document classes
// grant this struct access.
struct ModelAccess {
    static CContainerNode::NodeMap& nodes(CContainerNode& c) { return c.nodes_; }
    static CContainerNode::FrameMap& childFrames(CContainerNode& c) { return c.childFrames_; }
    static CDocContext::FrameIndex& frameIndex(CDocContext& d) { return d.frames_; }
    static CDocContext::SubroutineMap& subroutines(CDocContext& d) { return d.subroutines_; }
    static CDocContext::DeclarationMap<CFileDecl>& files(CDocContext& d) { return d.files_; }
    static CDocContext::DeclarationMap<CRegisterDecl>& registers(CDocContext& d) {
        return d.registers_;
    }
    static CDocContext::DeclarationMap<CFieldDecl>& fields(CDocContext& d) { return d.fields_; }
    static CDocContext::DeclarationMap<CTemplateDecl>& templates(CDocContext& d) {
        return d.templates_;
    }
};

}  // namespace tarvo
