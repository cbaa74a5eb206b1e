// Model texts: the confirmation and listing texts the generator builds from an
// application, and the dialog titles and choice lists of declarations.
#pragma once

#include <string>
#include <vector>

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/doc_context.h"

namespace tarvo {

/// The cascade text of deleting a frame or subroutine: its nodes, the callers
/// of a subroutine, the subroutines a frame owns, then the same for every
/// child frame. Empty when nothing goes with the container.
std::u16string cascadeText(const CDocContext& doc, const CContainerNode& container);

/// The reference listing of a declaration: the heading and one line per use
/// by an operation node, in the order of all nodes of the application; empty
/// when no node uses it.
std::u16string referenceListing(const CDocContext& doc, const CNodeBase& declaration);

/// The dialog title of a declaration of `type`: "Create Field" for a new one
/// (`existing` none), "Edit Field", or "Field [Default]" for one with the
/// default mark (and for File, Register, Template).
std::u16string declarationDialogTitle(NodeType type, const CNodeBase* existing);

/// What a node dialog offers for a declaration kind: the "[ No ... ]" entry
/// first, then the declared names in name order.
std::vector<std::u16string> declarationChoices(const CDocContext& doc, NodeType type);

/// 404 when changing the prompt language from `oldCode` to `newCode` moves to
/// a larger font (the question comes first), else 0.
MessageId promptSizeQuestion(std::u16string_view oldCode, std::u16string_view newCode);

}  // namespace tarvo
