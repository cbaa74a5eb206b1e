// ViewPlacement: where a main window's flowchart views open and how large.
// A new view takes the size the user last gave a view; until the user has
// sized one, views fill the area (each further one a step down and right)
// and keep filling it as the area grows or shrinks.
#pragma once

#include <QObject>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

namespace tarvo::ui {

class ViewPlacement : public QObject {
    Q_OBJECT
  public:
    /// Each further view opens this far down and right of the one before,
    /// for so many views, then starts again at the top left.
    static constexpr int kCascadeOffset = 28;
    static constexpr int kCascadeSteps = 6;

    explicit ViewPlacement(QMdiArea& area);

    /// Sizes, places and shows `sub`, the view opened after `open` others.
    void place(QMdiSubWindow& sub, qsizetype open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    /// The area's size from `at` to its bottom right corner.
    QSize filling(QPoint at) const;
    void fill(QMdiSubWindow& sub);

    QMdiArea& area_;
    QSize lastSize_;  // the size the user last gave a view; invalid until then
    bool placing_ = false;
};

}  // namespace tarvo::ui
