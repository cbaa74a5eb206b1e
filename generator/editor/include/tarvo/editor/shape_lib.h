// CShapeLib: the figures and links of the function a view shows, on its
// drawing surface — showing and rebuilding, selection, moving, and link
// editing. Every model change goes through the application's AppEditor, and
// the drawing follows the AppEditor's change notices: gestures preview on the
// surface, land as one edit, and the notice brings every view in line.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <string>
#include <unordered_map>
#include <vector>

#include "tarvo/editor/display_settings.h"
#include "tarvo/editor/drawing_surface.h"
#include "tarvo/editor/editor_host.h"
#include "tarvo/editor/link_base.h"
#include "tarvo/editor/model_edits.h"
#include "tarvo/editor/shape_base.h"

namespace tarvo::editor {

namespace colors {
inline constexpr Color kBlue = rgb(0, 0, 255);
inline constexpr Color kDarkGreen = rgb(0, 128, 64);
inline constexpr Color kRed = rgb(255, 0, 0);
inline constexpr Color kForeground = rgb(0, 0, 0);
inline constexpr Color kBackground = rgb(255, 255, 255);
}  // namespace colors

/// Bend points are picked up within this distance in x and in y, the end
/// point of a link within kNearEndPoint.
inline constexpr double kNearBendPoint = 10.0;
inline constexpr double kNearEndPoint = 20.0;
/// The drawing extent reaches this far beyond the rightmost (lowest) figure.
inline constexpr double kExtentMargin = 10.0;

struct ToolTip {
    std::u16string text;
    Box rect;  // the node's box, world coordinates
};

/// How finishing a link on a figure ended.
enum class FinishResult {
    Connected,  // the link now names the target
    Refused,    // a Subroutine or Start target: the link was deleted
    Discarded,  // a child frame already links there (or to that name): dropped
};

class CShapeLib : public EditObserver {
  public:
    CShapeLib(CDocContext& doc, ModelEdits& edits, DrawingSurface& surface,
              const DisplaySettings& settings, DiagnosticSink& diagnostics, EditorHost& host);
    ~CShapeLib() override;
    CShapeLib(const CShapeLib&) = delete;
    CShapeLib& operator=(const CShapeLib&) = delete;

    /// Set-up: world (0,0)-(width,height), grid, layers, label font, origin.
    void init(double worldWidth, double worldHeight);

    DrawingSurface& surface() const { return *surface_; }
    CDocContext& doc() const { return *doc_; }
    ModelEdits& edits() const { return *edits_; }
    AppEditor& appEditor() const { return edits_->editor(); }
    const DisplaySettings& settings() const { return settings_; }
    int nodeLayer() const { return nodeLayer_; }
    int font() const { return font_; }
    PointD origin;

    // ---- the shown function -------------------------------------------------
    CContainerNode* currentFunction() const { return current_; }
    bool isDrawn() const { return drawn_; }
    /// Shows a frame or subroutine: nothing happens when it is drawn already
    /// or another function is current.
    void showFunction(CContainerNode& function);
    /// Deletes every shape and record and shows the current function again.
    void rebuild();
    /// Forgets every record and deletes every shape; no function is current.
    void clear();
    /// Takes new display settings; the figures are redrawn only when the
    /// grid, the font or a drawn figure's appearance differs. Answers
    /// whether it rebuilt.
    bool applyDisplaySettings(const DisplaySettings& settings);

    // ---- following the model ------------------------------------------------
    /// Notes what a change notice names; the owner of the editing API passes
    /// each notice on (it knows when a view comes and goes).
    void applicationChanged(const ChangeNotice& notice) override;
    /// Brings the drawing in line with the changes noticed since the last
    /// call: moved, relinked and renamed nodes are updated in place, figures
    /// of added or removed nodes come and go; only a change of the shown
    /// function's own properties draws it afresh. Answers whether anything
    /// was redrawn.
    bool followChanges();
    /// How often the whole function was drawn afresh (showing it first is not counted).
    std::size_t rebuildCount() const { return rebuilds_; }

    // ---- figures --------------------------------------------------------------
    /// Draws the figure of `node`, shown as `type` named `name` (the Start
    /// and Return figures show their container's name).
    CShapeBase* drawNodeFigure(CNodeBase& node, NodeType type, std::u16string_view name);
    /// Deletes a figure's shapes and records (its links must be gone).
    void removeFigure(CShapeBase& figure);
    CShapeBase* figureByGroup(Handle group) const;
    CShapeBase* figureByKey(NodeType type, std::u16string_view name) const;
    /// Figures in drawing order.
    const std::vector<CShapeBase*>& figures() const { return order_; }
    /// The model node of a figure's group, or none.
    CNodeBase* modelNode(Handle group) const;
    /// Centre x or y of a node figure; -1 when `group` is not a node.
    double figureX(Handle group) const;
    double figureY(Handle group) const;
    /// The box of every figure and bend point, or empty when nothing is drawn.
    Box drawingExtent() const;
    /// The size a figure of `type` is drawn with (the application's node sizes).
    int figureWidth(NodeType type) const;
    int figureHeight(NodeType type) const;

    // ---- links ----------------------------------------------------------------
    LinkBase* linkByHandle(Handle line) const;
    const std::map<Handle, std::unique_ptr<LinkBase>>& links() const { return links_; }
    /// Draws link `index` of `sourceNode`'s links() from `source` (its
    /// figure). A link to a node that is not there draws nothing; message
    /// 315 names it (frame, node, link, missing target) the first time only.
    LinkBase* connect(CShapeBase& source, CNodeBase& sourceNode, LinkIndex index);

    /// Draws the model's links that start at `figure`: a child frame's exit
    /// records, an operation node's links.
    void drawLinksFrom(CShapeBase& figure);

    /// Starts a new link from `source` toward `at`; none when the node has
    /// no free link to fill. The model changes only when it is finished.
    LinkBase* createLink(CShapeBase& source, PointD at);
    /// The end follows `p` (snapped when snapping is on).
    void linkMouseFollow(LinkBase& link, PointD p);
    /// Appends a bend point at `p` (always snapped, then cut to whole units).
    void linkAddPoint(LinkBase& link, PointD p);
    /// Ends the link on `target`, with the refusals and the child-frame
    /// rules, and writes it into the model as one undo step (a re-targeted
    /// child frame's link moves its exit record and Exit node). A refused or
    /// discarded link is deleted (`link` dies).
    FinishResult finishLink(LinkBase& link, CShapeBase& target);
    /// Frees the link's end from its target; it then follows `p`. The model
    /// keeps the old target until the link is finished or deleted.
    void disconnect(LinkBase& link, PointD p);
    /// Deletes the line and clears the link in the model (`link` dies).
    void deleteLink(LinkBase& link);
    /// The 1-based index of the first bend point within kNearBendPoint of
    /// `p` in x and y, or 0.
    int nearBendPoint(const LinkBase& link, PointD p) const;
    bool nearEndPoint(const LinkBase& link, PointD p) const;
    /// Moves bend point `index` (1-based) to `p`, snapped to the grid; the
    /// model hears of it when the point is dropped.
    void moveBendPoint(LinkBase& link, int index, PointD p);
    /// Puts a new bend point at `p` (snapped to the grid) into the segment of
    /// the line nearest to `p`, as a preview like moveBendPoint(); answers
    /// its 1-based index.
    int insertBendPoint(LinkBase& link, PointD p);
    /// Cleans the bend points after bend point `index` was dropped and
    /// writes the link's bend points into the model (one undo step).
    void deleteSamePoints(LinkBase& link, int index);
    /// Drops an unfinished bend drag: the line shows the model's link again.
    void cancelEdit(LinkBase& link);
    void setLinkStyle(LinkBase& link, LineStyle style);
    /// Draws the link as it is now a second time, highlighted, in front: it
    /// stays where the link was while a bend point or the end is dragged.
    void drawGhost(const LinkBase& link);
    void deleteGhost();
    Handle ghost() const { return ghost_; }

    // ---- selection --------------------------------------------------------------
    const std::vector<Handle>& selection() const { return selection_; }
    bool isSelected(Handle group) const;
    void selectNode(Handle group, bool exclusive);
    void deselectAll();
    /// The type of the only selected node; Frame (0) unless exactly one is.
    NodeType singleSelectedType() const;
    void startBand(PointD p);
    void updateBand(PointD p);
    void endBand();
    Handle selectionRectangle() const { return band_; }

    // ---- moving -----------------------------------------------------------------
    /// Shows one figure moved by (dx, dy) under the snapping rule, as a
    /// preview; answers whether it moved.
    bool moveFigure(CShapeBase& figure, double dx, double dy);
    /// Previews `pressed` and every other selected figure moved; their links
    /// follow, bend points too unless `keepBendPoints`.
    void dragSelection(CShapeBase& pressed, double dx, double dy, bool keepBendPoints);
    /// A drag previews between these; endDrag() lands it in the model as one
    /// AppEditor::moveNodes (one undo step, nothing when all is back in place).
    void beginDrag();
    void endDrag();

    /// Reports a failed drawing operation: message 313 with the operation's
    /// qualified name ("CShapeLib:Connect") in its details.
    void reportFailure(std::string_view operation) const;
    /// Message 315 naming a link whose target is not there, once per link.
    void reportMissingTarget(const CNodeBase& node, LinkIndex index, const NodeLink& link);

    // ---- tooltip ------------------------------------------------------------------
    ToolTip nodeToolTip(PointD p) const;

  private:
    /// Figures of nodes that left the function go, nodes without a figure get one.
    void reconcileFigures();
    /// Draws a renamed figure again under its new name and key; false when
    /// another figure still holds that key.
    bool redrawFigure(CShapeBase& figure);
    /// Whether the lines drawn from `figure` are the links its node holds.
    bool linesMatchModel(const CShapeBase& figure) const;
    /// The indexes (into links()) of the links the drawing shows for `figure`.
    std::vector<LinkIndex> shownLinks(const CShapeBase& figure) const;
    void removeLinesFrom(CShapeBase& figure);
    void removeLinesOf(CShapeBase& figure);
    void showFrame(CFrameNode& frame);
    void showSubroutine(CSubroutineNode& sub);
    void drawLinksOf(CShapeBase& figure);
    void fileLink(std::unique_ptr<LinkBase> link);
    void forgetLink(LinkBase& link);
    void moveBendPoints(LinkBase& link, double dx, double dy);
    bool isChildFrameLink(const LinkBase& link) const;
    /// Deletes a line the model never held (`link` dies).
    void discardLink(LinkBase& link);

    CDocContext* doc_;
    ModelEdits* edits_;
    DrawingSurface* surface_;
    DisplaySettings settings_;
    DiagnosticSink* diagnostics_;
    EditorHost* host_;

    CContainerNode* current_ = nullptr;
    bool drawn_ = false;
    int nodeLayer_ = 2;
    int font_ = 0;
    Handle ghost_ = kNoHandle;
    Handle band_ = kNoHandle;
    PointD bandStart_;
    bool dragging_ = false;
    /// Figures and bend-point lines a drag has previewed (group and line handles).
    std::vector<Handle> dragged_;
    std::vector<Handle> draggedLines_;
    /// Nodes the notices named since followChanges() last ran (only compared, never read).
    std::set<const CNodeBase*> noticed_;
    /// The dangling links message 315 has named already.
    std::set<std::string> reportedMissing_;
    bool reconcileNoticed_ = false;
    bool redrawNoticed_ = false;
    std::size_t rebuilds_ = 0;

    std::map<Handle, std::unique_ptr<LinkBase>> links_;
    std::map<std::u16string, std::unique_ptr<CShapeBase>> figures_;
    std::unordered_map<Handle, CShapeBase*> byGroup_;
    std::vector<CShapeBase*> order_;
    std::vector<Handle> selection_;
};

}  // namespace tarvo::editor
