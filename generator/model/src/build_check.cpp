// The check before a build: next nodes, then every state whose script text
// the compiler's grammar or scanner refuses.
#include "tarvo/model/build_check.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/exit_chain.h"
#include "tarvo/model/link_targets.h"
#include "tarvo/model/model.h"

namespace tarvo {

namespace {

/// The scanner reads a quoted text of at most this many characters.
constexpr std::size_t kMaxQuotedText = 129;
/// The scanner reads a comment of at most this many characters.
constexpr std::size_t kMaxCommentLength = 1000;
/// The scanner reads a number of at most five digits, and the compiled
/// program holds it in 16 bits.
constexpr long long kMaxScriptInteger = 65535;
/// Digits of the largest coordinate the writer writes (4294967295).
constexpr std::size_t kMaxCoordinateDigits = 10;
/// The compiler's parser holds at most this many stack entries; a little
/// less is allowed here since the entries below are estimated.
constexpr int kParserStackEntries = 2000 - 5;
/// Entries of the program's head (settings lines and declaration block).
constexpr int kParserProgramEntries = 8;
/// Entries a frame or subroutine record opens with ("Frame", name, "(",
/// its Start).
constexpr int kParserRecordEntries = 4;
/// Entries the deepest part of one node record takes (a Menu's eight texts
/// or branch targets, an Input's echo settings), with room to spare.
constexpr int kParserNodeEntries = 40;
/// The compiler numbers at most this many names, two of them its own (the
/// system date and time registers).
constexpr std::size_t kMaxNames = 2000;
constexpr std::size_t kReservedNames = 2;
/// How much of a long text a message quotes.
constexpr std::size_t kQuotedTextPreview = 20;

bool isNodeKind(NodeType t) {
    return isOperationType(t) || t == NodeType::Return;
}

std::u16string decimal(long long value) {
    std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// Whether the scanner's comment rule, which pairs every "*" with the
// character after it, ends `comment` (starting with "/*") at its last "*/".
bool commentEndsAtItsClose(std::u16string_view comment) {
    size_t i = 2;
    while (i + 1 < comment.size()) {
        if (comment[i] != u'*') {
            ++i;
            continue;
        }
        if (comment[i + 1] == u'/') return i + 2 == comment.size();
        i += 2;
    }
    return false;
}

// Length of the bend-point comment of `points` at the longest coordinates.
std::size_t bendCommentBound(std::size_t points) {
    return 2 + points * (2 + 2 * kMaxCoordinateDigits) + 3;
}

class Checker : private ConstNodeVisitor {
  public:
    Checker(const CDocContext& doc, bool nextNodesOnly) : doc_(doc), nextOnly_(nextNodesOnly) {}

    std::vector<BuildProblem> run() {
        frame(doc_.rootFrame(), kParserProgramEntries);
        // Each subroutine stands after the root frame and the subroutines
        // before it, each of which leaves two entries (record and ";").
        int before = kParserProgramEntries + 2;
        for (const auto& [key, sub] : doc_.subroutines()) {
            container(*sub, before);
            before += 2;
        }
        if (!nextOnly_) {
            declarations();
            // The system registers are numbered whether declared or not.
            std::size_t reserved = kReservedNames;
            for (const char16_t* system : {u"System Date", u"System Time"})
                if (doc_.findDeclaration(NodeType::Register, system)) --reserved;
            const std::size_t names = reserved + names_ + extraNames_.size();
            if (names > kMaxNames)
                add(msg::kCheckTooManyNames, nullptr, nullptr,
                    {decimal(static_cast<long long>(names))});
        }
        return std::move(found_);
    }

  private:
    void add(MessageId id, const CContainerNode* c, const CNodeBase* node,
             std::vector<std::u16string> args) {
        found_.push_back(BuildProblem{id, std::move(args), c, node});
    }

    // ---- containers and nodes ---------------------------------------------

    // `depth`: the parser's stack entries below this container's record.
    void frame(const CFrameNode& f, int depth) {
        container(f, depth);
        // The child frames follow the frame's nodes; each record before a
        // child leaves two entries (record and ";" or ",").
        int below = depth + kParserRecordEntries + 2 * writtenNodes(f);
        for (const auto& [key, child] : f.childFrames()) {
            frame(*child, below);
            below += 2;
        }
    }

    static int writtenNodes(const CContainerNode& c) {
        int n = c.type() == NodeType::Subroutine ? 1 : 0;  // the Return
        for (const auto& [key, node] : c.nodes()) n += node->type() != NodeType::Exit;
        return n;
    }

    // The parser keeps every node of a container on its stack (two entries
    // each) until the container ends, on top of the containers around it.
    void parserDepth(const CContainerNode& c, int depth) {
        const int deepest = depth + kParserRecordEntries + 2 * writtenNodes(c) + kParserNodeEntries;
        if (deepest > kParserStackEntries)
            add(msg::kCheckTooManyNodes, &c, &c.entry(), {fullName(c)});
    }

    void container(const CContainerNode& c, int depth) {
        c_ = &c;
        names_ += 1 + writtenNodes(c);
        full_ = fullName(c);
        const std::u16string& full = full_;
        const CEntryNode& entry = c.entry();
        if (entry.next.isEmpty()) add(msg::kMissingStartLink, &c, &entry, {full});
        if (!nextOnly_) {
            text(c, c.type() == NodeType::Frame ? full : c.name());
            description(c);
            parserDepth(c, depth);
            entryLink(entry);
            if (c.type() == NodeType::Frame) exitRecordLinks(static_cast<const CFrameNode&>(c));
            missingTargets(entry);
        }
        for (const auto& [key, node] : c.nodes()) {
            if (node->type() == NodeType::Exit) {
                if (!nextOnly_) {
                    exitRecord(static_cast<const CExitNode&>(*node));
                    missingTargets(*node);
                }
                continue;
            }
            if (!node->requiredLinksSet())
                add(msg::kMissingNextNode, &c, node.get(),
                    {full, std::u16string(typeName(node->type())), node->name()});
            if (!nextOnly_) {
                missingTargets(*node);
                nodeProblems(*node);
            }
        }
        if (!nextOnly_ && c.type() == NodeType::Subroutine) {
            const CReturnNode& r = static_cast<const CSubroutineNode&>(c).returnNode();
            joined(r, full, r.name());
            description(r);
        }
    }

    // Links to nodes that do not exist: the compiler would take them and
    // build a jump to nowhere.
    void missingTargets(const CNodeBase& node) {
        for (const MissingLinkTarget& m : missingLinkTargets(doc_, *c_, node)) {
            // Only nodes and frames: a missing Exit is the exit that leads
            // nowhere, a missing subroutine the Call that calls none, a Start
            // target a bad type, each reported as such.
            const NodeType t = m.link->targetType;
            if (!isNodeKind(t) && t != NodeType::Frame) continue;
            const CNodeBase& from = node.type() == NodeType::Entry ? *c_ : node;
            add(msg::kCheckLinkTargetMissing, c_, &node,
                {fullName(from), m.role, std::u16string(typeName(m.link->targetType)),
                 m.link->targetName});
        }
    }

    // What the node's type writes: its operands, texts and branch targets.
    void nodeProblems(const CNodeBase& node) {
        joined(node, full_, node.name());
        description(node);
        undeclaredNames(node);
        node.accept(*this);
    }

    // The compiler numbers any name it meets, so a name left behind by a
    // deleted or renamed declaration would build into an empty variable.
    void undeclaredNames(const CNodeBase& node) {
        for (const DeclarationUse& use : node.declarationUses()) {
            if (!doc_.findDeclaration(use.type, use.name))
                add(msg::kCheckUndeclaredName, c_, &node,
                    {fullName(node), std::u16string(typeName(use.type)), use.name});
        }
    }

    void visit(const CCallNode& n) override {
        if (n.subroutine.isEmpty() || !doc_.findSubroutine(n.subroutine.targetName))
            add(msg::kCheckNoSubroutine, c_, &n, {fullName(n)});
        else
            link(n, n.subroutine);
        link(n, n.next);
    }

    void visit(const CCopyNode& n) override {
        source(n, n.source);
        destination(n, n.destination);
        links(n, {&n.next, &n.error});
    }

    void visit(const CDisplayNode& n) override {
        rows(n, n.text, false);
        link(n, n.next);
    }

    void visit(const CMenuNode& n) override {
        rows(n, n.text, true);
        for (const auto& key : n.keys) link(n, key.link);
    }

    void visit(const CMathNode& n) override {
        source(n, n.operand1);
        source(n, n.operand2);
        destination(n, n.result);
        links(n, {&n.next, &n.error});
    }

    void visit(const CModifyNode& n) override {
        if (n.data.kind == SourceKind::Literal)
            add(msg::kCheckModifyLiteral, c_, &n, {fullName(n)});
        source(n, n.data);
        if (n.operation == ModifyOperation::SearchReplace) {
            text(n, n.searchText);
            text(n, n.replaceText);
        }
        destination(n, n.destination);
        link(n, n.next);
    }

    void visit(const COutputNode& n) override {
        source(n, n.source);
        links(n, {&n.next, &n.error});
    }

    void visit(const CInputNode& n) override {
        if (std::none_of(n.channels.begin(), n.channels.end(),
                         [](const auto& ch) { return ch.on; }))
            add(msg::kCheckNoInputChannel, c_, &n, {fullName(n)});
        if (n.channel(InputChannel::Timeout).on) signedNumber(n, n.timeoutSeconds);
        if (n.sizeToRegister) {
            if (n.sizeRegister.reg.isField)
                add(msg::kCheckSizeRegisterField, c_, &n, {fullName(n)});
            text(n, n.sizeRegister.reg.registerName);
        }
        if (n.echoToDisplay && !n.echoAtCursor) {
            unsignedNumber(n, n.echoRow);
            unsignedNumber(n, n.echoColumn);
        }
        if (n.echoToDisplay && n.clearDisplay && !n.clearToEndOfLine)
            unsignedNumber(n, n.clearCount);
        destination(n, n.destination);
        // Empty channel links are written as links to the node itself.
        for (const auto& ch : n.channels)
            if (ch.on) link(n, ch.link);
        link(n, n.error);
    }

    void visit(const CVerifyNode& n) override {
        if (n.source.kind == SourceKind::Literal)
            add(msg::kCheckVerifyLiteral, c_, &n, {fullName(n)});
        if (n.ignoreCase && n.comparison == ComparisonKind::None)
            add(msg::kCheckIgnoreCaseAlone, c_, &n, {fullName(n)});
        source(n, n.source);
        switch (n.comparison) {
            case ComparisonKind::None:
                break;
            case ComparisonKind::Constant:
                text(n, n.constant);
                break;
            case ComparisonKind::Range:
                for (const RangeValue* v : {&n.low, &n.high})
                    text(n, v->fromRegister ? v->registerName : v->text);
                break;
            case ComparisonKind::Register:
                text(n, n.comparisonRegister);
                break;
        }
        if (n.source.kind == SourceKind::File && n.storeIndex) text(n, n.indexRegister);
        links(n, {&n.next, &n.error});
    }

    void rows(const CNodeBase& node, const DisplayText& display, bool menu) {
        const AppSettings& s = doc_.settings;
        int count = std::min(screenGeometry(s.promptLanguage, s.model).rows,
                             static_cast<int>(kMaxDisplayRows));
        // The grammar's display sources take 3, 4, 5, 6 or 8 rows; menus not 5.
        const bool readable =
            count == 3 || count == 4 || count == 6 || count == 8 || (count == 5 && !menu);
        if (!readable) add(msg::kCheckRowCount, c_, &node, {fullName(node), decimal(count)});
        if (isDoubleByteLanguage(s.promptLanguage)) return;  // rows travel as positions
        for (int r = 0; r < count; ++r) text(node, display.rows[static_cast<size_t>(r)]);
    }

    // ---- operands ----------------------------------------------------------

    void fileRef(const CNodeBase& node, const FileRef& f) {
        text(node, f.fileName);
        declarationName(NodeType::File, f.fileName);
        if (f.isRecord && f.location == RecordLocation::Index)
            declarationName(NodeType::Register, f.indexRegister);
        if (!f.isRecord) return;
        if (f.location == RecordLocation::Index) text(node, f.indexRegister);
        if (f.location == RecordLocation::Number) signedNumber(node, f.recordNumber);
    }

    void registerRef(const CNodeBase& node, const RegisterRef& r) {
        text(node, r.registerName);
        declarationName(NodeType::Register, r.registerName);
        if (r.isField) declarationName(NodeType::Template, r.templateName);
        if (r.isField) text(node, r.templateName);
    }

    void source(const CNodeBase& node, const SourceOperand& op) {
        switch (op.kind) {
            case SourceKind::Literal:
                text(node, op.literal);
                break;
            case SourceKind::Register:
                registerRef(node, op.reg);
                break;
            case SourceKind::File:
                fileRef(node, op.file);
                break;
        }
    }

    void destination(const CNodeBase& node, const DestinationOperand& op) {
        if (op.kind == DestinationKind::Register) {
            registerRef(node, op.reg);
            if (!op.reg.isField && op.registerWrite == RegisterWriteType::Field)
                add(msg::kCheckRegisterFieldWrite, c_, &node, {fullName(node)});
            return;
        }
        fileRef(node, op.file);
        // A whole file with the write type Insert is written with its record
        // location ("FILE "x".Last"), which the grammar has no form for.
        if (!op.file.isRecord && op.file.writeType == FileWriteType::Insert)
            add(msg::kCheckFileLocation, c_, &node, {fullName(node)});
    }

    // ---- links -------------------------------------------------------------

    void links(const CNodeBase& node, std::initializer_list<const NodeLink*> list) {
        for (const NodeLink* l : list) link(node, *l);
    }

    // One branch target as the writer writes it; empty links are the
    // next-node check's (or are written as the other link or the node itself).
    void link(const CNodeBase& node, const NodeLink& l) {
        if (l.isEmpty()) return;
        const std::u16string& full = full_;
        bendPoints(node, l.bendPoints.size());
        const NodeType t = l.targetType;
        if (t == NodeType::Subroutine) {
            text(node, l.targetName);
            if (!doc_.findSubroutine(l.targetName)) extraName(u"S", {}, l.targetName);
            return;
        }
        if (t == NodeType::Frame || isNodeKind(t)) {
            joined(node, full, l.targetName);
            if (!targetExists(t, l.targetName)) extraName(typeName(t), full, l.targetName);
            return;
        }
        if (t != NodeType::Exit) {
            add(msg::kCheckBadTargetType, c_, &node, {fullName(node), std::u16string(typeName(t))});
            return;
        }
        const CExitNode* exit = findExit(l.targetName);
        if (!exit || exit->target.isEmpty()) {
            add(msg::kCheckExitLeadsNowhere, c_, &node, {fullName(node), l.targetName});
            return;
        }
        const size_t dot = full.rfind(kFullNameSeparator);
        joined(node, std::u16string_view(full).substr(0, dot), exit->name());
        const NodeType own = exit->target.targetType;
        // The compiler names such a target after the exit's own target type
        // and the exit: a name of its own.
        if (own != NodeType::Exit)
            extraName(typeName(own), std::u16string_view(full).substr(0, dot), exit->name());
        if (own == NodeType::Frame || isNodeKind(own)) return;
        if (own != NodeType::Exit) {
            add(msg::kCheckExitLeadsNowhere, c_, &node, {fullName(node), l.targetName});
            return;
        }
        // An exit that leads to another exit is written with the end of the chain.
        chainEnd(node, *exit, true);
    }

    void entryLink(const CEntryNode& entry) {
        const NodeLink& l = entry.next;
        if (l.isEmpty()) return;
        bendPoints(*c_, l.bendPoints.size());
        const NodeType t = l.targetType;
        if (t != NodeType::Exit) {
            if (t == NodeType::Frame || t == NodeType::Subroutine || isNodeKind(t))
                joined(*c_, full_, l.targetName);
            else
                add(msg::kCheckBadTargetType, c_, &entry,
                    {fullName(*c_), std::u16string(typeName(t))});
            return;
        }
        // The Start of a frame names the exit and then where its chain ends.
        const CExitNode* exit = findExit(l.targetName);
        if (!exit || exit->target.isEmpty()) {
            add(msg::kCheckExitLeadsNowhere, c_, &entry, {fullName(*c_), l.targetName});
            return;
        }
        joined(*c_, full_, l.targetName);
        chainEnd(entry, *exit, false);
    }

    // The end of the chain that starts at `exit`: a node, or for a Start
    // link also a frame (the grammar has those forms only).
    void chainEnd(const CNodeBase& from, const CExitNode& exit, bool nodeRequired) {
        const std::u16string who = from.type() == NodeType::Entry ? fullName(*c_) : fullName(from);
        auto [cached, fresh] = chainEnds_.try_emplace(&exit);
        if (fresh) {
            cached->second.node = exitChainEnd(doc_, static_cast<const CFrameNode&>(*c_), exit);
            if (cached->second.node) cached->second.fullName = fullName(*cached->second.node);
        }
        const CNodeBase* end = cached->second.node;
        if (!end) {
            add(msg::kCheckExitChainNowhere, c_, &from, {who, exit.name()});
            return;
        }
        const bool frameEnd = end->type() == NodeType::Frame;
        if (end->type() == NodeType::Subroutine || (frameEnd && nodeRequired)) {
            add(msg::kCheckExitChainFrame, c_, &from, {who, exit.name(), cached->second.fullName});
            return;
        }
        text(from, cached->second.fullName);
    }

    // ---- names the compiler numbers ----------------------------------------

    bool targetExists(NodeType t, std::u16string_view name) const {
        if (t == NodeType::Frame) return c_->type() == NodeType::Frame && c_->findChildFrame(name);
        if (t == NodeType::Return)
            return c_->type() == NodeType::Subroutine &&
                   static_cast<const CSubroutineNode&>(*c_).returnNode().name() == name;
        return c_->findInNodes(t, name) != nullptr;
    }

    // A name beyond those of the declarations, containers and nodes: a link
    // to nothing, an operand naming an undeclared register, and the like.
    void extraName(std::u16string_view kind, std::u16string_view prefix, std::u16string_view name) {
        std::u16string key(kind);
        key += u'\n';
        key += prefix;
        key += kFullNameSeparator;
        key += name;
        extraNames_.insert(std::move(key));
    }

    void declarationName(NodeType type, std::u16string_view name) {
        if (!doc_.findDeclaration(type, name)) extraName(typeName(type), {}, name);
    }

    const CExitNode* findExit(std::u16string_view name) const {
        if (c_->type() != NodeType::Frame) return nullptr;
        return static_cast<const CExitNode*>(c_->findInNodes(NodeType::Exit, name));
    }

    void exitRecord(const CExitNode& exit) { description(exit); }

    // An exit's target and the bend points of its record go into one comment.
    void exitRecordLinks(const CFrameNode& frame) {
        for (const auto& [key, rec] : frame.exitRecords) {
            const CNodeBase* exit = frame.findInNodes(NodeType::Exit, rec.exitName);
            if (!exit) continue;  // a record without its Exit node is not written
            const size_t target =
                static_cast<const CExitNode*>(exit)->target.targetName.size() + kExitCommentWords;
            if (bendCommentBound(rec.link.bendPoints.size()) + target > kMaxCommentLength)
                add(msg::kCheckTooManyBendPoints, c_, exit, {fullName(*exit)});
        }
    }

    // ---- texts, numbers, comments ------------------------------------------

    void text(const CNodeBase& node, std::u16string_view value) {
        if (value.size() <= kMaxQuotedText) return;
        add(msg::kCheckLongText, c_, &node,
            {who(node), std::u16string(value.substr(0, kQuotedTextPreview))});
    }

    // `prefix`.`name` as one quoted text, built only when it is too long.
    void joined(const CNodeBase& node, std::u16string_view prefix, std::u16string_view name) {
        if (prefix.size() + 1 + name.size() <= kMaxQuotedText) return;
        std::u16string whole(prefix);
        whole += kFullNameSeparator;
        whole += name;
        text(node, whole);
    }

    void description(const CNodeBase& node) {
        // Only an asterisk can end the comment early; each character is
        // written as at most two.
        const std::u16string& d = node.description();
        if (d.find(u'*') == std::u16string::npos && 2 * d.size() + 32 <= kMaxCommentLength) return;
        const std::u16string comment =
            u"/* Description(\"" + writtenDescription(node.description()) + u"\") */";
        if (!commentEndsAtItsClose(comment) || comment.size() > kMaxCommentLength)
            add(msg::kCheckDescriptionEndsComment, c_, &node, {who(node)});
    }

    void bendPoints(const CNodeBase& node, size_t count) {
        if (bendCommentBound(count) > kMaxCommentLength)
            add(msg::kCheckTooManyBendPoints, c_, &node, {who(node)});
    }

    void unsignedNumber(const CNodeBase& node, long long value) {
        if (value < 0 || value > kMaxScriptInteger)
            add(msg::kCheckLargeNumber, c_, &node, {who(node), decimal(value)});
    }

    // A sign is no token: the scanner skips "-" and reads the digits.
    void signedNumber(const CNodeBase& node, long long value) {
        if (value < -kMaxScriptInteger || value > kMaxScriptInteger)
            add(msg::kCheckLargeNumber, c_, &node, {who(node), decimal(value)});
    }

    std::u16string who(const CNodeBase& node) const {
        if (node.type() == NodeType::Entry && c_) return fullName(*c_);
        return fullName(node);
    }

    // ---- declarations ------------------------------------------------------

    void declarations() {
        c_ = nullptr;
        names_ += doc_.registers().size() + doc_.files().size() + doc_.fields().size() +
                  doc_.templates().size();
        if (doc_.templates().empty()) add(msg::kCheckNoTemplate, nullptr, nullptr, {});
        // Declarations, and the fields of a template, stay on the parser's
        // stack (two entries each) until the list ends; templates come last.
        int before = kParserProgramEntries +
                     2 * static_cast<int>(doc_.registers().size() + doc_.files().size() +
                                          doc_.fields().size());
        bool reported = false;
        for (const auto& [key, t] : doc_.templates()) {
            const int deepest =
                before + kParserRecordEntries + 2 * static_cast<int>(t->fields.size());
            if (deepest > kParserStackEntries && !reported) {
                add(msg::kCheckTooManyDeclarations, nullptr, t.get(), {});
                reported = true;
            }
            before += 2;
            if (t->fields.empty()) add(msg::kCheckEmptyTemplate, nullptr, t.get(), {t->name()});
            text(*t, t->name());
            for (const auto& field : t->fields) {
                text(*t, field);
                declarationName(NodeType::Field, field);
            }
        }
        for (const auto& [key, f] : doc_.fields()) {
            text(*f, f->name());
            if (f->kind == FieldKind::Fixed) unsignedNumber(*f, f->length);
        }
        for (const auto& [key, r] : doc_.registers()) text(*r, r->name());
        for (const auto& [key, f] : doc_.files()) text(*f, f->name());
    }

    /// Room the exit's Branch comment needs besides the bend points and the
    /// target name: its words, the target's type and the parent frame's name.
    static constexpr size_t kExitCommentWords = 80;

    const CDocContext& doc_;
    const bool nextOnly_;
    const CContainerNode* c_ = nullptr;
    std::vector<BuildProblem> found_;
    /// Where the chain from each Exit node ends: many links may lead to one exit.
    struct ChainEnd {
        const CNodeBase* node = nullptr;
        std::u16string fullName;
    };
    std::unordered_map<const CExitNode*, ChainEnd> chainEnds_;
    /// Names the compiler numbers: declarations, containers and nodes, and
    /// the other names it meets.
    std::size_t names_ = 0;
    std::unordered_set<std::u16string> extraNames_;
    /// The full name of the container being checked.
    std::u16string full_;
};

}  // namespace

bool BuildProblem::isMissingNextNode() const {
    return messageId == msg::kMissingStartLink || messageId == msg::kMissingNextNode;
}

std::vector<BuildProblem> checkBuild(const CDocContext& doc) {
    return Checker(doc, false).run();
}

std::optional<BuildProblem> firstMissingNextNode(const CDocContext& doc) {
    auto found = Checker(doc, true).run();
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::u16string problemText(const BuildProblem& problem) {
    const std::string_view format = generatorString(problem.messageId);
    std::u16string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            if (next < problem.arguments.size()) out += problem.arguments[next];
            ++next;
            ++i;
        } else {
            out += static_cast<char16_t>(static_cast<unsigned char>(format[i]));
        }
    }
    return out;
}

}  // namespace tarvo
