// The dialogs of containers and of the nodes that join them: Frame and
// Subroutine (name, description), Start ("Start at:"), Exit and Call.
#pragma once

#include "node_dialog.h"
#include "tarvo/model/call_node.h"
#include "tarvo/model/container_node.h"
#include "tarvo/model/exit_node.h"

class QComboBox;
class QLabel;

namespace tarvo::ui {

class NodeChoice;

/// A frame or a subroutine: its name and description.
class ContainerDialog : public NodeDialog {
    Q_OBJECT
  public:
    /// `holder` is the frame's parent frame; the root frame and subroutines
    /// are their own holders.
    ContainerDialog(DialogEnvironment& env, const CContainerNode& holder,
                    const CContainerNode& container, QWidget* parent = nullptr);

  protected:
    Refusal fillContents(CNodeBase& edited) override;
};

/// "Start": the container's name (the Start node always carries it) and the
/// first node to run.
class StartDialog : public NodeDialog {
    Q_OBJECT
  public:
    StartDialog(DialogEnvironment& env, const CContainerNode& container, QWidget* parent = nullptr);
    NodeChoice* startChoice() const { return start_; }

  protected:
    Refusal fillContents(CNodeBase& edited) override;

  private:
    NodeChoice* start_;
};

/// An Exit node: name, description and where the flow goes on in the
/// parent frame (drawn there as a link from the frame; shown here).
class ExitDialog : public NodeDialog {
    Q_OBJECT
  public:
    ExitDialog(DialogEnvironment& env, const CContainerNode& container, const CExitNode& node,
               QWidget* parent = nullptr);
    QLabel* targetLabel() const { return target_; }

  protected:
    Refusal fillContents(CNodeBase& edited) override;

  private:
    QLabel* target_;
};

class CallDialog : public NodeDialog {
    Q_OBJECT
  public:
    CallDialog(DialogEnvironment& env, const CContainerNode& container, const CCallNode& node,
               QWidget* parent = nullptr);
    QComboBox* subroutineChoice() const { return subroutine_; }
    NodeChoice* nextChoice() const { return next_; }

  protected:
    Refusal fillContents(CNodeBase& edited) override;

  private:
    QComboBox* subroutine_;
    NodeChoice* next_;
};

}  // namespace tarvo::ui
