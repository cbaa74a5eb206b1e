// Tests of the editing API: renaming, deleting and declaration edits with their
// messages and cascades, links, observers, and undo of each.
#include "tarvo/model/app_editor.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

#include "editor_fixture.h"
#include "tarvo/model/model.h"
#include "tarvo/model/model_texts.h"

namespace tarvo {
namespace {

TEST_F(EditorFixture, RenameRefilesTheNodeAndUpdatesLinksToIt) {
    auto* display = add<CDisplayNode>(root, u"Show");
    auto* copy = add<CCopyNode>(root, u"Copy1");
    // Both the next and the error link name the Display, and the rename has to reach each of them.
    copy->next.setTarget(NodeType::Display, u"Show");
    copy->error.setTarget(NodeType::Display, u"Show");
    root.entry().next.setTarget(NodeType::Display, u"Show");
    // The Menu shares the Display's name, so the rename must tell links apart by type as well as
    // name.
    auto* other = add<CMenuNode>(root, u"Show");  // same name, other type: untouched links
    // A bend point is set so the checks below can show that renaming the target keeps the link's
    // shape.
    copy->next.bendPoints = {{10, 20}};

    // renameNode refiles the node under its new key, so a lookup by the old name finds nothing
    // afterwards.
    ASSERT_TRUE(editor.renameNode(*display, u"Welcome").ok());
    EXPECT_EQ(display->name(), u"Welcome");
    EXPECT_EQ(doc->findNode(root, u"Welcome", NodeType::Display), display);
    EXPECT_EQ(doc->findNode(root, u"Show", NodeType::Display), nullptr);
    EXPECT_TRUE(copy->next.names(NodeType::Display, u"Welcome"));
    EXPECT_EQ(copy->next.bendPoints.size(), 1u);
    EXPECT_TRUE(copy->error.names(NodeType::Display, u"Welcome"));
    EXPECT_TRUE(root.entry().next.names(NodeType::Display, u"Welcome"));
    EXPECT_EQ(other->name(), u"Show");
    // The menu's first key names Menu Show without being set in this test; being of another type,
    // it is untouched by the Display's rename.
    EXPECT_TRUE(other->keys[0].link.names(NodeType::Menu, u"Show"));

    // One undo reverses the rename together with every link it rewrote, and redo applies them all
    // again.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(doc->findNode(root, u"Show", NodeType::Display), display);
    EXPECT_TRUE(copy->next.names(NodeType::Display, u"Show"));
    EXPECT_TRUE(root.entry().next.names(NodeType::Display, u"Show"));
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(doc->findNode(root, u"Welcome", NodeType::Display), display);
    EXPECT_TRUE(copy->error.names(NodeType::Display, u"Welcome"));
}

TEST_F(EditorFixture, RenameRulesAnswerTheirMessage) {
    add<CDisplayNode>(root, u"A");
    add<CDisplayNode>(root, u"B");
    add<CMenuNode>(root, u"C");
    add<CMenuNode>(root, u"Linked");
    add<CDisplayNode>(root, u"Target");
    auto* child = add<CFrameNode>(root, u"Child");
    exitTo(*child, NodeType::Menu, u"Linked");
    exitTo(*child, NodeType::Display, u"Target");
    add<CFrameNode>(root, u"Other");
    auto* sub = addSub(root, u"Check");
    addSub(root, u"Taken");

    // Each case pairs a node and a new name with the expected message. An empty MessageId means
    // the rename is accepted.
    struct Case {
        const char* what;
        const CNodeBase* node;
        std::u16string newName;
        MessageId message;
    };
    const CNodeBase* a = doc->findNode(root, u"A", NodeType::Display);
    // Names are checked for characters, length and clashes: 32 characters pass, 33 fail, and a
    // character above code 255 is refused.
    const Case cases[] = {
        {"taken by the same type", a, u"B", msg::kDuplicateName},
        {"full stop", a, u"x.y", msg::kInvalidName},
        {"only spaces", a, u"   ", msg::kInvalidName},
        {"empty", a, u"", msg::kInvalidName},
        {"above code 255", a, u"A\u4E00", msg::kInvalidName},
        {"over 32 characters", a, std::u16string(33, u'a'), msg::kInvalidName},
        {"32 characters", a, std::u16string(32, u'a'), {}},
        {"a frame links to Menu Linked", doc->findNode(root, u"B", NodeType::Display), u"Linked",
         msg::kFrameLinksSameName},
        {"target of a frame reference", doc->findNode(root, u"Target", NodeType::Display), u"T2",
         msg::kFrameReferenceRename},
        {"another frame's name", child, u"Other", msg::kDuplicateName},
        {"the root frame's name", child, u"Frame1", msg::kDuplicateName},
        {"another subroutine's name", sub, u"Taken", msg::kDuplicateName},
        {"a Menu beside a Display of that name",
         doc->findNode(root, u"B", NodeType::Display),
         u"C",
         {}},
    };
    for (const Case& c : cases) {
        // The name is taken before the call so a refused rename can be shown to leave it
        // unchanged.
        const std::u16string before = c.node->name();
        EditResult result = editor.renameNode(*c.node, c.newName);
        EXPECT_EQ(result.messageId, c.message) << c.what;
        // A refused rename must not apply and must point at the Name field.
        if (c.message != MessageId{}) {
            EXPECT_FALSE(result.applied) << c.what;
            EXPECT_EQ(result.field, EditField::Name) << c.what;
            EXPECT_EQ(c.node->name(), before) << c.what;
        } else {
            EXPECT_EQ(c.node->name(), c.newName) << c.what;
        }
    }
}

TEST_F(EditorFixture, KeepingTheOwnNameIsNoRenameEvenForALoadedNameTheRulesRefuse) {
    // Scripts may carry names the naming rules refuse; keeping one changes nothing.
    auto* loaded = add<CDisplayNode>(root, u"Bad,Name");
    auto* target = add<CDisplayNode>(root, u"Target");
    auto* child = add<CFrameNode>(root, u"Child");
    exitTo(*child, NodeType::Display, u"Target");
    auto* sub = addSub(root, u"Check");
    // Added straight to the document, the register keeps a name with a full stop, which the naming
    // rules would refuse.
    auto* odd = doc->addRegister(std::make_unique<CRegisterDecl>(u"Odd.Reg"));
    // System Date is a default register whose name is fixed; confirming it unchanged must still
    // pass.
    const CNodeBase* fixed = doc->findDeclaration(NodeType::Register, u"System Date");
    // The loop covers an ordinary node, the target of a frame exit, a frame, a subroutine, the
    // root frame, and a subroutine's Start and Return.
    for (const CNodeBase* node : std::initializer_list<const CNodeBase*>{
             loaded, target, child, sub, &root, &sub->entry(), &sub->returnNode()}) {
        const std::u16string name = node->name();
        // Renaming to the current name is accepted even where the rules would refuse that name as
        // a new one.
        EditResult result = editor.renameNode(*node, name);
        EXPECT_TRUE(result.ok()) << narrowLatin1(name) << ": " << result.messageId;
        EXPECT_EQ(node->name(), name);
    }
    EXPECT_FALSE(editor.canUndo()) << "keeping a name is no step";
    for (const CNodeBase* decl : {static_cast<const CNodeBase*>(odd), fixed}) {
        const std::u16string name = decl->name();
        // A clone carries the same name and data, so this edit only confirms the declaration as it
        // is.
        EditResult result = editor.editDeclaration(*decl, *decl->clone());
        EXPECT_TRUE(result.ok()) << narrowLatin1(name) << ": " << result.messageId;
        EXPECT_EQ(decl->name(), name);
    }
    // A new name is judged by the rules as ever.
    EXPECT_EQ(editor.renameNode(*loaded, u"Other,Name").messageId, msg::kInvalidName);
}

TEST_F(EditorFixture, RenamingAnInputNodeCarriesItsSelfReferences) {
    auto* input = add<CInputNode>(root, u"Scan");
    // Only the scanner channel is switched on, yet the loop below expects every channel link to
    // follow the rename, whether its channel is on or off.
    input->channel(InputChannel::Scanner).on = true;
    ASSERT_TRUE(editor.renameNode(*input, u"Read").ok());
    for (const auto& channel : input->channels)
        EXPECT_TRUE(channel.link.names(NodeType::Input, u"Read"));
    // The error link also names the node itself and follows the rename.
    EXPECT_TRUE(input->error.names(NodeType::Input, u"Read"));
}

TEST_F(EditorFixture, RenamingASubroutineUpdatesEntryReturnOwnerListAndCallers) {
    auto* orders = add<CFrameNode>(root, u"Orders");
    auto* sub = addSub(*orders, u"Check");
    auto* inner = add<CDisplayNode>(*sub, u"Last");
    // A node inside a subroutine reaches its end through a link to the Return, which is named
    // after the subroutine.
    inner->next.setTarget(NodeType::Return, u"Check");
    auto* call1 = add<CCallNode>(root, u"Call1");
    // Two Call nodes share the name Call1 in different frames, and both count as callers.
    auto* call2 = add<CCallNode>(*orders, u"Call1");
    call1->subroutine.setTarget(NodeType::Subroutine, u"Check");
    call2->subroutine.setTarget(NodeType::Subroutine, u"Check");
    EXPECT_EQ(doc->callersOf(u"Check").size(), 2u);

    // One rename updates the subroutine, its Start and Return, the owning frame's ownedSubroutines
    // list, each caller, each link to the Return, and the document's subroutine index.
    ASSERT_TRUE(editor.renameNode(*sub, u"Verify").ok());
    EXPECT_EQ(sub->name(), u"Verify");
    EXPECT_EQ(sub->entry().name(), u"Verify");
    EXPECT_EQ(sub->returnNode().name(), u"Verify");
    EXPECT_EQ(orders->ownedSubroutines, std::vector<std::u16string>{u"Verify"});
    EXPECT_TRUE(call1->subroutine.names(NodeType::Subroutine, u"Verify"));
    EXPECT_TRUE(call2->subroutine.names(NodeType::Subroutine, u"Verify"));
    EXPECT_TRUE(inner->next.names(NodeType::Return, u"Verify"));
    EXPECT_EQ(doc->findSubroutine(u"Verify"), sub);
    EXPECT_EQ(doc->findSubroutine(u"Check"), nullptr);

    // Renaming through the Start node renames the container.
    ASSERT_TRUE(editor.renameNode(sub->entry(), u"Again").ok());
    EXPECT_EQ(sub->name(), u"Again");
    // Two undos reverse both renames, so everything is back under Check, including the Return link
    // inside the subroutine.
    ASSERT_TRUE(editor.undo());
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(doc->findSubroutine(u"Check"), sub);
    EXPECT_EQ(sub->returnNode().name(), u"Check");
    EXPECT_TRUE(call2->subroutine.names(NodeType::Subroutine, u"Check"));
    EXPECT_TRUE(inner->next.names(NodeType::Return, u"Check"));
    EXPECT_EQ(orders->ownedSubroutines, std::vector<std::u16string>{u"Check"});
}

TEST_F(EditorFixture, RenamingAFrameRefilesItInParentAndIndex) {
    auto* orders = add<CFrameNode>(root, u"Orders");
    auto* display = add<CDisplayNode>(root, u"D");
    display->next.setTarget(NodeType::Frame, u"Orders");
    ASSERT_TRUE(editor.renameNode(*orders, u"Sales").ok());
    EXPECT_EQ(root.findChildFrame(u"Sales"), orders);
    EXPECT_EQ(root.findChildFrame(u"Orders"), nullptr);
    // The frame index is keyed by type and name joined with a newline, as in u"Frame\nSales".
    EXPECT_EQ(doc->frames().count(u"Frame\nSales"), 1u);
    // The child frame's Start node takes the new frame name too.
    EXPECT_EQ(orders->entry().name(), u"Sales");
    // A link to the frame follows the rename like a link to any node.
    EXPECT_TRUE(display->next.names(NodeType::Frame, u"Sales"));

    // The root frame renames in place.
    ASSERT_TRUE(editor.renameNode(root, u"App").ok());
    EXPECT_EQ(root.name(), u"App");
    EXPECT_EQ(root.entry().name(), u"App");
    // Undoing both renames restores the root's name and refiles Orders in its parent and in the
    // frame index.
    ASSERT_TRUE(editor.undo());
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(root.name(), u"Frame1");
    EXPECT_EQ(doc->frames().count(u"Frame\nOrders"), 1u);
    EXPECT_EQ(root.findChildFrame(u"Orders"), orders);
}

TEST_F(EditorFixture, DeleteEmptiesEveryLinkThatNamedTheNode) {
    auto* gone = add<CDisplayNode>(root, u"Gone");
    auto* copy = add<CCopyNode>(root, u"Copy1");
    copy->next.setTarget(NodeType::Display, u"Gone");
    copy->next.bendPoints = {{1, 2}};
    copy->error.setTarget(NodeType::Menu, u"Gone");  // another type: kept
    root.entry().next.setTarget(NodeType::Display, u"Gone");
    auto* child = add<CFrameNode>(root, u"Child");
    // The child frame's Exit targets the Display Gone as well.
    auto* exit = exitTo(*child, NodeType::Display, u"Gone");

    // Deleting a node empties each link that names its type and name, dropping the link's bend
    // points. This covers the root's Start and the child's Exit too.
    ASSERT_TRUE(editor.deleteNodes({gone}).ok());
    EXPECT_EQ(doc->findNode(root, u"Gone", NodeType::Display), nullptr);
    EXPECT_TRUE(copy->next.isEmpty());
    EXPECT_TRUE(copy->next.bendPoints.empty());
    EXPECT_FALSE(copy->error.isEmpty());
    EXPECT_TRUE(root.entry().next.isEmpty());
    EXPECT_TRUE(exit->target.isEmpty());

    // Undo restores the node and each emptied link, bend points included.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(doc->findNode(root, u"Gone", NodeType::Display), gone);
    EXPECT_TRUE(copy->next.names(NodeType::Display, u"Gone"));
    EXPECT_EQ(copy->next.bendPoints, (std::vector<PointD>{{1, 2}}));
    EXPECT_TRUE(root.entry().next.names(NodeType::Display, u"Gone"));
    EXPECT_TRUE(exit->target.names(NodeType::Display, u"Gone"));
}

TEST_F(EditorFixture, DeleteSkipsStartExitAndReturnAndASubroutineFigureOnlyLeavesItsFrame) {
    auto* child = add<CFrameNode>(root, u"Child");
    auto* exit = exitTo(*child, NodeType::Display, u"X");
    auto* sub = addSub(root, u"S");
    // Start, Exit and Return are passed in but kept, and the call still succeeds. The subroutine
    // figure only takes the subroutine out of its frame's ownedSubroutines list; the subroutine
    // itself survives.
    ASSERT_TRUE(editor.deleteNodes({&root.entry(), exit, &sub->returnNode(), sub}).ok());
    EXPECT_EQ(child->findInNodes(NodeType::Exit, u"X"), exit);
    EXPECT_EQ(doc->findSubroutine(u"S"), sub);
    EXPECT_TRUE(root.ownedSubroutines.empty());
    ASSERT_TRUE(editor.undo());
    // Undo puts the subroutine back into its frame's list.
    EXPECT_EQ(root.ownedSubroutines, std::vector<std::u16string>{u"S"});
}

TEST_F(EditorFixture, DeletingASubroutineEmptiesItsCallersAndUndoRestoresThem) {
    auto* sub = addSub(root, u"Check");
    add<CDisplayNode>(*sub, u"Inside");
    auto* a = add<CCallNode>(root, u"A");
    auto* b = add<CCallNode>(root, u"B");
    a->subroutine.setTarget(NodeType::Subroutine, u"Check");
    b->subroutine.setTarget(NodeType::Subroutine, u"Check");

    // The warning lists the subroutine whose nodes go with it, then each calling Call node by its
    // frame-qualified name.
    EXPECT_EQ(editor.deletionWarning({sub}),
              u"The following subroutine contains nodes that will also be deleted:\n"
              u"\"Check\"\n\n"
              u"Subroutine \"Check\"\nis refered to by the following Call Nodes:\n"
              u"\"Frame1.A\"\n\"Frame1.B\"\n");
    // deleteContainer removes the subroutine from the index and from its owner's list, and empties
    // each caller's link.
    ASSERT_TRUE(editor.deleteContainer(*sub).ok());
    EXPECT_EQ(doc->findSubroutine(u"Check"), nullptr);
    EXPECT_TRUE(root.ownedSubroutines.empty());
    EXPECT_TRUE(a->subroutine.isEmpty());
    EXPECT_TRUE(b->subroutine.isEmpty());
    // A second delete of the same object finds nothing held and answers kNodeNotFound.
    EXPECT_EQ(editor.deleteContainer(*sub).messageId, msg::kNodeNotFound);

    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(doc->findSubroutine(u"Check"), sub);
    EXPECT_EQ(root.ownedSubroutines, std::vector<std::u16string>{u"Check"});
    EXPECT_TRUE(a->subroutine.names(NodeType::Subroutine, u"Check"));
    // After undo the callers are counted again, not only their links restored.
    EXPECT_EQ(doc->callersOf(u"Check").size(), 2u);
}

TEST_F(EditorFixture, DeletingAFrameCascadesAndUndoRestoresEverything) {
    // The root is renamed directly, without the editor, so the qualified names in the warning
    // start with App.
    root.setName(u"App");
    root.syncEmbeddedNames();
    auto* orders = add<CFrameNode>(root, u"Orders");
    auto* scan = add<CFrameNode>(*orders, u"Scan");
    auto* check = addSub(*scan, u"Check");
    add<CDisplayNode>(*check, u"Show");
    auto* keep = addSub(root, u"Keep");

    // A call inside the doomed tree to a surviving subroutine, and a call
    // outside it to a doomed one.
    auto* inner = add<CCallNode>(*scan, u"Inner");
    inner->subroutine.setTarget(NodeType::Subroutine, u"Keep");
    auto* outer = add<CCallNode>(root, u"Outer");
    outer->subroutine.setTarget(NodeType::Subroutine, u"Check");
    // A Copy node inside the doomed frame uses Default File. That use must leave the registry with
    // the frame and come back with undo.
    auto copy = std::make_unique<CCopyNode>();
    copy->source.kind = SourceKind::File;
    copy->source.file.fileName = u"Default File";
    doc->addNode(*scan, std::move(copy), true);
    auto* display = add<CDisplayNode>(root, u"D");
    // A two-point link to the frame checks that deletion empties it and that undo restores its
    // bend points.
    display->next.setTarget(NodeType::Frame, u"Orders");
    display->next.bendPoints = {{5, 6}, {7, 8}};
    ASSERT_EQ(doc->callersOf(u"Keep").size(), 1u);

    // The warning walks the doomed tree: the nodes in Scan, the subroutine Check that Scan owns,
    // Check's own nodes, and Check's caller outside the tree.
    EXPECT_EQ(editor.deletionWarning({orders}),
              u"The following frame contains nodes that will also be deleted:\n"
              u"\"App.Orders.Scan\"\n\n"
              u"The following frame contains subroutines that will also be deleted:\n"
              u"\"App.Orders.Scan\"\n\n"
              u"Subroutine \"Check\"\n\n"
              u"The following subroutine contains nodes that will also be deleted:\n"
              u"\"Check\"\n\n"
              u"Subroutine \"Check\"\nis refered to by the following Call Nodes:\n"
              u"\"App.Outer\"\n");

    // Deleting Orders also removes Scan, the subroutine Scan owns, and the uses of every removed
    // node. Keep survives but loses its caller inside Scan.
    ASSERT_TRUE(editor.deleteNodes({orders}).ok());
    EXPECT_EQ(root.findChildFrame(u"Orders"), nullptr);
    // Orders and Scan were the only child frames, so the frame index is left empty.
    EXPECT_TRUE(doc->frames().empty());
    EXPECT_EQ(doc->findSubroutine(u"Check"), nullptr);
    EXPECT_EQ(doc->findSubroutine(u"Keep"), keep);
    EXPECT_TRUE(doc->callersOf(u"Keep").empty());
    EXPECT_TRUE(outer->subroutine.isEmpty());
    EXPECT_TRUE(display->next.isEmpty());
    EXPECT_FALSE(doc->references().isUsed(NodeType::File, u"Default File"));
    // Deleting the root frame is refused with kNodeNotAllowedHere.
    EXPECT_EQ(editor.deleteContainer(root).messageId, msg::kNodeNotAllowedHere);

    // One undo brings back the whole tree: both frame index entries, subroutine ownership, the
    // outside caller, the frame link with its bend points, and the registry's uses.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(root.findChildFrame(u"Orders"), orders);
    EXPECT_EQ(orders->findChildFrame(u"Scan"), scan);
    EXPECT_EQ(doc->frames().size(), 2u);
    EXPECT_EQ(doc->findSubroutine(u"Check"), check);
    EXPECT_EQ(scan->ownedSubroutines, std::vector<std::u16string>{u"Check"});
    EXPECT_TRUE(outer->subroutine.names(NodeType::Subroutine, u"Check"));
    EXPECT_TRUE(display->next.names(NodeType::Frame, u"Orders"));
    EXPECT_EQ(display->next.bendPoints, (std::vector<PointD>{{5, 6}, {7, 8}}));
    EXPECT_TRUE(doc->references().isUsed(NodeType::File, u"Default File"));
    EXPECT_EQ(doc->callersOf(u"Keep").size(), 1u);
}

TEST_F(EditorFixture, DeclarationRenamesFollowUsesAndTemplates) {
    doc->addField(std::make_unique<CFieldDecl>(u"Qty", 4));
    doc->addFile(std::make_unique<CFileDecl>(u"Orders"));
    doc->addRegister(std::make_unique<CRegisterDecl>(u"Work"));
    auto tmpl = std::make_unique<CTemplateDecl>(u"Line");
    // The template lists Qty and the default field Separator, so a field rename has to reach the
    // template's list.
    tmpl->fields = {u"Qty", u"Separator"};
    doc->addTemplate(std::move(tmpl));

    auto copy = std::make_unique<CCopyNode>();
    copy->source.kind = SourceKind::File;
    copy->source.file.fileName = u"Orders";
    copy->destination.kind = DestinationKind::Register;
    // A field reference through template Line in register Work, so register, template and field
    // each become a use.
    copy->destination.reg = {u"Work", true, u"Line", u"Qty"};
    auto* added = static_cast<CCopyNode*>(doc->addNode(root, std::move(copy), true));
    ASSERT_NE(added, nullptr);

    const auto& refs = doc->references();
    // The registry reports the added node as the one user of the file at once.
    EXPECT_EQ(refs.usersOf(NodeType::File, u"Orders"), std::vector<const CNodeBase*>{added});
    EXPECT_TRUE(refs.isUsed(NodeType::Template, u"Line"));
    // Default Register is named by no node, so it has no users.
    EXPECT_FALSE(refs.isUsed(NodeType::Register, u"Default Register"));

    // A declaration is renamed by handing editDeclaration a clone that carries the new name.
    auto rename = [&](NodeType type, std::u16string_view from, std::u16string_view to) {
        const CNodeBase* decl = doc->findDeclaration(type, from);
        auto contents = decl->clone();
        contents->setName(to);
        return editor.editDeclaration(*decl, *contents);
    };
    // The file rename rewrites the node's file name, refiles the declaration under the new name,
    // and moves the use in the registry.
    ASSERT_TRUE(rename(NodeType::File, u"Orders", u"Sales").ok());
    EXPECT_EQ(added->source.file.fileName, u"Sales");
    EXPECT_EQ(doc->files().count(u"Sales"), 1u);
    EXPECT_EQ(doc->files().count(u"Orders"), 0u);
    EXPECT_FALSE(refs.isUsed(NodeType::File, u"Orders"));
    EXPECT_TRUE(refs.isUsed(NodeType::File, u"Sales"));

    ASSERT_TRUE(rename(NodeType::Field, u"Qty", u"Count").ok());
    EXPECT_EQ(added->destination.reg.fieldName, u"Count");
    // positionOf counts from one: Count took Qty's place at index 0 and is found at position 1.
    EXPECT_EQ(doc->templates().at(u"Line")->positionOf(u"Count"), 1u);

    // Two undos reverse both renames, and the registry's uses and declarations with them.
    ASSERT_TRUE(editor.undo());
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(added->source.file.fileName, u"Orders");
    EXPECT_EQ(added->destination.reg.fieldName, u"Qty");
    EXPECT_EQ(doc->templates().at(u"Line")->fields[0], u"Qty");
    EXPECT_TRUE(refs.isUsed(NodeType::File, u"Orders"));
    EXPECT_TRUE(refs.hasDeclaration(NodeType::File, u"Orders"));
    EXPECT_FALSE(refs.hasDeclaration(NodeType::File, u"Sales"));

    // Deleting the node removes its uses, so Orders has no user any more.
    ASSERT_TRUE(editor.deleteNodes({added}).ok());
    EXPECT_FALSE(refs.isUsed(NodeType::File, u"Orders"));
}

TEST_F(EditorFixture, DeclarationDialogRulesAnswerTheirMessage) {
    doc->addFile(std::make_unique<CFileDecl>(u"Orders"));
    struct Case {
        const char* what;
        NodeType type;
        std::u16string name;
        std::u16string newName;
        MessageId message;
    };
    // Default declarations keep their names. A new name is checked for clashes within its kind and
    // for its characters, and 22 characters pass.
    const Case cases[] = {
        {"default register", NodeType::Register, u"System Date", u"Date",
         msg::kDefaultDeclarationFixed},
        {"default file", NodeType::File, u"Default File", u"F", msg::kDefaultDeclarationFixed},
        {"default template", NodeType::Template, u"System Time Template", u"T",
         msg::kDefaultDeclarationFixed},
        {"field taken", NodeType::Field, u"Year", u"Month", msg::kDuplicateName},
        {"slash", NodeType::Field, u"Year", u"a/b", msg::kInvalidName},
        {"22 characters", NodeType::Field, u"Year", std::u16string(22, u'y'), {}},
        {"a default field carries no mark", NodeType::Field, u"Separator", u"Sep", {}},
        {"file name of another kind", NodeType::File, u"Orders", u"Month", {}},
    };
    for (const Case& c : cases) {
        const CNodeBase* decl = doc->findDeclaration(c.type, c.name);
        ASSERT_NE(decl, nullptr) << c.what;
        auto contents = decl->clone();
        contents->setName(c.newName);
        EditResult result = editor.editDeclaration(*decl, *contents);
        EXPECT_EQ(result.messageId, c.message) << c.what;
        // A refused edit keeps the old name, and an accepted one takes the new name.
        EXPECT_EQ(decl->name(), c.message != MessageId{} ? c.name : c.newName) << c.what;
    }
    // The default Separator field, renamed to Sep, shows at position 2 in the default date
    // template.
    EXPECT_EQ(doc->templates().at(u"System Date Template")->positionOf(u"Sep"), 2u);

    // The default register keeps its name but may be confirmed unchanged.
    const CNodeBase* date = doc->findDeclaration(NodeType::Register, u"System Date");
    EXPECT_TRUE(editor.editDeclaration(*date, *date->clone()).ok());
    EXPECT_EQ(editor.deleteDeclaration(*date).messageId, msg::kDefaultDeclarationFixed);
    // Its data is as fixed as its name; its description is the user's.
    auto resized = date->clone();
    // Changing the size of System Date is refused just like a rename.
    static_cast<CRegisterDecl&>(*resized).size = 64;
    EXPECT_EQ(editor.editDeclaration(*date, *resized).messageId, msg::kDefaultDeclarationFixed);
    auto described = date->clone();
    described->setDescription(u"today");
    EXPECT_TRUE(editor.editDeclaration(*date, *described).ok());
    EXPECT_EQ(date->description(), u"today");
    // Editing the description leaves the default mark in place.
    EXPECT_TRUE(date->isMarkedDefault());
    const CNodeBase* timeTemplate =
        doc->findDeclaration(NodeType::Template, u"System Time Template");
    auto reordered = timeTemplate->clone();
    // Reversing the default template's field order is refused as well.
    std::reverse(static_cast<CTemplateDecl&>(*reordered).fields.begin(),
                 static_cast<CTemplateDecl&>(*reordered).fields.end());
    EXPECT_EQ(editor.editDeclaration(*timeTemplate, *reordered).messageId,
              msg::kDefaultDeclarationFixed);
    // A copy made from a default declaration is the user's own.
    auto copy = timeTemplate->clone();
    copy->setName(u"My Time");
    const CNodeBase* added = nullptr;
    // addDeclaration reports the stored object through the out pointer, and that object carries no
    // default mark.
    ASSERT_TRUE(editor.addDeclaration(std::move(copy), &added).ok());
    EXPECT_FALSE(added->isMarkedDefault());

    auto field = std::make_unique<CFieldDecl>(u"Csv");
    field->kind = FieldKind::Variable;
    // The delimiter is a character above code 255, so the field is refused and the refusal points
    // at the Delimiter field.
    field->delimiter = u'\u4E00';
    EditResult chinese = editor.addDeclaration(std::move(field));
    EXPECT_EQ(chinese.messageId, msg::kNonWestern);
    EXPECT_EQ(chinese.field, EditField::Delimiter);
    // The file Orders is called Month now; a second file of that name is refused.
    EXPECT_EQ(editor.addDeclaration(std::make_unique<CFileDecl>(u"Month")).messageId,
              msg::kDuplicateName);
    // A declaration name longer than 22 characters cannot even be stored.
    EXPECT_FALSE(CFileDecl(u"F").setName(std::u16string(23, u'y')));
    auto tmpl = std::make_unique<CTemplateDecl>(u"T");
    tmpl->fields = {u"Day", u"Nothing"};
    // Nothing is no declared field, so a template listing it is refused with
    // kTemplateFieldMissing.
    EXPECT_EQ(editor.addDeclaration(std::move(tmpl)).messageId, msg::kTemplateFieldMissing);
}

TEST_F(EditorFixture, DeletingAFieldTakesItOutOfTemplatesAndUndoPutsItBack) {
    // Day is a field of the default date template, so deleting it also takes it out of that
    // template's list.
    const CNodeBase* day = doc->findDeclaration(NodeType::Field, u"Day");
    ASSERT_TRUE(editor.deleteDeclaration(*day).ok());
    // With Day gone, the list reads Month, Separator, Separator, Year.
    EXPECT_EQ(doc->templates().at(u"System Date Template")->fields,
              (std::vector<std::u16string>{u"Month", u"Separator", u"Separator", u"Year"}));
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(doc->findDeclaration(NodeType::Field, u"Day"), day);
    // Undo restores the same object and puts Day back at position 3, between the two separators.
    EXPECT_EQ(doc->templates().at(u"System Date Template")->positionOf(u"Day"), 3u);
}

// Records every notice it hears, in order, so the tests can inspect each one.
class RecordingObserver : public EditObserver {
  public:
    void applicationChanged(const ChangeNotice& notice) override { notices.push_back(notice); }
    std::vector<ChangeNotice> notices;
};

TEST_F(EditorFixture, ObserversHearWhichContainerAndNodeChanged) {
    auto* orders = add<CFrameNode>(root, u"Orders");
    auto* display = add<CDisplayNode>(*orders, u"D");
    RecordingObserver observer;
    editor.addObserver(&observer);

    // A move notice names the node and its container, and leaves the container tree flag unset.
    ASSERT_TRUE(editor.moveNode(*display, {120, 80}).ok());
    ASSERT_EQ(observer.notices.size(), 1u);
    EXPECT_EQ(observer.notices[0].nodes, std::vector<const CNodeBase*>{display});
    EXPECT_EQ(observer.notices[0].containers, std::vector<const CContainerNode*>{orders});
    EXPECT_FALSE(observer.notices[0].containerTree);

    // Deleting a frame reports it among the removed containers and sets the container tree flag.
    ASSERT_TRUE(editor.deleteContainer(*orders).ok());
    ASSERT_EQ(observer.notices.size(), 2u);
    EXPECT_EQ(observer.notices[1].removedContainers, std::vector<const CContainerNode*>{orders});
    EXPECT_TRUE(observer.notices[1].containerTree);

    // The undo is a notice of its own, with no removed containers.
    ASSERT_TRUE(editor.undo());
    ASSERT_EQ(observer.notices.size(), 3u);
    EXPECT_TRUE(observer.notices[2].removedContainers.empty());

    // A refused change tells nobody; a change to the same value neither.
    EXPECT_FALSE(editor.renameNode(*display, u"a.b").ok());
    // Moving to the current position succeeds but adds no notice.
    EXPECT_TRUE(editor.moveNode(*display, {120, 80}).ok());
    EXPECT_EQ(observer.notices.size(), 3u);
    editor.removeObserver(&observer);
}

TEST_F(EditorFixture, MovingNodesIsOneStepAndOneNoticeThatNamesNodesNotStructure) {
    auto* a = add<CDisplayNode>(root, u"A");
    auto* b = add<CDisplayNode>(root, u"B");
    a->next.setTarget(NodeType::Display, u"B");
    a->next.bendPoints = {{50, 50}};
    const PointD aWas = a->position, bWas = b->position;
    RecordingObserver observer;
    editor.addObserver(&observer);

    // Everything where it was: no step, no notice.
    ASSERT_TRUE(editor.moveNodes({{a, aWas}, {b, bWas}}, {{a, 0, {{50, 50}}}}).ok());
    EXPECT_FALSE(editor.canUndo());
    EXPECT_TRUE(observer.notices.empty());

    // Two moves and a bend point change make one undo step and one notice naming both nodes, with
    // nothing restructured.
    ASSERT_TRUE(editor.moveNodes({{a, {200, 100}}, {b, {400, 100}}}, {{a, 0, {{60, 70}}}}).ok());
    EXPECT_EQ(editor.undoCount(), 1u);
    ASSERT_EQ(observer.notices.size(), 1u);
    EXPECT_EQ(observer.notices[0].nodes, (std::vector<const CNodeBase*>{a, b}));
    EXPECT_TRUE(observer.notices[0].restructured.empty());
    EXPECT_EQ(a->next.bendPoints, (std::vector<PointD>{{60, 70}}));

    // Undo restores both positions and the old bend point, and its notice also shows nothing
    // restructured.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(a->position, aWas);
    EXPECT_EQ(b->position, bWas);
    EXPECT_EQ(a->next.bendPoints, (std::vector<PointD>{{50, 50}}));
    EXPECT_TRUE(observer.notices.back().restructured.empty());

    // Adding and removing nodes restructures their container.
    ASSERT_TRUE(editor.deleteNodes({b}).ok());
    EXPECT_EQ(observer.notices.back().restructured, std::vector<const CContainerNode*>{&root});
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(observer.notices.back().restructured, std::vector<const CContainerNode*>{&root});
    editor.removeObserver(&observer);
}

TEST_F(EditorFixture, ConfirmingADialogWithNothingChangedMakesNoStep) {
    // Nodes in every state a dialog shows: links set, keys and channels off
    // and on, texts in use, loaded names and values the dialog would refuse.
    auto* menu = add<CMenuNode>(root, u"Choose");
    auto* display = add<CDisplayNode>(root, u"Bad,Name");
    auto* input = add<CInputNode>(root, u"Scan");
    auto* copy = add<CCopyNode>(root, u"Copy1");
    // Key 2 is enabled with a link, so the menu shows an enabled key; the disabled case follows
    // with key 5 below.
    menu->keys[2].link.setTarget(NodeType::Display, u"Bad,Name");
    menu->keys[2].enabled = true;
    menu->text.rows[0] = u"Pick one";
    display->text.rows[1] = u"Hello";
    display->setDescription(u"Shows\r\nhello");
    input->channel(InputChannel::Scanner).on = true;
    input->channel(InputChannel::Scanner).link.setTarget(NodeType::Copy, u"Copy1");
    input->echoToDisplay = true;
    input->echoRow = 300;  // off any screen: loaded so
    copy->next.setTarget(NodeType::Menu, u"Choose");
    copy->next.bendPoints = {{5, 5}};
    auto* sub = addSub(root, u"Sub");
    auto* field = doc->addField(std::make_unique<CFieldDecl>(u"Code", 4));
    const CNodeBase* dateTemplate =
        doc->findDeclaration(NodeType::Template, u"System Date Template");

    struct Case {
        const char* what;
        std::function<EditResult()> confirm;
    };
    // Each case confirms a dialog with the current contents through the same call a real change
    // would use.
    const Case cases[] = {
        {"menu", [&] { return editor.setNodeContents(*menu, *menu->clone()); }},
        {"display", [&] { return editor.setNodeContents(*display, *display->clone()); }},
        {"input", [&] { return editor.setNodeContents(*input, *input->clone()); }},
        {"copy", [&] { return editor.setNodeContents(*copy, *copy->clone()); }},
        {"start", [&] { return editor.setNodeContents(root.entry(), *root.entry().clone()); }},
        {"return",
         [&] { return editor.setNodeContents(sub->returnNode(), *sub->returnNode().clone()); }},
        {"subroutine", [&] { return editor.setNameAndDescription(*sub, u"Sub", u""); }},
        {"field", [&] { return editor.editDeclaration(*field, *field->clone()); }},
        {"default template",
         [&] { return editor.editDeclaration(*dateTemplate, *dateTemplate->clone()); }},
        {"settings", [&] { return editor.setSettings(doc->settings); }},
        {"display row", [&] { return editor.setDisplayRow(*display, 1, u"Hello"); }},
        {"description", [&] { return editor.setDescription(*display, display->description()); }},
    };
    RecordingObserver observer;
    editor.addObserver(&observer);
    for (const Case& c : cases) {
        // ok() without changed tells an accepted confirmation that needed no change from a refused
        // edit.
        const EditResult result = c.confirm();
        EXPECT_TRUE(result.ok()) << c.what << ": " << result.messageId;
        EXPECT_FALSE(result.changed) << c.what;
    }
    // After all the cases nothing can be undone, the application is unmodified, and no observer
    // heard anything.
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.isModified());
    EXPECT_TRUE(observer.notices.empty());

    // One property changed is a change, a disabled key's link not: it stays
    // on its menu.
    auto edited = menu->clone();
    static_cast<CMenuNode&>(*edited).keys[5].link.setTarget(NodeType::Display, u"Bad,Name");
    EditResult result = editor.setNodeContents(*menu, *edited);
    EXPECT_FALSE(result.changed);
    // Enabling the key makes the same link a change, recorded as one undo step.
    static_cast<CMenuNode&>(*edited).keys[5].enabled = true;
    result = editor.setNodeContents(*menu, *edited);
    EXPECT_TRUE(result.ok() && result.changed);
    // The key keeps its link, and the link stays on its menu.
    EXPECT_TRUE(menu->keys[5].link.names(NodeType::Display, u"Bad,Name"));
    EXPECT_EQ(editor.undoCount(), 1u);
    editor.removeObserver(&observer);
}

TEST_F(EditorFixture, UndoAndRedoWalkTheHistoryAndANewChangeDropsTheRedo) {
    auto* display = add<CDisplayNode>(root, u"D");
    EXPECT_FALSE(editor.canUndo());
    ASSERT_TRUE(editor.moveNode(*display, {1, 1}).ok());
    ASSERT_TRUE(editor.moveNode(*display, {2, 2}).ok());
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(display->position, (PointD{1, 1}));
    ASSERT_TRUE(editor.undo());
    // The fixture's Display starts at the origin, so undoing both moves returns it there.
    EXPECT_EQ(display->position, (PointD{0, 0}));
    // An undo past the first step answers false.
    EXPECT_FALSE(editor.undo());
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(display->position, (PointD{1, 1}));
    ASSERT_TRUE(editor.moveNode(*display, {3, 3}).ok());
    EXPECT_FALSE(editor.canRedo());
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(display->position, (PointD{1, 1}));
}

TEST_F(EditorFixture, UndoBackToTheSavePointLeavesTheApplicationUnmodified) {
    auto* display = add<CDisplayNode>(root, u"D");
    EXPECT_FALSE(editor.isModified());
    ASSERT_TRUE(editor.moveNode(*display, {1, 1}).ok());
    EXPECT_TRUE(editor.isModified());
    ASSERT_TRUE(editor.undo());
    // Undo back to the start of the history returns to the unmodified state.
    EXPECT_FALSE(editor.isModified());
    ASSERT_TRUE(editor.redo());
    EXPECT_TRUE(editor.isModified());

    // Saved after the move: undo leaves the saved state, redo comes back to it.
    editor.markSaved();
    EXPECT_FALSE(editor.isModified());
    ASSERT_TRUE(editor.moveNode(*display, {2, 2}).ok());
    EXPECT_TRUE(editor.isModified());
    ASSERT_TRUE(editor.undo());
    // One undo from the move after the save returns to the saved state.
    EXPECT_FALSE(editor.isModified());
    ASSERT_TRUE(editor.undo());
    // A second undo leaves the saved state, so the application counts as modified again.
    EXPECT_TRUE(editor.isModified());
    ASSERT_TRUE(editor.redo());
    EXPECT_FALSE(editor.isModified());

    // Undone past the save point, a new change drops the saved state from the
    // history: no undo or redo comes back to it.
    ASSERT_TRUE(editor.undo());
    ASSERT_TRUE(editor.moveNode(*display, {1, 1}).ok());
    EXPECT_EQ(display->position, (PointD{1, 1}));  // the saved position, by another way
    EXPECT_TRUE(editor.isModified());
    ASSERT_TRUE(editor.undo());
    // The save point lay in the dropped redo, so even the start of the history counts as modified.
    EXPECT_TRUE(editor.isModified());
    EXPECT_FALSE(editor.canUndo());
    // Redo returns to {1, 1}, still modified, since that state was reached by a new step.
    ASSERT_TRUE(editor.redo());
    EXPECT_TRUE(editor.isModified());

    // A change still in an open group counts; a save closes the group.
    editor.markSaved();
    editor.beginGroup();
    ASSERT_TRUE(editor.moveNode(*display, {3, 3}).ok());
    EXPECT_TRUE(editor.isModified());
    // Saving while a group is open closes the group and makes its state the saved one.
    editor.markSaved();
    EXPECT_FALSE(editor.inGroup());
    EXPECT_FALSE(editor.isModified());
    // Undoing the closed group leaves the saved state.
    ASSERT_TRUE(editor.undo());
    EXPECT_TRUE(editor.isModified());

    // A loaded application starts unmodified.
    editor.clearHistory();
    // Clearing the history makes the current state the unmodified one.
    EXPECT_FALSE(editor.isModified());
}

TEST_F(EditorFixture, AGroupIsOneStepAndOneNoticeWhateverItHolds) {
    auto* a = add<CDisplayNode>(root, u"A");
    auto* b = add<CDisplayNode>(root, u"B");
    RecordingObserver observer;
    editor.addObserver(&observer);
    struct Case {
        const char* what;
        bool structural;  // the group also adds a node
    } cases[] = {{"moves and links only", false}, {"with a new node", true}};
    for (const Case& c : cases) {
        const std::size_t stepsBefore = editor.undoCount();
        const std::size_t noticesBefore = observer.notices.size();
        const PointD aBefore = a->position, bBefore = b->position;
        // NodeLink compares whole, bend points included, so undo must restore the link exactly.
        const NodeLink linkBefore = a->next;
        {
            EditGroup outer(editor);
            for (int i = 1; i <= 3; ++i) {  // a drag: the same nodes, again and again
                editor.moveNode(*a, {aBefore.x + i, aBefore.y});
                editor.moveNode(*b, {bBefore.x, bBefore.y + i});
                NodeLink link;
                link.setTarget(NodeType::Display, u"B");
                link.bendPoints = {{10.0 * i, 5}};
                // Link 0 is a's next link; after the last of three drags its bend point sits at x
                // = 30.
                editor.setLink(*a, 0, link);
            }
            EditGroup inner(editor);  // nested groups end in the outer one
            if (c.structural) editor.addNode(root, std::make_unique<CCopyNode>(u"Made"));
        }
        // However many edits it holds, the outer group ends as one step and one notice. In both
        // cases the notice names two nodes.
        EXPECT_EQ(editor.undoCount(), stepsBefore + 1) << c.what;
        ASSERT_EQ(observer.notices.size(), noticesBefore + 1) << c.what;
        EXPECT_EQ(observer.notices.back().nodes.size(), 2u) << c.what;
        EXPECT_EQ(a->next.bendPoints, (std::vector<PointD>{{30, 5}})) << c.what;

        // Undo reverses the whole group, including an added node. Redo reapplies only the final
        // positions and link of the drag.
        ASSERT_TRUE(editor.undo());
        EXPECT_EQ(a->position, aBefore) << c.what;
        EXPECT_EQ(b->position, bBefore) << c.what;
        EXPECT_EQ(a->next, linkBefore) << c.what;
        EXPECT_EQ(root.findInNodes(NodeType::Copy, u"Made"), nullptr) << c.what;
        ASSERT_TRUE(editor.redo());
        EXPECT_EQ(a->position, (PointD{aBefore.x + 3, aBefore.y})) << c.what;
        EXPECT_EQ(b->position, (PointD{bBefore.x, bBefore.y + 3})) << c.what;
        EXPECT_EQ(a->next.bendPoints, (std::vector<PointD>{{30, 5}})) << c.what;
        EXPECT_EQ(root.findInNodes(NodeType::Copy, u"Made") != nullptr, c.structural) << c.what;
    }
    // An empty group makes no step; undo closes a group left open.
    { EditGroup nothing(editor); }
    const std::size_t steps = editor.undoCount();
    // A group left open still holds the move when undo is called.
    editor.beginGroup();
    editor.moveNode(*a, {500, 500});
    // Undo closes the open group first and then undoes it, so the step count and the position go
    // back.
    EXPECT_TRUE(editor.undo());
    EXPECT_FALSE(editor.inGroup());
    EXPECT_EQ(editor.undoCount(), steps);
    EXPECT_NE(a->position, (PointD{500, 500}));
    editor.removeObserver(&observer);
}

TEST_F(EditorFixture, SettlingADrawnLinkIsNoStepAndKeepsTheRedo) {
    auto* show = add<CDisplayNode>(root, u"Show");
    auto* input = add<CInputNode>(root, u"In");
    show->next.setTarget(NodeType::Display, u"Show");
    input->channel(InputChannel::Scanner).on = true;  // points back at the node: off
    input->channel(InputChannel::DataKeys).link.setTarget(NodeType::Display, u"Show");
    ASSERT_TRUE(editor.moveNode(*show, {5, 5}).ok());
    // The move and its undo leave a redo step, which settling must keep.
    ASSERT_TRUE(editor.undo());
    RecordingObserver observer;
    editor.addObserver(&observer);

    const std::vector<PointD> loop{{1, 2}, {3, 4}};
    // Settling gives the self-loop its bend points without making an undo step.
    editor.settleDrawnLink(*show, 0, loop);
    EXPECT_EQ(show->next.bendPoints, loop);
    editor.settleDrawnLink(*show, 0, {{9, 9}});  // a loop that has its points stays
    EXPECT_EQ(show->next.bendPoints, loop);
    // Settling the first two channel links switches the scanner off, since it points back at the
    // input, and the data keys on, since they name Show.
    editor.settleDrawnLink(*input, 0, {});
    editor.settleDrawnLink(*input, 1, {});
    EXPECT_FALSE(input->channel(InputChannel::Scanner).on);
    EXPECT_TRUE(input->channel(InputChannel::DataKeys).on);
    // No notice is sent and the redo stays, since settling records no change.
    EXPECT_TRUE(observer.notices.empty());
    EXPECT_TRUE(editor.canRedo());
    editor.removeObserver(&observer);
}

TEST_F(EditorFixture, SetLinkKeepsChannelAndKeyFlagsInLineWithTheTarget) {
    auto* input = add<CInputNode>(root, u"In");
    auto* menu = add<CMenuNode>(root, u"M");
    add<CDisplayNode>(root, u"D");
    NodeLink away;
    away.setTarget(NodeType::Display, u"D");
    NodeLink backToInput;
    backToInput.setTarget(NodeType::Input, u"In");
    backToInput.bendPoints = {{1, 1}};
    // Giving channel 2 a target elsewhere switches it on; pointing it back at the input switches
    // it off.
    ASSERT_TRUE(editor.setLink(*input, 2, away).ok());
    EXPECT_TRUE(input->channels[2].on);
    ASSERT_TRUE(editor.setLink(*input, 2, backToInput).ok());
    EXPECT_FALSE(input->channels[2].on);
    // Setting key 7's link enables the key, and undoing it disables the key again.
    ASSERT_TRUE(editor.setLink(*menu, 7, away).ok());
    EXPECT_TRUE(menu->keys[7].enabled);
    ASSERT_TRUE(editor.undo());
    EXPECT_FALSE(menu->keys[7].enabled);
}

// An Exit names a node of the parent frame: the node of the same name and
// type in the Exit's own frame is another one, so renaming or deleting it
// leaves the Exit and its record alone.
TEST_F(EditorFixture, AnExitKeepsItsTargetWhenANodeOfItsOwnFrameGoesByTheSameName) {
    add<CDisplayNode>(root, u"Done");
    auto* child = add<CFrameNode>(root, u"Child");
    CExitNode* exit = exitTo(*child, NodeType::Display, u"Done");
    auto* twin = add<CDisplayNode>(*child, u"Done");
    auto* other = add<CDisplayNode>(*child, u"Other");

    // Renaming the child frame's own Done leaves the Exit naming the parent's Done.
    ASSERT_TRUE(editor.renameNode(*twin, u"Renamed").ok());
    EXPECT_TRUE(exit->target.names(NodeType::Display, u"Done"));
    ASSERT_TRUE(editor.renameNode(*twin, u"Done").ok());
    // Deleting the twin also leaves the Exit and its single exit record alone.
    ASSERT_TRUE(editor.deleteNodes({twin}).ok());
    EXPECT_TRUE(exit->target.names(NodeType::Display, u"Done"));
    ASSERT_EQ(child->exitRecords.size(), 1u);
    EXPECT_TRUE(child->exitRecords.begin()->second.link.names(NodeType::Display, u"Done"));
    (void)other;
}

// An Exit and its frame's exit record are one link in the script: setting,
// clearing or renaming either side keeps the other in step.
TEST_F(EditorFixture, AnExitAndItsRecordChangeTogether) {
    add<CDisplayNode>(root, u"Done");
    add<CMenuNode>(root, u"Ask");
    auto* child = add<CFrameNode>(root, u"Child");
    CExitNode* exit = exitTo(*child, NodeType::Display, u"Done");
    auto recordOf = [&](std::u16string_view name) -> const ExitRecord* {
        for (const auto& [key, record] : child->exitRecords)
            if (record.exitName == name) return &record;
        return nullptr;
    };

    NodeLink ask;
    ask.setTarget(NodeType::Menu, u"Ask");
    ask.bendPoints = {{30, 40}};
    // Setting the Exit's link stores the target on the Exit and the full link, bend points
    // included, in the record.
    ASSERT_TRUE(editor.setLink(*exit, 0, ask).ok());
    EXPECT_TRUE(exit->target.names(NodeType::Menu, u"Ask"));
    EXPECT_TRUE(exit->target.bendPoints.empty());  // the record keeps them
    ASSERT_EQ(child->exitRecords.size(), 1u);
    ASSERT_NE(recordOf(u"Done"), nullptr);
    EXPECT_EQ(recordOf(u"Done")->link, ask);
    // The record's key combines the target's type with the Exit's name, here Menu and Done.
    EXPECT_EQ(child->exitRecords.begin()->first, makeNodeKey(NodeType::Menu, u"Done"));

    // The record's side: a new target reaches the Exit node.
    NodeLink done;
    done.setTarget(NodeType::Display, u"Done");
    // setLink on the child frame at index 0 edits its exit record, and the new target reaches the
    // Exit node.
    ASSERT_TRUE(editor.setLink(*child, 0, done).ok());
    EXPECT_TRUE(exit->target.names(NodeType::Display, u"Done"));

    // Renamed, the Exit keeps its target (an Exit of the parent may share
    // its name) and its record follows the new name.
    ASSERT_TRUE(editor.renameNode(*exit, u"Leave").ok());
    EXPECT_TRUE(exit->target.names(NodeType::Display, u"Done"));
    ASSERT_NE(recordOf(u"Leave"), nullptr);
    EXPECT_EQ(recordOf(u"Done"), nullptr);

    // Clearing empties both the Exit's target and the record's link, bend points included, while
    // the record itself stays.
    ASSERT_TRUE(editor.clearLink(*exit, 0).ok());
    EXPECT_TRUE(exit->target.isEmpty());
    ASSERT_NE(recordOf(u"Leave"), nullptr);
    EXPECT_TRUE(recordOf(u"Leave")->link.isEmpty());
    EXPECT_TRUE(recordOf(u"Leave")->link.bendPoints.empty());

    // One undo step each, back to the start.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(editor.undo());
    EXPECT_TRUE(exit->target.names(NodeType::Display, u"Done"));
    ASSERT_NE(recordOf(u"Done"), nullptr);
    EXPECT_TRUE(recordOf(u"Done")->link.names(NodeType::Display, u"Done"));
}

// A subroutine has one owner: a frame pasted from a copy lists none of the
// subroutines its original owns.
TEST_F(EditorFixture, APastedFrameOwnsNoSubroutineOfItsOriginal) {
    auto* child = add<CFrameNode>(root, u"Child");
    auto* grandchild = add<CFrameNode>(*child, u"Grandchild");
    addSub(*child, u"Check");
    addSub(*grandchild, u"Deep");
    // A copy of Child, with its grandchild and both subroutines, is pasted into the root.
    ASSERT_TRUE(editor.paste(editor.copy({child}), root).ok());

    int listers = 0;
    doc->forEachContainer([&](const CContainerNode& c) {
        if (c.type() != NodeType::Frame) return;
        const auto& owned = static_cast<const CFrameNode&>(c).ownedSubroutines;
        listers += static_cast<int>(std::count(owned.begin(), owned.end(), u"Check"));
        listers += static_cast<int>(std::count(owned.begin(), owned.end(), u"Deep"));
    });
    // Check and Deep are each listed by one frame only, and Child keeps Check.
    EXPECT_EQ(listers, 2);
    EXPECT_EQ(child->ownedSubroutines, std::vector<std::u16string>{u"Check"});
}

// The editing API writes only to the objects the application holds. A copy of
// one of them (even one that names the application's container as its owner
// and carries the same name) or an object of another application is refused,
// and nothing changes.
TEST_F(EditorFixture, ObjectsTheApplicationDoesNotHoldAreRefusedAndLeftAlone) {
    auto* show = add<CDisplayNode>(root, u"Show");
    show->next.setTarget(NodeType::Display, u"Show");
    auto* child = add<CFrameNode>(root, u"Child");
    auto* exit = exitTo(*child, NodeType::Display, u"Show");
    auto* sub = addSub(root, u"Check");

    // The clone has show's name and is given show's owner, but it is a separate object.
    std::unique_ptr<CNodeBase> stray = show->clone();
    stray->setOwner(&root);
    std::unique_ptr<CNodeBase> strayExit = exit->clone();
    strayExit->setOwner(child);
    std::unique_ptr<CNodeBase> strayFrame = child->clone();
    std::unique_ptr<CNodeBase> straySub = sub->clone();
    auto& frameCopy = static_cast<CContainerNode&>(*strayFrame);
    // A new application whose Default File has the same name as this application's own.
    std::unique_ptr<CDocContext> other = CDocContext::createNew();
    const CNodeBase& otherFile = *other->findDeclaration(NodeType::File, u"Default File");
    std::unique_ptr<CNodeBase> fileContents = otherFile.clone();
    fileContents->setDescription(u"edited");
    NodeLink link;
    link.setTarget(NodeType::Frame, u"Child");

    struct Case {
        const char* what;
        std::function<EditResult()> edit;
    };
    const Case cases[] = {
        {"move",
         [&] {
             return editor.moveNode(*stray, {300, 300});
         }},
        {"rename", [&] { return editor.renameNode(*stray, u"Other"); }},
        {"name and description",
         [&] { return editor.setNameAndDescription(*stray, u"Other", u"text"); }},
        {"description", [&] { return editor.setDescription(*stray, u"text"); }},
        {"set link", [&] { return editor.setLink(*stray, 0, link); }},
        {"add link", [&] { return editor.addLink(*stray, NodeType::Frame, u"Child", {}); }},
        {"clear link", [&] { return editor.clearLink(*stray, 0); }},
        {"contents", [&] { return editor.setNodeContents(*stray, *stray); }},
        {"display row", [&] { return editor.setDisplayRow(*stray, 0, u"Hello"); }},
        {"delete exit", [&] { return editor.deleteExitNode(*strayExit); }},
        {"delete frame copy", [&] { return editor.deleteContainer(frameCopy); }},
        {"delete subroutine copy",
         [&] { return editor.deleteContainer(static_cast<CContainerNode&>(*straySub)); }},
        {"add into a frame copy",
         [&] { return editor.addNode(frameCopy, std::make_unique<CDisplayNode>(u"New")); }},
        {"declaration of another application",
         [&] { return editor.editDeclaration(otherFile, *fileContents); }},
    };
    // Every edit is refused with kNodeNotFound.
    for (const Case& c : cases) {
        const EditResult result = c.edit();
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_EQ(result.messageId, msg::kNodeNotFound) << c.what;
    }
    // No step was recorded, and the held objects, the other application's file included, are
    // unchanged.
    EXPECT_FALSE(editor.canUndo());
    EXPECT_EQ(show->position, stray->position);
    EXPECT_EQ(show->name(), u"Show");
    EXPECT_TRUE(show->next.names(NodeType::Display, u"Show"));
    EXPECT_EQ(child->findInNodes(NodeType::Exit, exit->name()), exit);
    EXPECT_EQ(doc->findSubroutine(u"Check"), sub);
    EXPECT_TRUE(otherFile.description().empty());
    // A deletion of objects not held deletes nothing.
    ASSERT_TRUE(editor.deleteNodes({stray.get(), strayFrame.get()}).ok());
    // The real Show node and Child frame are still in place after the deletion.
    EXPECT_EQ(doc->findNode(root, u"Show", NodeType::Display), show);
    EXPECT_EQ(root.findChildFrame(u"Child"), child);
}

}  // namespace
}  // namespace tarvo
