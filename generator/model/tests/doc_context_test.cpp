// Tests of the application: defaults, adding, finding and the order of containers.
#include "tarvo/model/doc_context.h"

#include <gtest/gtest.h>

#include "tarvo/model/model.h"
#include "tarvo/model/node_key.h"

namespace tarvo {
namespace {

// Keys come out in the map's iteration order, so comparing the vectors also checks the order.
template <class Map>
std::vector<std::u16string> keysOf(const Map& map) {
    std::vector<std::u16string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

TEST(NewApplication, HasRootFrameAndTheDefaultDeclarations) {
    AppSettings settings;
    settings.promptLanguage = u"Wst8";
    auto doc = CDocContext::createNew(settings);
    EXPECT_EQ(doc->rootFrame().name(), u"Frame1");
    EXPECT_EQ(doc->rootFrame().entry().name(), u"Frame1");
    EXPECT_EQ(doc->rootFrame().parentFrame, nullptr);
    EXPECT_EQ(doc->settings.promptLanguage, u"Wst8");
    EXPECT_EQ(doc->output, nullptr);

    using V = std::vector<std::u16string>;
    EXPECT_EQ(keysOf(doc->files()), V{u"Default File"});
    // The order shows keys sorted by character code: "[" (0x5B) sorts after the capital letters,
    // so "[ No Register ]" comes last.
    EXPECT_EQ(keysOf(doc->registers()), (V{u"Default Register", u"Input Size Register",
                                           u"System Date", u"System Time", u"[ No Register ]"}));
    EXPECT_EQ(keysOf(doc->fields()),
              (V{u"Day", u"Hours", u"Minutes", u"Month", u"Seconds", u"Separator", u"Year"}));
    EXPECT_EQ(keysOf(doc->templates()), (V{u"System Date Template", u"System Time Template"}));
    // Separator appears twice, so a template's fields are an ordered list that allows repeats, not
    // a set.
    EXPECT_EQ(doc->templates().at(u"System Date Template")->fields,
              (V{u"Month", u"Separator", u"Day", u"Separator", u"Year"}));
    EXPECT_EQ(doc->templates().at(u"System Time Template")->fields,
              (V{u"Hours", u"Separator", u"Minutes", u"Separator", u"Seconds"}));

    for (const auto& [name, reg] : doc->registers()) {
        EXPECT_TRUE(reg->isDefault);
        EXPECT_EQ(reg->size, kRegisterSize);
    }
    EXPECT_TRUE(doc->files().at(u"Default File")->isDefault);
    EXPECT_TRUE(doc->templates().at(u"System Time Template")->isDefault);
    EXPECT_EQ(doc->fields().at(u"Separator")->length, 1);
    EXPECT_EQ(doc->fields().at(u"Year")->length, 2);
    EXPECT_TRUE(doc->references().hasDeclaration(NodeType::Field, u"Hours"));
}

// root refers into doc and is bound after it, in declaration order. add returns null when addNode
// refuses the node, since a static_cast of null stays null.
class AppFixture : public ::testing::Test {
  protected:
    std::unique_ptr<CDocContext> doc = CDocContext::createNew();
    CFrameNode& root = doc->rootFrame();

    template <class Node>
    Node* add(CContainerNode& container, std::u16string name, bool unique = true) {
        return static_cast<Node*>(
            doc->addNode(container, std::make_unique<Node>(std::move(name)), unique));
    }
};

TEST_F(AppFixture, AddMakesNamesUniquePerTypeWithinTheContainer) {
    add<CDisplayNode>(root, u"Display1");
    add<CDisplayNode>(root, u"Display2");
    // Display1 and Display2 are taken, so the trailing number is raised until it is free, giving
    // Display3.
    EXPECT_EQ(add<CDisplayNode>(root, u"Display1")->name(), u"Display3");

    // Another type may share a name; the same type may not, unless renamed.
    EXPECT_EQ(add<CDisplayNode>(root, u"Main")->name(), u"Main");
    EXPECT_EQ(add<CMenuNode>(root, u"Main")->name(), u"Main");
    // With unique off, a duplicate of the same type is refused outright rather than renamed.
    EXPECT_EQ(add<CDisplayNode>(root, u"Main", false), nullptr);
    EXPECT_EQ(add<CDisplayNode>(root, u"Main", true)->name(), u"Main1");

    // Nodes are owned by the container and filed by node key.
    auto* display = doc->findNode(root, u"Display3", NodeType::Display);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->owner(), &root);
    // Nodes are ordered by key. Among the Display keys, "Display\nDisplay1" sorts before
    // "Display\nMain", and Menu keys sort after all Display keys.
    EXPECT_EQ(root.nodes().begin()->first, u"Display\nDisplay1");
}

// Renaming on add also rewrites links that pointed at the node's own old name: every menu key,
// every input channel and the input's error link follow the new name.
TEST_F(AppFixture, UniqueNameRefreshesInputAndMenuSelfReferences) {
    add<CMenuNode>(root, u"Menu1");
    auto* menu = add<CMenuNode>(root, u"Menu1");
    ASSERT_EQ(menu->name(), u"Menu2");
    for (const auto& key : menu->keys) EXPECT_TRUE(key.link.names(NodeType::Menu, u"Menu2"));

    add<CInputNode>(root, u"Input1");
    auto* input = add<CInputNode>(root, u"Input1");
    ASSERT_EQ(input->name(), u"Input2");
    for (const auto& channel : input->channels)
        EXPECT_TRUE(channel.link.names(NodeType::Input, u"Input2"));
    EXPECT_TRUE(input->error.names(NodeType::Input, u"Input2"));
}

// A default-constructed subroutine is accepted, but frames and exits are refused inside it.
// doc->frames() is empty here even though the root exists, so the frame index does not hold the
// root.
TEST_F(AppFixture, SubroutinesKeepNoFrameAndNoExit) {
    auto* sub = doc->addSubroutine(root, std::make_unique<CSubroutineNode>());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(doc->addNode(*sub, std::make_unique<CFrameNode>(u"Inner"), true), nullptr);
    EXPECT_EQ(doc->addNode(*sub, std::make_unique<CExitNode>(), true), nullptr);
    EXPECT_TRUE(sub->childFrames().empty());
    EXPECT_TRUE(sub->nodes().empty());
    EXPECT_TRUE(doc->frames().empty());
    // Subroutines, declarations and embedded nodes are not added to containers.
    EXPECT_EQ(doc->addNode(root, std::make_unique<CSubroutineNode>(u"S"), true), nullptr);
    EXPECT_EQ(doc->addNode(root, std::make_unique<CFileDecl>(u"F"), true), nullptr);
    EXPECT_EQ(doc->addNode(root, nullptr, true), nullptr);
}

// Subroutine names are unique across the whole application, not per frame. The second Check, added
// under Orders, becomes Check1, and its entry, return node and lastAddedName all take that name.
TEST_F(AppFixture, SubroutineNamesAreUniqueInTheApplication) {
    auto* orders = add<CFrameNode>(root, u"Orders");
    auto* first = doc->addSubroutine(root, std::make_unique<CSubroutineNode>(u"Check"));
    auto* second = doc->addSubroutine(*orders, std::make_unique<CSubroutineNode>(u"Check"));
    EXPECT_EQ(first->name(), u"Check");
    EXPECT_EQ(second->name(), u"Check1");
    EXPECT_EQ(second->owningFrame, orders);
    EXPECT_EQ(second->entry().name(), u"Check1");
    EXPECT_EQ(second->returnNode().name(), u"Check1");
    EXPECT_EQ(second->lastAddedName, u"Check1");
    EXPECT_EQ(doc->findNode(root, u"Check1", NodeType::Subroutine), second);
}

// A subroutine's full name starts at the subroutine, not at its owning frame, so Qty inside it is
// "Check.Qty". A frame's entry node carries the frame's name, giving "App.Orders.Scan.Scan".
TEST_F(AppFixture, FullNamesFollowFramesAndContainers) {
    root.setName(u"App");
    auto* orders = add<CFrameNode>(root, u"Orders");
    auto* scan = add<CFrameNode>(*orders, u"Scan");
    auto* qty = add<CInputNode>(*scan, u"Qty");
    auto* check = doc->addSubroutine(root, std::make_unique<CSubroutineNode>(u"Check"));
    auto* qtyInSub = add<CInputNode>(*check, u"Qty");

    EXPECT_EQ(fullName(root), u"App");
    EXPECT_EQ(fullName(*scan), u"App.Orders.Scan");
    EXPECT_EQ(fullName(*qty), u"App.Orders.Scan.Qty");
    EXPECT_EQ(fullName(*check), u"Check");
    EXPECT_EQ(fullName(*qtyInSub), u"Check.Qty");
    EXPECT_EQ(fullName(scan->entry()), u"App.Orders.Scan.Scan");
    EXPECT_EQ(fullName(check->returnNode()), u"Check.Check");
    EXPECT_EQ(scan->parentFrame, orders);
}

// A direct child frame is found in the container, a grandchild through the frame index, and a
// subroutine from any frame. Entry is found by the frame's name, and Return exists only in
// subroutines. The type must match, and plain nodes are found only in their own container.
TEST_F(AppFixture, FindSearchesTheRightPlacePerType) {
    auto* orders = add<CFrameNode>(root, u"Orders");
    auto* scan = add<CFrameNode>(*orders, u"Scan");
    auto* sub = doc->addSubroutine(root, std::make_unique<CSubroutineNode>(u"Check"));
    auto* copy = add<CCopyNode>(root, u"Copy1");

    EXPECT_EQ(doc->findNode(root, u"Orders", NodeType::Frame), orders);
    // A frame that is not a child is found through the frame index.
    EXPECT_EQ(doc->findNode(root, u"Scan", NodeType::Frame), scan);
    EXPECT_EQ(doc->findNode(*orders, u"Check", NodeType::Subroutine), sub);
    EXPECT_EQ(doc->findNode(root, u"Frame1", NodeType::Entry), &root.entry());
    EXPECT_EQ(doc->findNode(*sub, u"Check", NodeType::Return), &sub->returnNode());
    EXPECT_EQ(doc->findNode(root, u"Frame1", NodeType::Return), nullptr);
    EXPECT_EQ(doc->findNode(root, u"Copy1", NodeType::Copy), copy);
    EXPECT_EQ(doc->findNode(root, u"Copy1", NodeType::Math), nullptr);
    EXPECT_EQ(doc->findNode(*orders, u"Copy1", NodeType::Copy), nullptr);
}

TEST_F(AppFixture, FramesOutsideTheIndexAreStillChildren) {
    // The fourth argument false keeps the frame out of the application's frame index while still
    // adding it as a child.
    auto* hidden = static_cast<CFrameNode*>(
        doc->addNode(root, std::make_unique<CFrameNode>(u"Hidden"), true, false));
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(doc->frames().empty());
    EXPECT_EQ(root.findChildFrame(u"Hidden"), hidden);
}

TEST_F(AppFixture, FrameNamesAreUniqueAcrossTheApplication) {
    auto* a = add<CFrameNode>(root, u"A");
    add<CFrameNode>(*a, u"Scan");
    auto* b = add<CFrameNode>(root, u"B");
    // A second Scan under another parent would share the index key.
    EXPECT_EQ(add<CFrameNode>(*b, u"Scan")->name(), u"Scan1");
    // The four indexed frames are A, Scan, B and Scan1; the root is not counted.
    EXPECT_EQ(doc->frames().size(), 4u);
}

// The root is visited first, then its frames in name order (A before B, though B was added first),
// each frame's children after it, and subroutines last.
TEST_F(AppFixture, ForEachContainerVisitsRootFramesThenSubroutines) {
    root.setName(u"App");
    auto* b = add<CFrameNode>(root, u"B");
    add<CFrameNode>(root, u"A");
    add<CFrameNode>(*b, u"C");
    doc->addSubroutine(root, std::make_unique<CSubroutineNode>(u"S"));
    std::vector<std::u16string> seen;
    doc->forEachContainer([&](CContainerNode& c) { seen.push_back(fullName(c)); });
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"App", u"App.A", u"App.B", u"App.B.C", u"S"}));
}

TEST(DocumentPath, RefusesPathsOverTheLimit) {
    CDocContext doc;
    // A path exactly kMaxDocumentPathLength long is accepted; one more character is refused and
    // the stored path is kept.
    EXPECT_TRUE(doc.setPath(std::u16string(kMaxDocumentPathLength, u'p')));
    EXPECT_FALSE(doc.setPath(std::u16string(kMaxDocumentPathLength + 1, u'p')));
    EXPECT_EQ(doc.path().size(), kMaxDocumentPathLength);
}

TEST(FrameNames, AreTakenInTheWholeApplicationAndNewOnesAvoidThem) {
    auto doc = CDocContext::createNew();
    auto* orders = static_cast<CFrameNode*>(
        doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), true));
    doc->addNode(*orders, std::make_unique<CFrameNode>(u"Deep"), true);
    doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Check"));
    struct Case {
        const char16_t* name;
        bool taken;
    };
    const Case cases[] = {
        {u"Frame1", true},                   // the root frame
        {u"Orders", true}, {u"Deep", true},  // a grandchild, in another frame
        {u"Check", false},                   // a subroutine, not a frame
        {u"Other", false},
    };
    // toUtf8 turns the name into text for the failure message.
    for (const Case& c : cases) EXPECT_EQ(doc->frameNameTaken(c.name), c.taken) << toUtf8(c.name);
    // A new frame of a taken name, even one taken in another frame, is renamed.
    CNodeBase* again = doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Deep"), true);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->name(), u"Deep");
    EXPECT_TRUE(doc->frameNameTaken(again->name()));
}

}  // namespace
}  // namespace tarvo
