// The next-node check and the order and texts of the problems it reports.
#include "tarvo/model/build_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/model.h"

namespace tarvo {
namespace {

// Renames the root frame to App and syncs embedded names afterwards, so the expected texts below,
// such as "Frame App Start node" and "App.V", carry that name.
std::unique_ptr<CDocContext> app() {
    auto doc = CDocContext::createNew();
    doc->rootFrame().setName(u"App");
    doc->rootFrame().syncEmbeddedNames();
    return doc;
}

template <class Node>
Node& add(CDocContext& doc, CContainerNode& c, std::u16string name) {
    // The static_cast back to Node holds only if addNode returns the very node it was handed,
    // which every caller here relies on.
    return *static_cast<Node*>(doc.addNode(c, std::make_unique<Node>(std::move(name)), false));
}

CFrameNode& frame(CDocContext& doc, CFrameNode& parent, std::u16string name) {
    return add<CFrameNode>(doc, parent, std::move(name));
}

// Runs the whole check and keeps each problem's text in check order, so a test can compare the
// full message list at once.
std::vector<std::u16string> texts(const CDocContext& doc) {
    std::vector<std::u16string> out;
    for (const auto& p : checkBuild(doc)) out.push_back(problemText(p));
    return out;
}

// A case passes when firstMissingNextNode finds nothing; only the nodes the case adds can make it
// fail, because the loop gives the root Start a next target beforehand.
TEST(BuildCheck, NextNodesPerNodeType) {
    struct Case {
        const char* what;
        std::function<void(CDocContext&, CFrameNode&)> make;
        bool passes;
    };
    const Case cases[] = {
        {"Copy with next and no error",
         [](CDocContext& d, CFrameNode& f) {
             auto& c = add<CCopyNode>(d, f, u"C");
             // The Copy and Math cases both set a self-link as next, yet only Copy passes, so a
             // next target alone does not satisfy the check for every node type.
             c.next.setTarget(NodeType::Copy, u"C");
             c.source.kind = SourceKind::Register;
         },
         true},
        {"Math with next and no error",
         [](CDocContext& d, CFrameNode& f) {
             add<CMathNode>(d, f, u"M").next.setTarget(NodeType::Math, u"M");
         },
         false},
        {"new Menu",
         [](CDocContext& d, CFrameNode& f) { add<CMenuNode>(d, f, u"Menu1").refreshKeyTable(); },
         true},
        {"Menu whose disabled F8 has no target",
         [](CDocContext& d, CFrameNode& f) {
             auto& m = add<CMenuNode>(d, f, u"Menu1");
             m.refreshKeyTable();
             // keys[7] is F8, matching keys[2] being F3 further down; clearing the link of this
             // disabled key makes the Menu fail, while the Input case below clears a disabled
             // channel's link and still passes.
             m.keys[7].link.clear();
         },
         false},
        {"Input whose disabled channel has no target",
         [](CDocContext& d, CFrameNode& f) {
             auto& in = add<CInputNode>(d, f, u"In");
             in.channel(InputChannel::DataKeys).on = true;
             in.refreshKeyTable();
             in.channel(InputChannel::Scanner).link.clear();
         },
         true},
    };
    for (const auto& c : cases) {
        auto doc = app();
        // The target Display "X" does not exist, yet passing cases still pass, so a dangling
        // target is not a missing next node; it is reported as a separate problem, as Zeta shows
        // in the next test.
        doc->rootFrame().entry().next.setTarget(NodeType::Display, u"X");
        c.make(*doc, doc->rootFrame());
        EXPECT_EQ(!firstMissingNextNode(*doc).has_value(), c.passes) << c.what;
    }
}

// The expected list shows the order: the root's Start, then the root's own nodes (V yields two
// problems back to back), then child frames depth first (Orders, then Orders.Scan, then Zeta), and
// the subroutine last, even though it was added before Qty and before Again.
TEST(BuildCheck, ProblemsComeInCheckOrderWithTheirContainerAndNode) {
    auto doc = app();
    CFrameNode& orders = frame(*doc, doc->rootFrame(), u"Orders");
    CFrameNode& scan = frame(*doc, orders, u"Scan");
    frame(*doc, doc->rootFrame(), u"Zeta").entry().next.setTarget(NodeType::Display, u"X");
    auto* sub = doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Check"));
    auto& qty = add<CDisplayNode>(*doc, scan, u"Qty");
    auto& call = add<CCallNode>(*doc, *sub, u"Again");
    // Giving Again a next target keeps it out of the missing-next list; its only problem is the
    // unchosen subroutine, which is listed under the bare container name Check.
    call.next.setTarget(NodeType::Return, u"Check");
    add<CVerifyNode>(*doc, doc->rootFrame(), u"V").source.literal = u"1";

    const auto problems = checkBuild(*doc);
    EXPECT_EQ(
        texts(*doc),
        (std::vector<std::u16string>{
            u"Missing next node in Frame App Start node",
            u"Missing next node in Frame App, Verify node V",
            u"App.V verifies a literal text, which the compiler cannot read. Choose a register "
            u"or a file to verify.",
            u"Missing next node in Frame App.Orders Start node",
            u"Missing next node in Frame App.Orders.Scan Start node",
            u"Missing next node in Frame App.Orders.Scan, Display node Qty",
            u"App.Zeta leads along its link Start to Display \"X\", which does not exist. Link "
            u"it to another node.",
            u"Missing next node in Frame Check Start node",
            u"Check.Again calls no subroutine. Choose the subroutine it calls.",
        }));
    // Indexes follow the list above: 0 is the root Start, 5 is Qty inside Scan, 6 is Zeta's
    // dangling link and 8 is Again inside the subroutine.
    ASSERT_EQ(problems.size(), 9u);
    EXPECT_EQ(problems[0].node, &doc->rootFrame().entry());
    EXPECT_EQ(problems[5].container, &scan);
    EXPECT_EQ(problems[5].node, &qty);
    EXPECT_EQ(problems[8].container, sub);
    EXPECT_TRUE(problems[5].isMissingNextNode());
    EXPECT_FALSE(problems[6].isMissingNextNode());
    EXPECT_FALSE(problems[8].isMissingNextNode());

    // The first missing next node is problem 0, the root Start, although the root's V also lacks
    // one.
    const auto first = firstMissingNextNode(*doc);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->node, &doc->rootFrame().entry());
}

TEST(BuildCheck, EveryCheckMessageHasItsText) {
    std::vector<MessageId> ids;
    // Covers every id from kMissingStartLink through kCheckTooManyNames inclusive;
    // kCheckLinkTargetMissing is pushed on its own. A failing id is streamed as an int.
    for (int id = static_cast<int>(msg::kMissingStartLink);
         id <= static_cast<int>(msg::kCheckTooManyNames); ++id)
        ids.push_back(MessageId{id});
    ids.push_back(msg::kCheckLinkTargetMissing);
    for (MessageId id : ids) {
        EXPECT_TRUE(hasGeneratorString(id)) << static_cast<int>(id);
        EXPECT_LE(generatorString(id).size(), kMaxMessageLength) << static_cast<int>(id);
    }
}

// Every link to a node that is not there is listed with its node, its link
// and the missing name; links that resolve, also to the node itself, pass.
TEST(BuildCheck, LinksToNodesThatDoNotExistFailTheCheck) {
    struct Case {
        const char* what;
        std::function<void(CDocContext&, CFrameNode&)> make;
        std::u16string expected;  // empty: no such problem
    };
    const Case cases[] = {
        {"next node",
         [](CDocContext& d, CFrameNode& r) {
             add<CDisplayNode>(d, r, u"D").next.setTarget(NodeType::Menu, u"Gone");
         },
         u"App.D leads along its link Next Node to Menu \"Gone\""},
        {"error link",
         [](CDocContext& d, CFrameNode& r) {
             auto& c = add<CCopyNode>(d, r, u"C");
             c.next.setTarget(NodeType::Copy, u"C");
             c.error.setTarget(NodeType::Display, u"Lost");
         },
         u"App.C leads along its link On Error to Display \"Lost\""},
        {"menu key",
         [](CDocContext& d, CFrameNode& r) {
             auto& m = add<CMenuNode>(d, r, u"M");
             m.keys[2].enabled = true;
             m.keys[2].link.setTarget(NodeType::Display, u"Nope");
         },
         u"App.M leads along its link F3 to Display \"Nope\""},
        {"frame that is no child",
         [](CDocContext& d, CFrameNode& r) {
             CFrameNode& other = frame(d, r, u"Other");
             frame(d, other, u"Deep");
             // Deep is a grandchild of the root, not a direct child, so a link from the root's
             // Start does not resolve to it.
             r.entry().next.setTarget(NodeType::Frame, u"Deep");
         },
         u"App leads along its link Start to Frame \"Deep\""},
        {"exit to a node of no parent",
         [](CDocContext& d, CFrameNode& r) {
             CFrameNode& f = frame(d, r, u"F");
             // Away exists neither in F nor in App, so the Exit target fails.
             add<CExitNode>(d, f, u"Out").target.setTarget(NodeType::Display, u"Away");
         },
         u"App.F.Out leads along its link Exit to Display \"Away\""},
        {"input channels and keys pointing at themselves",
         [](CDocContext& d, CFrameNode& r) {
             // Fresh Input and Menu nodes are added with no links set; the case name says their
             // channels and keys point at themselves, and they must raise no such problem.
             add<CInputNode>(d, r, u"In");
             add<CMenuNode>(d, r, u"M");
         },
         u""},
        {"child frame and parent's node",
         [](CDocContext& d, CFrameNode& r) {
             CFrameNode& f = frame(d, r, u"F");
             r.entry().next.setTarget(NodeType::Frame, u"F");
             add<CDisplayNode>(d, r, u"Back");
             // The Exit inside F names Back, a node of the parent App, and that resolves.
             add<CExitNode>(d, f, u"Out").target.setTarget(NodeType::Display, u"Back");
         },
         u""},
    };
    for (const Case& c : cases) {
        auto doc = app();
        c.make(*doc, doc->rootFrame());
        std::vector<std::u16string> found;
        for (const auto& p : checkBuild(*doc))
            if (p.messageId == msg::kCheckLinkTargetMissing) found.push_back(problemText(p));
        if (c.expected.empty()) {
            EXPECT_TRUE(found.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.what;
        // rfind with position 0 matches only at the start, so this tests for a prefix; the "which
        // does not exist" tail is not compared.
        EXPECT_EQ(found[0].rfind(c.expected, 0), 0u) << c.what;
    }
}

}  // namespace
}  // namespace tarvo
