// FlowchartView: the view of one frame or subroutine in the main window's
// multi-document area.
#pragma once

#include <QWidget>

#include "tarvo/model/container_node.h"

namespace tarvo::ui {

class MainWindow;

class FlowchartView : public QWidget {
    Q_OBJECT
  public:
    FlowchartView(MainWindow& window, CContainerNode& function);
    ~FlowchartView() override;

    CContainerNode* function() const { return function_; }
    /// Renews the title ("FULLNAME [Type]") and the type's icon.
    void updateTitle();
    /// Draws the function again from the model.
    void rebuild();

  private:
    MainWindow& window_;
    CContainerNode* function_;
};

}  // namespace tarvo::ui
