// The application's own, writable object behind a node the editing API was
// handed read-only. It is found where the node lives (its container's node
// map, the embedded Start or Return, the frame tree, the subroutine and
// declaration maps), so the editing code writes only to objects this
// application holds and refuses anything else.
#pragma once

#include "tarvo/model/doc_context.h"

namespace tarvo {

/// `node` itself as the application holds it, or none when `doc` does not
/// hold that object (a copy, a node of another application, one deleted).
CNodeBase* ownedObject(CDocContext& doc, const CNodeBase& node);

template <class T>
T* ownedObject(CDocContext& doc, const T& node) {
    return static_cast<T*>(ownedObject(doc, static_cast<const CNodeBase&>(node)));
}

}  // namespace tarvo
