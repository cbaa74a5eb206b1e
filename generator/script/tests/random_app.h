// RandomApp: builds seeded random applications that use every record form the
// script knows, for round-trip tests and benchmarks.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tarvo/model/model.h"

namespace tarvo::script::testing {

// Holds one build's state: the seeded engine, the everyLink_ flag and the application under
// construction. build() adds declarations, frames, subroutines and nodes, drawing from rng_ at
// each choice, and only then calls link() on every container, because links name their targets and
// those must already exist.
class RandomApp {
  public:
    // mt19937 gives the same stream for the same seed, so with the same standard library a seed
    // stands for one application.
    explicit RandomApp(unsigned seed) : rng_(seed) {}

    /// An application of about `nodes` flow nodes in nested frames and
    /// subroutines. With `everyLink` every link that can lead somewhere does
    /// (the same random choices are made either way).
    std::unique_ptr<CDocContext> build(int nodes, bool doubleByte = false, bool everyLink = false) {
        // Read later by addNode() and link(), which change what they make when every link must
        // lead somewhere.
        everyLink_ = everyLink;
        AppSettings s;
        // coin() is drawn here only when doubleByte is false, so doubleByte shifts every later
        // random choice.
        s.promptLanguage = doubleByte ? u"Chs" : (coin() ? u"Wst8" : u"Wst12");
        s.otherLanguage = coin() ? u"Wst8" : u"Wst12";
        s.fontFace = u"DejaVu Sans";
        s.fontSize = 9;
        doc_ = CDocContext::createNew(s);
        doc_->rootFrame().setName(u"Root App");
        doc_->rootFrame().syncEmbeddedNames();
        if (doubleByte) {
            std::u16string chars;
            // Thirty characters, from 0x4E00 stepping by seven code points, go into the charset;
            // rows() draws double-byte display rows from it.
            for (int i = 0; i < 30; ++i) chars += static_cast<char16_t>(0x4E00 + i * 7);
            doc_->charset().addText(chars);
        }
        // source(), location() and the Verify node refer to these by name: "Reg A" and "Orders".
        doc_->addRegister(std::make_unique<CRegisterDecl>(u"Reg A"));
        doc_->addFile(std::make_unique<CFileDecl>(u"Orders"));
        auto delimited = std::make_unique<CFieldDecl>(u"Csv Part");
        delimited->setDelimiter(u';');
        doc_->addField(std::move(delimited));

        // Nodes go into any container, but only frames parent new frames and own subroutines; the
        // root starts in both.
        std::vector<CContainerNode*> containers{&doc_->rootFrame()};
        std::vector<CFrameNode*> frames{&doc_->rootFrame()};
        int subs = 0;
        if (everyLink_) {
            // Every Call then has a subroutine to call.
            auto* sub = doc_->addSubroutine(doc_->rootFrame(),
                                            std::make_unique<CSubroutineNode>(u"Called"));
            doc_->rootFrame().ownedSubroutines.push_back(sub->name());
            containers.push_back(sub);
            ++subs;
        }
        for (int i = 0; i < nodes; ++i) {
            // Thirty-one outcomes: 0 adds a frame, 1 a subroutine, the rest a flow node. A frame
            // draw once 40 frames exist, or a subroutine draw once 10 exist, falls through to a
            // flow node; with nodes = 100 about three frames are tried.
            int what = pick(0, 30);
            if (what == 0 && frames.size() < 40) {
                CFrameNode* parent = frames[pick(0, static_cast<int>(frames.size()) - 1)];
                auto* f = static_cast<CFrameNode*>(
                    doc_->addNode(*parent, std::make_unique<CFrameNode>(u"Frame " + num(i)), true));
                // addNode may return null; only a frame that was added is kept as a parent and
                // container.
                if (f) {
                    f->position = point();
                    f->setDescription(text(true));
                    frames.push_back(f);
                    containers.push_back(f);
                }
                // Frame and subroutine draws use up an iteration, so each iteration adds at most
                // one flow node.
                continue;
            }
            if (what == 1 && subs < 10) {
                CFrameNode* owner = frames[pick(0, static_cast<int>(frames.size()) - 1)];
                auto* sub =
                    doc_->addSubroutine(*owner, std::make_unique<CSubroutineNode>(u"Sub" + num(i)));
                sub->position = point();
                sub->returnNode().position = point();
                // The owner lists the subroutine by name; the summary prints these names after
                // "subs".
                owner->ownedSubroutines.push_back(sub->name());
                containers.push_back(sub);
                ++subs;
                continue;
            }
            CContainerNode* c = containers[pick(0, static_cast<int>(containers.size()) - 1)];
            addNode(*c, i);
        }
        // Second pass: a link may point at any node of its container, including nodes added after
        // the one that links.
        for (CContainerNode* c : containers) link(*c);
        // Moves the application out; doc_ stays empty until the next build().
        return std::move(doc_);
    }

  private:
    // Both bounds are inclusive: pick(0, 3) yields 0, 1, 2 or 3.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool coin() { return pick(0, 1) == 1; }
    // Widens the ASCII digits of i one by one, e.g. 12 becomes u"12".
    static std::u16string num(int i) {
        std::string s = std::to_string(i);
        return std::u16string(s.begin(), s.end());
    }
    PointD point() {
        return {static_cast<double>(pick(0, 2000)), static_cast<double>(pick(0, 2000))};
    }
    // Joins zero to three words, so the result may be empty; with `lines` each gap is a CR LF pair
    // or a space, chosen by coin().
    std::u16string text(bool lines = false) {
        static const char16_t* words[] = {u"alpha", u"b\u00E9ta", u"gamma",
                                          u"x",     u"1 2",       u"\u20AC"};
        std::u16string out;
        int n = pick(0, 3);
        for (int i = 0; i < n; ++i) {
            if (i > 0) out += (lines && coin()) ? u"\r\n" : u" ";
            out += words[pick(0, 5)];
        }
        return out;
    }

    // Draws Literal, Register or File; without `literalAllowed` the range starts at 1, leaving
    // Register or File, as used for a Modify node's data.
    SourceOperand source(bool literalAllowed = true) {
        SourceOperand op;
        switch (pick(literalAllowed ? 0 : 1, 2)) {
            case 0:
                op.kind = SourceKind::Literal;
                op.literal = text();
                break;
            case 1:
                op.kind = SourceKind::Register;
                if (coin())
                    op.reg.registerName = u"Reg A";
                else
                    op.reg = {u"System Date", true, u"System Date Template", u"Day"};
                break;
            default:
                op.kind = SourceKind::File;
                op.file.fileName = u"Orders";
                op.file.isRecord = coin();
                // Only a record reference carries a location.
                if (op.file.isRecord) location(op.file);
                break;
        }
        return op;
    }

    // Casts 0 to 3 into RecordLocation; Index then names the index register, Number gets a record
    // number from 0 to 500, and the other locations carry nothing more.
    void location(FileRef& f) {
        f.location = static_cast<RecordLocation>(pick(0, 3));
        if (f.location == RecordLocation::Index) f.indexRegister = u"Reg A";
        if (f.location == RecordLocation::Number) f.recordNumber = pick(0, 500);
    }

    // Half register, half file. A non-record file destination still gets a location when its write
    // type is Insert, but no index register or record number.
    DestinationOperand destination() {
        DestinationOperand op;
        if (coin()) {
            op.kind = DestinationKind::Register;
            if (coin()) {
                op.reg.registerName = u"Default Register";
                op.registerWrite = static_cast<RegisterWriteType>(pick(0, 3));
            } else {
                op.reg = {u"System Time", true, u"System Time Template", u"Minutes"};
            }
        } else {
            op.kind = DestinationKind::File;
            op.file.fileName = u"Default File";
            op.file.isRecord = coin();
            op.file.writeType = static_cast<FileWriteType>(pick(0, 3));
            if (op.file.isRecord)
                location(op.file);
            else if (op.file.writeType == FileWriteType::Insert)
                op.file.location = static_cast<RecordLocation>(pick(0, 3));
        }
        return op;
    }

    // Each of the six rows is skipped on a coin. Double-byte rows take one to six charset
    // characters and pass the charset to setRow; other rows are three spaces or at most 16 code
    // units of text(), and the summary shows an all-space row as empty.
    void rows(DisplayText& t) {
        const bool doubleByte = doc_->settings.promptLanguage == u"Chs";
        for (size_t r = 0; r < 6; ++r) {
            if (coin()) continue;
            std::u16string row;
            if (doubleByte) {
                auto chars = doc_->charset().characters();
                for (int i = pick(1, 6); i > 0; --i)
                    row += chars[static_cast<size_t>(pick(0, static_cast<int>(chars.size()) - 1))];
                t.setRow(r, row, &doc_->charset());
            } else {
                row = coin() ? u"   " : text().substr(0, 16);
                t.setRow(r, row, nullptr);
            }
        }
    }

    void addNode(CContainerNode& c, int i) {
        // Exit nodes only where they can lead somewhere when every link must.
        const bool inFrame =
            c.type() == NodeType::Frame && (!everyLink_ || static_cast<CFrameNode&>(c).parentFrame);
        std::unique_ptr<CNodeBase> node;
        switch (pick(0, inFrame ? 9 : 8)) {
            case 0: {
                auto n = std::make_unique<CCopyNode>(u"Copy " + num(i));
                n->source = source();
                n->destination = destination();
                node = std::move(n);
                break;
            }
            case 1: {
                auto n = std::make_unique<CDisplayNode>(u"Display" + num(i));
                rows(n->text);
                node = std::move(n);
                break;
            }
            case 2: {
                auto n = std::make_unique<CMenuNode>(u"Menu" + num(i));
                rows(n->text);
                node = std::move(n);
                break;
            }
            case 3: {
                auto n = std::make_unique<CInputNode>(u"Input" + num(i));
                for (auto& ch : n->channels) ch.on = coin();
                // A timeout of 1 to 99 seconds only when channel 4 is on, otherwise 0.
                n->timeoutSeconds = n->channels[4].on ? pick(1, 99) : 0;
                n->sizeToRegister = coin();
                if (n->sizeToRegister) n->sizeRegister.reg.registerName = u"Input Size Register";
                n->echoToDisplay = coin();
                // Each nested option is set only under the one that enables it: an echo position
                // only when not echoing at the cursor, a clear count only when not clearing to the
                // end of the line.
                if (n->echoToDisplay) {
                    n->echoAtCursor = coin();
                    if (!n->echoAtCursor) {
                        n->echoRow = pick(0, 20);
                        n->echoColumn = pick(0, 20);
                    }
                    n->clearDisplay = coin();
                    if (n->clearDisplay) {
                        n->clearToEndOfLine = coin();
                        if (!n->clearToEndOfLine) n->clearCount = pick(1, 79);
                    }
                }
                n->destination = destination();
                node = std::move(n);
                break;
            }
            case 4: {
                auto n = std::make_unique<CMathNode>(u"Math" + num(i));
                n->operand1 = source();
                n->operation = static_cast<MathOperation>(pick(0, 4));
                n->operand2 = source();
                n->result = destination();
                node = std::move(n);
                break;
            }
            case 5: {
                auto n = std::make_unique<CModifyNode>(u"Modify" + num(i));
                n->data = source(false);
                n->operation = static_cast<ModifyOperation>(pick(0, 5));
                if (n->operation == ModifyOperation::SearchReplace) {
                    n->searchText = text();
                    n->replaceText = text();
                }
                n->destination = destination();
                node = std::move(n);
                break;
            }
            case 6: {
                auto n = std::make_unique<COutputNode>(u"Output" + num(i));
                n->device = static_cast<OutputDevice>(pick(0, 3));
                n->source = source();
                node = std::move(n);
                break;
            }
            case 7: {
                auto n = std::make_unique<CVerifyNode>(u"Verify" + num(i));
                n->source = source();
                // sorted and storeIndex apply only to a file source; && skips coin() otherwise, so
                // the source kind changes later draws.
                n->sorted = n->source.kind == SourceKind::File && coin();
                n->dataType = static_cast<VerifyDataType>(pick(0, 2));
                n->comparison = static_cast<ComparisonKind>(pick(0, 3));
                if (n->comparison == ComparisonKind::Constant) n->constant = text();
                if (n->comparison == ComparisonKind::Register) n->comparisonRegister = u"Reg A";
                if (n->comparison == ComparisonKind::Range) {
                    for (RangeValue* v : {&n->low, &n->high}) {
                        // The flag picks which member is written, and only the chosen operand is
                        // evaluated, so text() is drawn only for a text end.
                        v->fromRegister = coin();
                        (v->fromRegister ? v->registerName : v->text) =
                            v->fromRegister ? u"Reg A" : text();
                    }
                }
                n->ignoreCase = coin();
                n->storeIndex = n->source.kind == SourceKind::File && coin();
                if (n->storeIndex) n->indexRegister = u"Reg A";
                node = std::move(n);
                break;
            }
            case 8:
                // A Call has no contents; link() gives it its subroutine.
                node = std::make_unique<CCallNode>(u"Call" + num(i));
                break;
            default:
                node = std::make_unique<CExitNode>(u"Exit" + num(i));
                break;
        }
        // Every node gets a position and a description that may span lines.
        node->position = point();
        node->setDescription(text(true));
        doc_->addNode(c, std::move(node), true);
    }

    // Targets by type and name, with zero to three random bend points.
    NodeLink linkTo(const CNodeBase& target) {
        NodeLink l;
        l.setTarget(target.type(), target.name());
        for (int i = pick(0, 3); i > 0; --i) l.bendPoints.push_back(point());
        return l;
    }

    // Links every node of `c` to random nodes of the same container (or, for
    // Exits, of the parent frame; for Calls, to subroutines).
    void link(CContainerNode& c) {
        std::vector<CNodeBase*> targets;
        for (const auto& [k, n] : c.nodes()) targets.push_back(n.get());
        // Leaves the link empty when the container has no nodes, and otherwise one time in five
        // unless everyLink_; the pick is drawn either way, so everyLink_ does not shift the stream
        // here.
        auto any = [&](NodeLink& l) {
            if (targets.empty() || (pick(0, 4) == 0 && !everyLink_)) return;
            l = linkTo(
                *targets[static_cast<size_t>(pick(0, static_cast<int>(targets.size()) - 1))]);
        };
        any(c.entry().next);
        c.entry().position = point();
        std::vector<CSubroutineNode*> subs;
        // Calls may target any subroutine, whichever frame owns it.
        for (const auto& [k, s] : doc_->subroutines()) subs.push_back(s.get());
        for (const auto& [k, n] : c.nodes()) {
            CNodeBase& node = *n;
            if (node.type() == NodeType::Exit) {
                // addNode() gives Exit nodes only to frames, so c is a frame here.
                auto* parent = static_cast<CFrameNode&>(c).parentFrame;
                auto& exit = static_cast<CExitNode&>(node);
                if (!parent || parent->nodes().empty()) {
                    // Every exit has its record, as a script read back gives it.
                    static_cast<CFrameNode&>(c)
                        .exitRecords[makeNodeKey(NodeType::None, exit.name())] =
                        ExitRecord{exit.name(), exit.target};
                    continue;
                }
                // Steps a map iterator to a random node of the parent frame, which becomes the
                // exit's target.
                auto it = parent->nodes().begin();
                std::advance(it, pick(0, static_cast<int>(parent->nodes().size()) - 1));
                exit.target.setTarget(it->second->type(), it->second->name());
                ExitRecord rec{exit.name(), exit.target};
                // The record gets its own zero to two bend points. Its key carries the target
                // type, so the summary sorts records by exit name.
                for (int i = pick(0, 2); i > 0; --i) rec.link.bendPoints.push_back(point());
                static_cast<CFrameNode&>(c)
                    .exitRecords[makeNodeKey(exit.target.targetType, exit.name())] = rec;
                continue;
            }
            if (node.type() == NodeType::Call) {
                auto& call = static_cast<CCallNode&>(node);
                // coin() is drawn first, so everyLink_ only forces the result, not the stream.
                if (!subs.empty() && (coin() || everyLink_))
                    call.subroutine.setTarget(
                        NodeType::Subroutine,
                        subs[static_cast<size_t>(pick(0, static_cast<int>(subs.size()) - 1))]
                            ->name());
                any(call.next);
                continue;
            }
            if (node.type() == NodeType::Menu) {
                // Every key of a Menu gets its own link.
                for (auto& key : static_cast<CMenuNode&>(node).keys) any(key.link);
                continue;
            }
            if (node.type() == NodeType::Input) {
                // Its channels and its error link; its next link is no path
                // a user can draw, and no script carries it.
                auto& input = static_cast<CInputNode&>(node);
                for (auto& channel : input.channels) any(channel.link);
                any(input.error);
                continue;
            }
            for (NodeLink* l : node.links()) any(*l);
        }
    }

    std::mt19937 rng_;
    bool everyLink_ = false;
    std::unique_ptr<CDocContext> doc_;
};

}  // namespace tarvo::script::testing
