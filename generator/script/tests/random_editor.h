// RandomEditor: seeded random edits of an application through the editing
// API (adds, renames, links, deletes of nodes, frames and subroutines, paste,
// declarations, display rows, node contents, descriptions).
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tarvo/model/app_editor.h"
#include "tarvo/model/build_check.h"
#include "tarvo/model/model.h"

namespace tarvo::script::testing {

// Each call reads the application from doc_ and changes it only through editor_. Pointers gathered
// by collect() last one edit, since the edit before may have deleted or replaced what they point
// at.
class RandomEditor {
  public:
    // Holds references, so doc and editor must outlive this object; pointers read from doc are
    // handed to editor, so both must refer to one application.
    RandomEditor(CDocContext& doc, AppEditor& editor, unsigned seed)
        : doc_(doc), editor_(editor), rng_(seed) {}

    /// One random edit; it may be refused (then nothing changes).
    void edit() {
        collect();
        // Thirteen outcomes; 0 and 12 both add a node, so adding is twice as likely as any other
        // edit.
        switch (pick(0, 12)) {
            case 0:
                addNode();
                break;
            case 1:
                rename();
                break;
            case 2:
                // The node may be an entry, frame or subroutine; the editor may refuse the move.
                editor_.moveNode(*anyNode(), {double(pick(0, 900)), double(pick(0, 900))});
                break;
            case 3:
                addLink();
                break;
            case 4:
                clearOrSetLink();
                break;
            case 5:
                deleteNodes();
                break;
            case 6:
                deleteContainer();
                break;
            case 7:
                copyAndPaste();
                break;
            case 8:
                declaration();
                break;
            case 9:
                displayRow();
                break;
            case 10:
                contents();
                break;
            case 11:
                // Half the time the description is emptied.
                editor_.setDescription(*anyNode(), pick(0, 1) ? u"Changed\r\nlines" : u"");
                break;
            default:
                addNode();
                break;
        }
    }

    /// One random edit as edit(), or now and then a change of the prompt
    /// language (double-byte and back).
    void editWithLanguage() {
        // Nine calls in ten are plain edits.
        if (pick(0, 9) != 0) {
            edit();
            return;
        }
        static const char16_t* const kLanguages[] = {u"Wst12", u"Wst8", u"Chs", u"Cht"};
        // Only the prompt language changes, and the new settings go through the editor like any
        // other edit.
        AppSettings settings = doc_.settings;
        settings.promptLanguage = kLanguages[pick(0, 3)];
        editor_.setSettings(settings);
    }

    /// Edits the application through the editing API until the check before
    /// a build passes: an empty link the check misses points back at its node
    /// (a Call's subroutine link at a subroutine), an empty Start at the first
    /// node of its container, and a node or declaration with any other
    /// problem is deleted. Answers whether the check passes; gives up after a
    /// bounded number of rounds or on a problem no edit can mend.
    bool completeForBuild() {
        // Mends the first problem only, then checks again, since one mend can change or clear the
        // others.
        for (int round = 0; round < kRepairRounds; ++round) {
            const std::vector<BuildProblem> problems = checkBuild(doc_);
            if (problems.empty()) return true;
            // A mend that changes nothing would meet the same problem next round, so the loop
            // stops.
            if (!mend(problems.front())) return false;
        }
        return false;
    }

  private:
    static constexpr int kRepairRounds = 400;

    // Order matters: an Entry with a container is a missing start; any other node missing a next
    // node gets its links filled; only then is the node deleted with the call that fits its kind.
    // A Return, an Entry without a container and the root frame are never deleted.
    bool mend(const BuildProblem& problem) {
        const CNodeBase* node = problem.node;
        const CContainerNode* c = problem.container;
        if (!node) return false;
        if (node->type() == NodeType::Entry && c) return mendStart(*c);
        if (problem.isMissingNextNode()) return mendLinks(*node);
        if (isDeclarationType(node->type())) return made(editor_.deleteDeclaration(*node));
        if (node->type() == NodeType::Return || node->type() == NodeType::Entry) return false;
        if (node->type() == NodeType::Exit) return made(editor_.deleteExitNode(*node));
        if (isContainerType(node->type()))
            return node != &doc_.rootFrame() &&
                   made(editor_.deleteContainer(static_cast<const CContainerNode&>(*node)));
        return made(editor_.deleteNodes({node}));
    }

    // Counts an edit only if it was applied and changed the application; an applied no-op would
    // repeat the same problem.
    static bool made(const EditResult& result) { return result.applied && result.changed; }

    // Points the start at the first node in map order that is not an Exit. With none, a Display is
    // added and the start stays empty; a later round can then link to it.
    bool mendStart(const CContainerNode& c) {
        for (const auto& [key, node] : c.nodes()) {
            if (node->type() == NodeType::Exit) continue;
            NodeLink link;
            link.setTarget(node->type(), node->name());
            return made(editor_.setLink(c.entry(), 0, link));
        }
        auto display = std::make_unique<CDisplayNode>(u"Display1", doc_.settings.model);
        return made(editor_.addNode(c, std::move(display)));
    }

    bool mendLinks(const CNodeBase& node) {
        const std::vector<const NodeLink*> links = node.links();
        // Input and Menu nodes end with a next link that no path uses.
        std::size_t used = links.size();
        if (node.type() == NodeType::Input || node.type() == NodeType::Menu) --used;
        bool changed = false;
        // Each empty link in the scanned range is pointed back at its own node.
        for (std::size_t i = 0; i < used; ++i) {
            if (!links[i]->isEmpty()) continue;
            NodeLink link;
            link.setTarget(node.type(), node.name());
            // A Call's first link is its subroutine: it points at the first subroutine in map
            // order, and with none the Call is deleted.
            if (node.type() == NodeType::Call && i == 0) {
                if (doc_.subroutines().empty()) return made(editor_.deleteNodes({&node}));
                link.setTarget(NodeType::Subroutine, doc_.subroutines().begin()->second->name());
            }
            // made() sits left of ||, so every empty link is set even after one succeeded.
            changed = made(editor_.setLink(node, i, link)) || changed;
        }
        return changed;
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    template <class T>
    T pickFrom(const std::vector<T>& items) {
        // Requires a non-empty vector; returns a copy of the chosen element.
        return items[static_cast<std::size_t>(pick(0, static_cast<int>(items.size()) - 1))];
    }
    /// A name of 1 to 33 characters: any Western character a name may hold
    /// (and, now and then, a form the rules refuse).
    std::u16string name() {
        static const char16_t* const kRefused[] = {u"bad.name", u"  ", u"semi;colon", u""};
        // One name in ten is taken unchanged from kRefused.
        if (pick(0, 9) == 0) return kRefused[pick(0, 3)];
        std::u16string out;
        // Lengths run from 1 to one past kMaxNodeNameLength, so the longest exceed the limit.
        for (int i = pick(1, int(kMaxNodeNameLength) + 1); i > 0; --i) {
            // Half printable ASCII, half from 0xA0 to 0xFF; characters in the listed punctuation
            // set become underscores.
            char16_t ch = char16_t(pick(0, 1) ? pick(0x20, 0x7E) : pick(0xA0, 0xFF));
            if (std::u16string_view(u"\";*(),./").find(ch) != std::u16string_view::npos) ch = u'_';
            out.push_back(ch);
        }
        // An all-space name ends in N instead: three spaces become two spaces and N.
        if (out.find_first_not_of(u' ') == std::u16string::npos) out.back() = u'N';
        return out;
    }

    // Rebuilds both lists: each container, its entry, nodes and child frames, then every
    // subroutine of the application.
    void collect() {
        containers_.clear();
        nodes_.clear();
        doc_.forEachContainer([&](const CContainerNode& c) {
            containers_.push_back(&c);
            nodes_.push_back(&c.entry());
            for (const auto& [key, node] : c.nodes()) nodes_.push_back(node.get());
            for (const auto& [key, child] : c.childFrames()) nodes_.push_back(child.get());
        });
        for (const auto& [key, sub] : doc_.subroutines()) nodes_.push_back(sub.get());
    }
    const CNodeBase* anyNode() { return pickFrom(nodes_); }
    const CContainerNode* anyContainer() { return pickFrom(containers_); }

    // Adds one of seven kinds, frames and subroutines included, under fixed default names to a
    // random container; a refusal leaves the application as it was.
    void addNode() {
        const CContainerNode* c = anyContainer();
        std::unique_ptr<CNodeBase> node;
        switch (pick(0, 6)) {
            case 0:
                node = std::make_unique<CDisplayNode>(u"Display1", doc_.settings.model);
                break;
            case 1:
                node = std::make_unique<CMenuNode>(u"Menu1", doc_.settings.model);
                break;
            case 2:
                node = std::make_unique<CInputNode>();
                break;
            case 3:
                node = std::make_unique<CVerifyNode>();
                break;
            case 4:
                node = std::make_unique<CFrameNode>(u"Frame1");
                break;
            case 5:
                node = std::make_unique<CSubroutineNode>(u"Subroutine1");
                break;
            default:
                node = std::make_unique<CCallNode>();
                break;
        }
        node->position = {double(pick(0, 500)), double(pick(0, 500))};
        editor_.addNode(*c, std::move(node));
    }

    void rename() { editor_.renameNode(*anyNode(), name()); }

    void addLink() {
        const CContainerNode* c = anyContainer();
        // The entry can be a source but never a target.
        std::vector<const CNodeBase*> sources{&c->entry()};
        std::vector<const CNodeBase*> targets;
        for (const auto& [key, node] : c->nodes()) {
            sources.push_back(node.get());
            targets.push_back(node.get());
        }
        for (const auto& [key, child] : c->childFrames()) {
            sources.push_back(child.get());
            targets.push_back(child.get());
        }
        // A container with no nodes or child frames gets no link.
        if (targets.empty()) return;
        const CNodeBase* source = pickFrom(sources);
        const CNodeBase* target = pickFrom(targets);
        std::vector<PointD> bends;
        for (int i = pick(0, 2); i > 0; --i)
            bends.push_back({double(pick(0, 300)), double(pick(0, 300))});
        editor_.addLink(*source, target->type(), target->name(), bends);
    }

    void clearOrSetLink() {
        const CNodeBase* node = anyNode();
        const std::size_t count = node->links().size();
        if (count == 0) return;
        const std::size_t index = static_cast<std::size_t>(pick(0, static_cast<int>(count) - 1));
        // Half the time clears the link; otherwise copies it, adds one bend point within 0 to 99
        // and sets it back.
        if (pick(0, 1)) {
            editor_.clearLink(*node, index);
        } else {
            NodeLink link = *node->links()[index];
            link.bendPoints.push_back({double(pick(0, 99)), double(pick(0, 99))});
            editor_.setLink(*node, index, link);
        }
    }

    void deleteNodes() {
        const CContainerNode* c = anyContainer();
        std::vector<const CNodeBase*> all;
        for (const auto& [key, node] : c->nodes()) all.push_back(node.get());
        for (const auto& [key, child] : c->childFrames()) all.push_back(child.get());
        if (all.empty()) return;
        std::vector<const CNodeBase*> chosen;
        // One to three draws with repeats dropped, so one to three distinct nodes.
        for (int i = pick(1, 3); i > 0; --i) {
            const CNodeBase* n = pickFrom(all);
            if (std::find(chosen.begin(), chosen.end(), n) == chosen.end()) chosen.push_back(n);
        }
        editor_.deleteNodes(chosen);
    }

    void deleteContainer() {
        const CContainerNode* c = anyContainer();
        // The root frame is never deleted.
        if (c != &doc_.rootFrame()) editor_.deleteContainer(*c);
    }

    void copyAndPaste() {
        const CContainerNode* from = anyContainer();
        std::vector<const CNodeBase*> all;
        for (const auto& [key, node] : from->nodes()) all.push_back(node.get());
        for (const auto& [key, child] : from->childFrames()) all.push_back(child.get());
        if (all.empty()) return;
        std::vector<const CNodeBase*> chosen;
        for (int i = pick(1, 4); i > 0; --i) {
            const CNodeBase* n = pickFrom(all);
            if (std::find(chosen.begin(), chosen.end(), n) == chosen.end()) chosen.push_back(n);
        }
        // One time in three the first subroutine is copied too; the paste goes to a random
        // container, possibly the same one.
        if (!doc_.subroutines().empty() && pick(0, 2) == 0)
            chosen.push_back(doc_.subroutines().begin()->second.get());
        Clipboard clip = editor_.copy(chosen);
        editor_.paste(clip, *anyContainer());
    }

    void declaration() {
        switch (pick(0, 3)) {
            case 0: {
                auto field = std::make_unique<CFieldDecl>(
                    u"Field " + std::u16string(1, char16_t(u'A' + pick(0, 5))), pick(1, 9));
                editor_.addDeclaration(std::move(field));
                break;
            }
            case 1: {
                auto reg = std::make_unique<CRegisterDecl>(
                    u"Reg " + std::u16string(1, char16_t(u'A' + pick(0, 5))));
                editor_.addDeclaration(std::move(reg));
                break;
            }
            case 2: {
                std::vector<const CNodeBase*> decls;
                for (const auto& [n, d] : doc_.registers()) decls.push_back(d.get());
                for (const auto& [n, d] : doc_.fields()) decls.push_back(d.get());
                for (const auto& [n, d] : doc_.files()) decls.push_back(d.get());
                const CNodeBase* decl = pickFrom(decls);
                auto contents = decl->clone();
                // Edits a register, field or file by renaming its clone with an appended x.
                contents->setName(decl->name() + u"x");
                editor_.editDeclaration(*decl, *contents);
                break;
            }
            default: {
                // Files are left out, so this deletes only registers and fields.
                std::vector<const CNodeBase*> decls;
                for (const auto& [n, d] : doc_.registers()) decls.push_back(d.get());
                for (const auto& [n, d] : doc_.fields()) decls.push_back(d.get());
                editor_.deleteDeclaration(*pickFrom(decls));
                break;
            }
        }
    }

    void displayRow() {
        std::vector<const CNodeBase*> texts;
        for (const CNodeBase* n : nodes_) {
            if (n->type() == NodeType::Display || n->type() == NodeType::Menu) texts.push_back(n);
        }
        if (texts.empty()) return;
        std::u16string text = u"Row ";
        // "Row " plus zero to six characters from the 401 code points starting at 0x4E00, written
        // to a row index from 0 to 7.
        for (int i = pick(0, 6); i > 0; --i) text.push_back(char16_t(0x4E00 + pick(0, 400)));
        editor_.setDisplayRow(*pickFrom(texts), static_cast<std::size_t>(pick(0, 7)), text);
    }

    void contents() {
        const CNodeBase* node = anyNode();
        // Containers are skipped; any other node is cloned, changed and written back as its
        // contents.
        if (isContainerType(node->type())) return;
        auto copy = node->clone();
        copy->setDescription(u"Edited");
        copy->position = {copy->position.x + 10, copy->position.y};
        if (copy->type() == NodeType::Menu) {
            auto& menu = static_cast<CMenuNode&>(*copy);
            // One of eight keys is disabled and row 0 replaced.
            menu.keys[static_cast<std::size_t>(pick(0, 7))].enabled = false;
            menu.text.rows[0] = u"Menu text";
        }
        if (copy->type() == NodeType::Input) {
            auto& input = static_cast<CInputNode&>(*copy);
            // One of five channels is switched on or off at random, and clearing is turned on with
            // a count from 0 to 90.
            input.channels[static_cast<std::size_t>(pick(0, 4))].on = pick(0, 1) == 1;
            input.clearCount = pick(0, 90);
            input.clearDisplay = true;
        }
        // One time in four the clone is renamed too.
        if (pick(0, 3) == 0) copy->setName(name());
        editor_.setNodeContents(*node, *copy);
    }

    CDocContext& doc_;
    AppEditor& editor_;
    std::mt19937 rng_;
    // Filled by collect() at the start of each edit.
    std::vector<const CContainerNode*> containers_;
    std::vector<const CNodeBase*> nodes_;
};

}  // namespace tarvo::script::testing
