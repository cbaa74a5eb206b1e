// DisplayOptionsDialog: "Display Options" — grid, snapping, the panes shown
// at start and the shape and colours of every node type.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "tarvo/shell/display_options.h"
#include "user_dialogs.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tarvo::ui {

class DisplayOptionsDialog : public QDialog {
    Q_OBJECT
  public:
    /// Picks a colour starting from `current`; none when cancelled.
    using ColorChooser =
        std::function<std::optional<QColor>(const QColor& current, const QString& title)>;
    enum class ColorRole { Text, Fill, Outline };

    DisplayOptionsDialog(const shell::DisplayValues& values, UserDialogs& dialogs,
                         QWidget* parent = nullptr);

    /// The values as the dialog holds them (the shown type's shape and colours included).
    shell::DisplayValues values() const { return values_; }
    void setColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }

    QCheckBox* snapBox() const { return snap_; }
    QCheckBox* gridPointsBox() const { return gridPoints_; }
    QLineEdit* gridWidthField() const { return gridWidth_; }
    QLineEdit* gridHeightField() const { return gridHeight_; }
    QComboBox* typeList() const { return type_; }
    QComboBox* shapeList() const { return shape_; }
    QPushButton* colorButton(ColorRole role) const;
    QPushButton* okButton() const { return ok_; }

  public slots:
    void accept() override;

  private:
    void showType(int index);
    void chooseColor(ColorRole role);
    void paintSwatches();

    UserDialogs& dialogs_;
    shell::DisplayValues values_;
    int shownType_ = 0;
    ColorChooser chooseColor_;
    QCheckBox* snap_;
    QCheckBox* gridPoints_;
    QLineEdit* gridWidth_;
    QLineEdit* gridHeight_;
    QCheckBox* showToolbar_;
    QCheckBox* showNodesToolbar_;
    QCheckBox* showTree_;
    QComboBox* type_;
    QComboBox* shape_;
    QPushButton* textColor_;
    QPushButton* fillColor_;
    QPushButton* outlineColor_;
    QPushButton* ok_;
};

}  // namespace tarvo::ui
