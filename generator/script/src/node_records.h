// The script record of each operation node type (Call to Verify), written and
// read in one place per type: the Source, Special, Destination and Branch
// lines between a node's header and its end. The writer and the reader lend
// their operand and target forms through RecordOut and RecordIn; the header,
// the description and the containers' own records stay theirs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tarvo/model/display_text.h"
#include "tarvo/model/node_base.h"
#include "tarvo/model/operands.h"
#include "tarvo/script/line_tokenizer.h"

namespace tarvo::script {

/// Follows a branch target that stands in for an empty link: the compiler's
/// grammar needs a target in every place of a two-target branch and of an
/// Input's list, so the writer fills the place (with the other link, or the
/// Input itself) and marks it; the compiler skips the comment, the reader
/// empties the link again, and the application reads back as it was saved.
inline constexpr std::string_view kEmptyLinkMark = " /* unset */";

/// The writer's side: the forms of operands and targets, and the lines.
class RecordOut {
  public:
    virtual ~RecordOut() = default;
    /// One section line: `name(contents),`.
    virtual void section(const char* name, const std::string& contents) = 0;
    /// The Branch line that ends the record: `Branch(contents` then `end`,
    /// the parentheses that close the line and the node.
    virtual void branch(const std::string& contents, std::string_view end = "))") = 0;

    virtual std::string source(const SourceOperand& op) = 0;
    virtual std::string destination(const DestinationOperand& op) = 0;
    virtual std::string displayLines(const DisplayText& text) = 0;
    /// One branch target of the node's container; empty for an empty link.
    virtual std::string target(const NodeLink& link) = 0;
    /// A next and an error target, each standing in for the other when empty.
    virtual std::string twoTargets(const NodeLink& next, const NodeLink& error) = 0;
    /// A branch target naming the node itself (an Input's channel without a target).
    virtual std::string selfTarget(const CNodeBase& node) = 0;
};

/// The reader's side: the forms of operands and targets.
class RecordIn {
  public:
    virtual ~RecordIn() = default;
    virtual void source(LineTokenizer& t, SourceOperand& op) = 0;
    virtual void destination(LineTokenizer& t, DestinationOperand& op) = 0;
    virtual void displayRows(LineTokenizer& t, DisplayText& text) = 0;
    /// One branch item into `link` (emptied when the item names nothing).
    virtual void target(std::string_view item, NodeLink& link) = 0;
    /// Tells the user that the line holds a form the model cannot keep.
    virtual void formNotKept() = 0;
};

/// Writes the section and Branch lines of an operation node's record.
/// Answers false, writing nothing, for the other types.
bool writeNodeRecord(RecordOut& out, const CNodeBase& node);

/// Whether the node's record may carry a Source section although the node
/// has no source operand (its source is a display text or its channels).
bool readsOwnSource(const CNodeBase& node);

/// Receives one free text of a record and what it is ("text", "search text",
/// "display text" ...).
using RecordTextSink = std::function<void(const char* what, const std::u16string& text)>;

/// The free texts a node's record writes between quotes, in record order,
/// for the check that a script can hold them.
void forEachRecordText(const CNodeBase& node, const RecordTextSink& sink);

/// Reads one section line ("Source", "Special" or "Destination") into the node.
void readNodeSection(RecordIn& in, const std::string& which, LineTokenizer& t, CNodeBase& node);

/// Reads the Branch line's items into the node's links.
void readNodeBranch(RecordIn& in, const std::vector<std::string>& items, CNodeBase& node);

}  // namespace tarvo::script
