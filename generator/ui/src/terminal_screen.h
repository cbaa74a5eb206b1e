// TerminalScreen: the visible part of the running terminal's screen, cell by
// cell in a fixed-pitch font, with its cursor.
#pragma once

#include <QWidget>

#include "tarvo/model/app_settings.h"
#include "tarvo/run/screen.h"

namespace tarvo::ui {

class TerminalScreen : public QWidget {
    Q_OBJECT
  public:
    explicit TerminalScreen(QWidget* parent = nullptr);

    /// Shows `screen` in `geometry` (rows and columns of the application).
    void show(const run::Screen& screen, ScreenGeometry geometry);
    /// The visible rows as text, top row first (tests and accessibility).
    QStringList rows() const;
    run::Cursor cursor() const { return screen_.cursor(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QSize cell() const;

    run::Screen screen_;
    ScreenGeometry geometry_;
};

}  // namespace tarvo::ui
