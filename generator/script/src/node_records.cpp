// The script record of each operation node type: what its Source, Special,
// Destination and Branch lines hold, written and read side by side.
#include "node_records.h"

#include <algorithm>
#include <climits>
#include <type_traits>
#include <utility>

#include "tarvo/common/vocabulary.h"
#include "tarvo/model/model.h"
#include "tarvo/script/ansi_codec.h"

namespace tarvo::script {

namespace {

// Copies the table's word into a string so callers can join it with other pieces.
std::string word(WordTable table, std::size_t code) {
    return std::string(wordAt(table, code));
}

// Converts the text to the script's ANSI form and adds a quote on each side; no escaping is added
// here.
std::string quoted(std::u16string_view text) {
    // Appended piece by piece: `"\"" + std::string` inserts at the front, which
    // GCC 12 at -O3 misreads as an overlapping copy (-Wrestrict).
    const std::string inner = wideToAnsi(text);
    std::string result;
    result.reserve(inner.size() + 2);
    result.append(1, '"').append(inner).append(1, '"');
    return result;
}

/// The next word of `table` into `out` as its code; any other word leaves
/// `out` as it was.
template <class Enum>
void readWord(LineTokenizer& t, WordTable table, Enum& out) {
    // The word is consumed even when the table does not know it, so the caller's next read starts
    // after it.
    std::uint8_t code = lookupWord(table, t.next(delims::kWord));
    if (code != kWordNotFound) out = static_cast<Enum>(code);
}

/// Item `i` of a Branch line, or nothing past its end.
std::string_view item(const std::vector<std::string>& items, std::size_t i) {
    // A record that reads more items than the line holds hands target() an empty item, which
    // empties that link.
    return i < items.size() ? std::string_view(items[i]) : std::string_view();
}

// Only a literal operand carries free text; register and file operands give the sink nothing.
void literalText(const SourceOperand& op, const RecordTextSink& sink) {
    if (op.kind == SourceKind::Literal) sink("text", op.literal);
}

void rowTexts(const DisplayText& text, const RecordTextSink& sink) {
    for (const auto& row : text.rows) sink("display text", row);
}

// Used by Call, whose record still writes all three section lines before its Branch line.
void emptySections(RecordOut& out) {
    out.section("Source", "");
    out.section("Special", "");
    out.section("Destination", "");
}

/// Copy, Math, Output and Verify: a next and an error link, written as one
/// pair, or `Branch()` where the type writes nothing for two empty links.
void writeNextError(RecordOut& out, const CNextErrorNode& n, bool emptyWhenUnset) {
    // Copy passes false and so always writes the pair; Math, Output and Verify pass true and write
    // an empty Branch when both links are empty.
    const bool unset = n.next.isEmpty() && n.error.isEmpty();
    out.branch(emptyWhenUnset && unset ? std::string() : out.twoTargets(n.next, n.error));
}

// Item 0 is the next link and item 1 the error link, the order twoTargets writes them in; a
// missing item leaves its link empty.
void readNextError(RecordIn& in, const std::vector<std::string>& items, CNextErrorNode& n) {
    in.target(item(items, 0), n.next);
    in.target(item(items, 1), n.error);
}

// ---- one record per type ----------------------------------------------------

struct CallRecord {
    /// Whether a Source section is the record's own (no source operand).
    static constexpr bool kOwnSource = false;
    static void texts(const CCallNode&, const RecordTextSink&) {}
    static void write(RecordOut& out, const CCallNode& n) {
        emptySections(out);
        // The subroutine comes first, then the next link; the line closes with " ) )" rather than
        // the default "))".
        out.branch(out.target(n.subroutine) + ", " + out.target(n.next), " ) )");
    }
    // A Call has no section contents, so its section lines are read past without effect.
    static void readSection(RecordIn&, const std::string&, LineTokenizer&, CCallNode&) {}
    static void readBranch(RecordIn& in, const std::vector<std::string>& items, CCallNode& n) {
        in.target(item(items, 0), n.subroutine);
        in.target(item(items, 1), n.next);
    }
};

struct CopyRecord {
    /// Whether a Source section is the record's own (no source operand).
    static constexpr bool kOwnSource = false;
    static void texts(const CCopyNode& n, const RecordTextSink& sink) {
        literalText(n.source, sink);
    }
    static void write(RecordOut& out, const CCopyNode& n) {
        out.section("Source", out.source(n.source));
        out.section("Special", "");
        out.section("Destination", out.destination(n.destination));
        writeNextError(out, n, false);
    }
    static void readSection(RecordIn& in, const std::string& which, LineTokenizer& t,
                            CCopyNode& n) {
        // Copy's Special line carries nothing and is ignored.
        if (which == "Source") in.source(t, n.source);
        if (which == "Destination") in.destination(t, n.destination);
    }
    static void readBranch(RecordIn& in, const std::vector<std::string>& items, CCopyNode& n) {
        readNextError(in, items, n);
    }
};

struct DisplayRecord {
    /// Whether a Source section is the record's own (no source operand).
    static constexpr bool kOwnSource = true;
    static void texts(const CDisplayNode& n, const RecordTextSink& sink) { rowTexts(n.text, sink); }
    static void write(RecordOut& out, const CDisplayNode& n) {
        // The Source line holds the display rows rather than an operand. That is why kOwnSource is
        // true: the reader accepts a Source line although the node has no source operand.
        out.section("Source", out.displayLines(n.text));
        out.section("Special", "");
        out.section("Destination", "");
        out.branch(out.target(n.next));
    }
    static void readSection(RecordIn& in, const std::string& which, LineTokenizer& t,
                            CDisplayNode& n) {
        if (which == "Source") in.displayRows(t, n.text);
    }
    static void readBranch(RecordIn& in, const std::vector<std::string>& items, CDisplayNode& n) {
        in.target(item(items, 0), n.next);
    }
};

struct InputRecord {
    /// Whether a Source section is the record's own (no source operand).
    static constexpr bool kOwnSource = true;
    static void texts(const CInputNode&, const RecordTextSink&) {}
    /// The channel words in channel order; the time-out carries its seconds.
    static constexpr const char* kChannelWords[] = {"WAND", "KEYBOARD", "FUNCTIONKEY", "SERIAL",
                                                    "Timeout"};

    // Source lists the channels that are on, joined by "|" in channel order, with the time-out
    // carrying its seconds. WAND and Timeout on, with 30 seconds, give "WAND|Timeout(30)".
    static void write(RecordOut& out, const CInputNode& n) {
        std::string channels;
        for (size_t i = 0; i < kInputChannelCount; ++i) {
            if (!n.channels[i].on) continue;
            if (!channels.empty()) channels += "|";
            if (i == static_cast<size_t>(InputChannel::Timeout))
                channels += "Timeout(" + std::to_string(n.timeoutSeconds) + ")";
            else
                channels += kChannelWords[i];
        }
        out.section("Source", channels);

        std::string special;
        // The size register is always written as an overwritten register, whatever kind and write
        // type the stored operand holds.
        if (n.sizeToRegister) {
            DestinationOperand size = n.sizeRegister;
            size.kind = DestinationKind::Register;
            size.registerWrite = RegisterWriteType::Overwrite;
            special += out.destination(size);
        }
        if (n.echoToDisplay) {
            if (!special.empty()) special += ", ";
            // At the cursor, row and column both become kCurrentCursorPosition; the reader turns
            // that pair back into echoAtCursor.
            const int row = n.echoAtCursor ? kCurrentCursorPosition : n.echoRow;
            const int col = n.echoAtCursor ? kCurrentCursorPosition : n.echoColumn;
            // One number carries the clear choice: 0 for none, kClearToEndOfLine for the rest of
            // the line, and otherwise clearCount.
            const int clear = !n.clearDisplay      ? 0
                              : n.clearToEndOfLine ? kClearToEndOfLine
                                                   : n.clearCount;
            special += "Show(Row(" + std::to_string(row) + "),Column(" + std::to_string(col) +
                       "),Clear(" + std::to_string(clear) + "))";
        }
        out.section("Special", special);
        out.section("Destination", out.destination(n.destination));

        // The channels that are on, then the error link; an empty one names the
        // node, marked as standing in.
        std::string targets;
        auto add = [&](const NodeLink& link) {
            if (!targets.empty()) targets += ", ";
            if (link.isEmpty())
                targets.append(out.selfTarget(n)).append(kEmptyLinkMark);
            else
                targets += out.target(link);
        };
        // Targets follow the order readBranch consumes them in: each channel that is on, in
        // channel order, then the error link last.
        for (const auto& ch : n.channels)
            if (ch.on) add(ch.link);
        add(n.error);
        out.branch(targets);
    }

    // The numbers of a record are kept as written, out of the dialogs' ranges
    // too (the check before a build judges them); one the model cannot hold is
    // a form it cannot keep. Answers whether `out` was read.
    static bool readNumber(RecordIn& in, LineTokenizer& t, int& out) {
        long value = 0;
        // Fails on a missing or malformed number and on a value outside int, e.g. 3000000000. The
        // warning goes out and `out` keeps its value.
        if (!t.number(value) || value < INT_MIN || value > INT_MAX) {
            in.formNotKept();
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }

    static void readSection(RecordIn& in, const std::string& which, LineTokenizer& t,
                            CInputNode& n) {
        if (which == "Source") {
            // Words that name no channel are passed over. A channel is only ever switched on here,
            // so one the line does not name keeps whatever state the node had.
            for (std::string w = t.next(delims::kWord); !w.empty(); w = t.next(delims::kWord)) {
                for (size_t i = 0; i < kInputChannelCount; ++i) {
                    if (w != kChannelWords[i]) continue;
                    n.channels[i].on = true;
                    // The time-out's seconds follow its word as the next number.
                    if (i == static_cast<size_t>(InputChannel::Timeout))
                        readNumber(in, t, n.timeoutSeconds);
                }
            }
        } else if (which == "Special") {
            for (;;) {
                char next = t.peek();
                // A size register opens with REG; checking the rest tells it apart from Row, which
                // also starts with R.
                if (next == 'R' && t.rest().starts_with("REG")) {
                    n.sizeToRegister = true;
                    in.destination(t, n.sizeRegister);
                    continue;
                }
                // An empty word means the line is used up and ends the loop; words other than the
                // four below are skipped.
                std::string w = t.next(delims::kWord);
                if (w.empty()) break;
                int clear = 0;
                // Show only switches the echo on; its Row, Column and Clear arrive as the
                // following words.
                if (w == "Show") {
                    n.echoToDisplay = true;
                } else if (w == "Row") {
                    readNumber(in, t, n.echoRow);
                } else if (w == "Column") {
                    readNumber(in, t, n.echoColumn);
                } else if (w == "Clear" && readNumber(in, t, clear)) {
                    n.clearDisplay = clear != 0;
                    n.clearToEndOfLine = clear == kClearToEndOfLine;
                    n.clearCount = n.clearToEndOfLine ? 0 : clear;
                }
            }
            // Only both values at kCurrentCursorPosition mean "at the cursor", and row and column
            // are then zeroed. One of them alone stays a plain number.
            if (n.echoRow == kCurrentCursorPosition && n.echoColumn == kCurrentCursorPosition) {
                n.echoAtCursor = true;
                n.echoRow = n.echoColumn = 0;
            }
        } else if (which == "Destination") {
            in.destination(t, n.destination);
        }
    }

    static void readBranch(RecordIn& in, const std::vector<std::string>& items, CInputNode& n) {
        // `i` counts only channels that are on, so the Source section, which switches them on,
        // must be read before the Branch line. With WAND and SERIAL on, items 0 and 1 go to their
        // links and item 2 to the error link.
        size_t i = 0;
        for (auto& ch : n.channels)
            if (ch.on) in.target(item(items, i++), ch.link);
        const std::string_view errorItem = item(items, i);
        in.target(errorItem, n.error);
        // A line without the error target leads errors back to the node; one
        // the writer marked as standing in for an empty link stays empty.
        if (errorItem.find_first_not_of(' ') == std::string_view::npos)
            n.error.setTarget(NodeType::Input, n.name());
    }
};

struct MathRecord {
    /// Whether a Source section is the record's own (no source operand).
    static constexpr bool kOwnSource = false;
    static void texts(const CMathNode& n, const RecordTextSink& sink) {
        literalText(n.operand1, sink);
        literalText(n.operand2, sink);
    }
    static void write(RecordOut& out, const CMathNode& n) {
        out.section("Source", out.source(n.operand1));
        // Special holds the operation word, then the second operand after a comma.
        out.section("Special", word(words::mathOperationWords(), static_cast<size_t>(n.operation)) +
                                   ", " + out.source(n.operand2));
        out.section("Destination", out.destination(n.result));
        writeNextError(out, n, true);
    }
    static void readSection(RecordIn& in, const std::string& which, LineTokenizer& t,
                            CMathNode& n) {
        if (which == "Source") in.source(t, n.operand1);
        if (which == "Special") {
            // An unknown operation word leaves the operation as it was; the second operand is read
            // either way.
            readWord(t, words::mathOperationWords(), n.operation);
            in.source(t, n.operand2);
        }
        if (which == "Destination") in.destination(t, n.result);
    }
    static void readBranch(RecordIn& in, const std::vector<std::string>& items, CMathNode& n) {
        readNextError(in, items, n);
    }
};

struct MenuRecord {
    /// Whether a Source section is the record's own (no source operand).
    static constexpr bool kOwnSource = true;
    static void texts(const CMenuNode& n, const RecordTextSink& sink) { rowTexts(n.text, sink); }
    static void write(RecordOut& out, const CMenuNode& n) {
        out.section("Source", out.displayLines(n.text));
        out.section("Special", "");
        out.section("Destination", "");
        std::string keys;
        // Every key is written, an empty link as an empty item, so each key keeps its place in the
        // list.
        for (size_t i = 0; i < n.keys.size(); ++i) {
            if (i > 0) keys += ", ";
            keys += out.target(n.keys[i].link);
        }
        out.branch(keys);
    }
    static void readSection(RecordIn& in, const std::string& which, LineTokenizer& t,
                            CMenuNode& n) {
        if (which == "Source") in.displayRows(t, n.text);
    }
    static void readBranch(RecordIn& in, const std::vector<std::string>& items, CMenuNode& n) {
        // Exactly kMenuKeyCount items are read, and missing ones empty their keys.
        // updateEnabledFlags runs only after all links are set.
        for (size_t i = 0; i < kMenuKeyCount; ++i) in.target(item(items, i), n.keys[i].link);
        n.updateEnabledFlags();
    }
};

struct ModifyRecord {
    /// Whether a Source section is the record's own (no source operand).
    static constexpr bool kOwnSource = false;
    static void texts(const CModifyNode& n, const RecordTextSink& sink) {
        literalText(n.data, sink);
        sink("search text", n.searchText);
        sink("replacement text", n.replaceText);
    }
    static void write(RecordOut& out, const CModifyNode& n) {
        out.section("Source", out.source(n.data));
        std::string special = word(words::modifyOperationWords(), static_cast<size_t>(n.operation));
        // Only SearchReplace carries arguments: both texts as literals, plus IGNORECASE when the
        // replacement ignores case.
        if (n.operation == ModifyOperation::SearchReplace)
            special += "(LITERAL " + quoted(n.searchText) + ", LITERAL " + quoted(n.replaceText) +
                       (n.replaceIgnoresCase ? ", IGNORECASE" : "") + ")";
        out.section("Special", special);
        out.section("Destination", out.destination(n.destination));
        out.branch(out.target(n.next));
    }
    static void readSection(RecordIn& in, const std::string& which, LineTokenizer& t,
                            CModifyNode& n) {
        if (which == "Source") in.source(t, n.data);
        if (which == "Special") {
            readWord(t, words::modifyOperationWords(), n.operation);
            if (n.operation == ModifyOperation::SearchReplace) {
                std::string search, replace;
                // quoted() looks for the next quote, so the LITERAL word before each text is
                // passed over rather than read. A text that is not found keeps its old value.
                if (t.quoted(search)) n.searchText = ansiToWide(search);
                if (t.quoted(replace)) n.replaceText = ansiToWide(replace);
                // Any word but IGNORECASE, or no word at all, clears the flag.
                n.replaceIgnoresCase = t.next(delims::kWord) == "IGNORECASE";
            }
        }
        if (which == "Destination") in.destination(t, n.destination);
    }
    static void readBranch(RecordIn& in, const std::vector<std::string>& items, CModifyNode& n) {
        in.target(item(items, 0), n.next);
    }
};

struct OutputRecord {
    /// Whether a Source section is the record's own (no source operand).
    static constexpr bool kOwnSource = false;
    static void texts(const COutputNode& n, const RecordTextSink& sink) {
        literalText(n.source, sink);
    }
    static void write(RecordOut& out, const COutputNode& n) {
        out.section("Source", out.source(n.source));
        out.section("Special", "");
        // Destination holds the device word, not a destination operand.
        out.section("Destination", word(words::outputDevices(), static_cast<size_t>(n.device)));
        writeNextError(out, n, true);
    }
    static void readSection(RecordIn& in, const std::string& which, LineTokenizer& t,
                            COutputNode& n) {
        if (which == "Source") in.source(t, n.source);
        // An unknown device word keeps the device as it was.
        if (which == "Destination") readWord(t, words::outputDevices(), n.device);
    }
    static void readBranch(RecordIn& in, const std::vector<std::string>& items, COutputNode& n) {
        readNextError(in, items, n);
    }
};

struct VerifyRecord {
    /// Whether a Source section is the record's own (no source operand).
    static constexpr bool kOwnSource = false;
    static void texts(const CVerifyNode& n, const RecordTextSink& sink) {
        literalText(n.source, sink);
        sink("constant", n.constant);
        sink("range", n.low.text);
        sink("range", n.high.text);
    }
    static void write(RecordOut& out, const CVerifyNode& n) {
        std::string src = out.source(n.source);
        // The ASCII mark is written only for a file source that is sorted.
        if (n.source.kind == SourceKind::File && n.sorted) src += ", ASCII";
        out.section("Source", src);
        std::string comparison = word(words::dataTypes(), static_cast<size_t>(n.dataType));
        auto rangeEnd = [](const RangeValue& v) {
            // A register end writes REG with the register name; a literal end writes LITERAL with
            // its text.
            return v.fromRegister ? "REG " + quoted(v.registerName) : "LITERAL " + quoted(v.text);
        };
        // The comparison kind chooses what follows the data type word: nothing, a constant, a
        // Range of two ends, or a register.
        switch (n.comparison) {
            case ComparisonKind::None:
                break;
            case ComparisonKind::Constant:
                comparison += ", LITERAL " + quoted(n.constant);
                break;
            case ComparisonKind::Range:
                comparison += ", Range(" + rangeEnd(n.low) + ", " + rangeEnd(n.high) + ")";
                break;
            case ComparisonKind::Register:
                comparison += ", REG " + quoted(n.comparisonRegister);
                break;
        }
        if (n.ignoreCase) comparison += ", IGNORECASE";
        out.section("Special", comparison);
        std::string dest;
        // The index register is written only for a file source that stores its index, and always
        // with OVERWRITE.
        if (n.source.kind == SourceKind::File && n.storeIndex)
            dest = "REG " + quoted(n.indexRegister) + ",OVERWRITE";
        out.section("Destination", dest);
        writeNextError(out, n, true);
    }

    static void readSection(RecordIn& in, const std::string& which, LineTokenizer& t,
                            CVerifyNode& n) {
        std::string text;
        if (which == "Source") {
            in.source(t, n.source);
            // Only a file source keeps a write word: ASCII, its sorted mark.
            std::string w = t.next(delims::kWord);
            // Any word after the operand other than ASCII, or ASCII after a source that is no
            // file, is a form the model cannot keep, and it is reported.
            n.sorted = w == "ASCII" && n.source.kind == SourceKind::File;
            if (!w.empty() && !n.sorted) in.formNotKept();
        } else if (which == "Special") {
            readWord(t, words::dataTypes(), n.dataType);
            // Each end is a word followed by a quoted text. Any word but REG makes the end a
            // literal, and the text read, possibly empty, goes to the register name or to the
            // literal.
            auto rangeEnd = [&](RangeValue& v) {
                std::string w = t.next(delims::kWord);
                std::string value;
                t.quoted(value);
                v.fromRegister = w == "REG";
                (v.fromRegister ? v.registerName : v.text) = ansiToWide(value);
            };
            // The comparison kind changes only when one of its forms is found, and ignoreCase is
            // only ever set; a line without them keeps the node's values.
            for (std::string w = t.next(delims::kWord); !w.empty(); w = t.next(delims::kWord)) {
                if (w == "LITERAL" && t.quoted(text)) {
                    n.comparison = ComparisonKind::Constant;
                    n.constant = ansiToWide(text);
                } else if (w == "Range") {
                    n.comparison = ComparisonKind::Range;
                    rangeEnd(n.low);
                    rangeEnd(n.high);
                } else if (w == "REG" && t.quoted(text)) {
                    n.comparison = ComparisonKind::Register;
                    n.comparisonRegister = ansiToWide(text);
                } else if (w == "IGNORECASE") {
                    n.ignoreCase = true;
                }
            }
        } else if (which == "Destination") {
            // Only REG with a quoted name sets storeIndex; the OVERWRITE word after it is not
            // read.
            if (t.next(delims::kWord) == "REG" && t.quoted(text)) {
                n.storeIndex = true;
                n.indexRegister = ansiToWide(text);
            }
        }
    }

    static void readBranch(RecordIn& in, const std::vector<std::string>& items, CVerifyNode& n) {
        readNextError(in, items, n);
    }
};

// ---- dispatch by type ----------------------------------------------------------

/// Calls `action.operator()<Record>(node)` with the record of the node's
/// type, for the operation node types; `Base` is NodeVisitor or
/// ConstNodeVisitor.
template <class Base, class Action>
class RecordVisitor : public Base {
    // Under ConstNodeVisitor the node types are const, so each visit below matches the base's
    // signature.
    template <class T>
    using Node = std::conditional_t<std::is_same_v<Base, ConstNodeVisitor>, const T, T>;

  public:
    explicit RecordVisitor(Action action) : action_(std::move(action)) {}
    // Set only by run, so a node type without an override here leaves it false.
    bool handled = false;
    void visit(Node<CCallNode>& n) override { run<CallRecord>(n); }
    void visit(Node<CCopyNode>& n) override { run<CopyRecord>(n); }
    void visit(Node<CDisplayNode>& n) override { run<DisplayRecord>(n); }
    void visit(Node<CInputNode>& n) override { run<InputRecord>(n); }
    void visit(Node<CMathNode>& n) override { run<MathRecord>(n); }
    void visit(Node<CMenuNode>& n) override { run<MenuRecord>(n); }
    void visit(Node<CModifyNode>& n) override { run<ModifyRecord>(n); }
    void visit(Node<COutputNode>& n) override { run<OutputRecord>(n); }
    void visit(Node<CVerifyNode>& n) override { run<VerifyRecord>(n); }

  private:
    template <class Record, class N>
    void run(N& n) {
        // The record is an explicit template argument of a generic lambda and cannot be deduced
        // from the node, so it must be named through `template operator()`.
        action_.template operator()<Record>(n);
        handled = true;
    }
    Action action_;
};

/// Runs `action` with the record of `node`'s type; false for other types.
template <class Node, class Action>
bool forRecordOf(Node& node, Action action) {
    using Base = std::conditional_t<std::is_const_v<Node>, ConstNodeVisitor, NodeVisitor>;
    // Base is ConstNodeVisitor for a const node and NodeVisitor otherwise. accept sends the node
    // to the override for its concrete type, which runs the action with that type's record.
    RecordVisitor<Base, Action> visitor(std::move(action));
    node.accept(visitor);
    return visitor.handled;
}

}  // namespace

bool writeNodeRecord(RecordOut& out, const CNodeBase& node) {
    // The lambda's template parameter receives the record type, and `n` receives the node already
    // as its concrete type.
    return forRecordOf(node, [&]<class Record>(const auto& n) { Record::write(out, n); });
}

void forEachRecordText(const CNodeBase& node, const RecordTextSink& sink) {
    // Node types without a record never reach the sink.
    forRecordOf(node, [&]<class Record>(const auto& n) { Record::texts(n, sink); });
}

bool readsOwnSource(const CNodeBase& node) {
    // Stays false for node types without a record, since the action never runs for them.
    bool own = false;
    forRecordOf(node, [&]<class Record>(const auto&) { own = Record::kOwnSource; });
    return own;
}

void readNodeSection(RecordIn& in, const std::string& which, LineTokenizer& t, CNodeBase& node) {
    // The reader calls this for a Source line only after sourceOperand or readsOwnSource has
    // accepted it; section lines of types without a record are ignored.
    forRecordOf(node, [&]<class Record>(auto& n) { Record::readSection(in, which, t, n); });
}

void readNodeBranch(RecordIn& in, const std::vector<std::string>& items, CNodeBase& node) {
    // Entry and Exit nodes do not come here, because the reader reads their Branch lines itself.
    forRecordOf(node, [&]<class Record>(auto& n) { Record::readBranch(in, items, n); });
}

}  // namespace tarvo::script
