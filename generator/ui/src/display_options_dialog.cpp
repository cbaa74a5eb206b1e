// The Display Options dialog.
#include "display_options_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_keyboard.h"
#include "qt_text.h"
#include "tarvo/common/generator_strings.h"
#include "type_icons.h"

namespace tarvo::ui {

namespace {

// A 24×14 pixmap filled with the colour and given a gray frame. The rectangle is shrunk by one
// pixel so its right and bottom edges fall inside the pixmap.
QIcon swatch(shell::ColorRef color) {
    QPixmap pixmap(24, 14);
    pixmap.fill(toQColor(color));
    QPainter p(&pixmap);
    p.setPen(Qt::gray);
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

}  // namespace

// `values_` is the working copy. Shape and colour edits go into `values_.appearances[shownType_]`
// straight away, while the grid and startup fields are read only in accept(). The default colour
// chooser turns the invalid colour QColorDialog returns on cancel into nullopt.
DisplayOptionsDialog::DisplayOptionsDialog(const shell::DisplayValues& values, UserDialogs& dialogs,
                                           QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), values_(values) {
    setWindowTitle("Display Options");
    DialogKeyboard::install(*this);
    chooseColor_ = [this](const QColor& current, const QString& title) -> std::optional<QColor> {
        QColor chosen = QColorDialog::getColor(current, this, title);
        if (!chosen.isValid()) return std::nullopt;
        return chosen;
    };

    snap_ = new QCheckBox("&Snap to grid");
    snap_->setChecked(values.snapToGrid);
    gridPoints_ = new QCheckBox("&View grid points");
    gridPoints_->setChecked(values.showGrid);
    gridWidth_ = new QLineEdit(QString::number(values.gridWidth));
    gridHeight_ = new QLineEdit(QString::number(values.gridHeight));
    // Typing is limited to 0..32767 in at most five characters; checkDisplayValues decides which
    // grid sizes are accepted.
    for (QLineEdit* edit : {gridWidth_, gridHeight_}) {
        edit->setValidator(new QIntValidator(0, 32767, edit));
        edit->setMaxLength(5);
    }
    auto* grid = new QGroupBox("Grid");
    auto* gridLayout = new QFormLayout(grid);
    gridLayout->addRow(snap_);
    gridLayout->addRow(gridPoints_);
    gridLayout->addRow("&Width:", gridWidth_);
    gridLayout->addRow("Hei&ght:", gridHeight_);

    showToolbar_ = new QCheckBox("Show F&ile toolbar on startup");
    showToolbar_->setChecked(values.showToolbar);
    showNodesToolbar_ = new QCheckBox("Show C&reate Nodes toolbar on startup");
    showNodesToolbar_->setChecked(values.showNodesToolbar);
    showTree_ = new QCheckBox("Show Tarvo &Explorer on startup");
    showTree_->setChecked(values.showTree);
    auto* startup = new QGroupBox("Startup");
    auto* startupLayout = new QVBoxLayout(startup);
    startupLayout->addWidget(showToolbar_);
    startupLayout->addWidget(showNodesToolbar_);
    startupLayout->addWidget(showTree_);

    type_ = new QComboBox;
    for (auto name : shell::kDisplayTypeNames) type_->addItem(fromView(name));
    shape_ = new QComboBox;
    for (auto name : shell::kShapeNames) shape_->addItem(fromView(name));
    textColor_ = new QPushButton("&Text color:");
    fillColor_ = new QPushButton("&Fill color:");
    outlineColor_ = new QPushButton("Out&line color:");
    auto* nodes = new QGroupBox("Nodes");
    auto* nodesLayout = new QFormLayout(nodes);
    nodesLayout->addRow("Node type:", type_);
    nodesLayout->addRow("Sha&pe:", shape_);
    nodesLayout->addRow(textColor_);
    nodesLayout->addRow(fillColor_);
    nodesLayout->addRow(outlineColor_);

    // Picking another node type shows that type's stored shape and colours.
    connect(type_, &QComboBox::currentIndexChanged, this, &DisplayOptionsDialog::showType);
    // A chosen shape is kept for the shown type at once.
    connect(shape_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 (no selection) stores nothing, so the type keeps its shape.
        if (index >= 0)
            values_.appearances[shownType_].shape = static_cast<shell::NodeShape>(index);
    });
    connect(textColor_, &QPushButton::clicked, this, [this] { chooseColor(ColorRole::Text); });
    connect(fillColor_, &QPushButton::clicked, this, [this] { chooseColor(ColorRole::Fill); });
    connect(outlineColor_, &QPushButton::clicked, this,
            [this] { chooseColor(ColorRole::Outline); });

    auto* buttons = new QDialogButtonBox;
    ok_ = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columns = new QGridLayout;
    columns->addWidget(grid, 0, 0);
    columns->addWidget(startup, 1, 0);
    // The Nodes group spans both rows of column 1, beside Grid and Startup.
    columns->addWidget(nodes, 0, 1, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // The lists were filled before the connection above existed, so this call emits nothing.
    // showType(0) is therefore called directly to show the first type's shape and swatches.
    type_->setCurrentIndex(0);
    showType(0);
}

QPushButton* DisplayOptionsDialog::colorButton(ColorRole role) const {
    switch (role) {
        case ColorRole::Text:
            return textColor_;
        case ColorRole::Fill:
            return fillColor_;
        case ColorRole::Outline:
            return outlineColor_;
    }
    return nullptr;
}

// Out-of-range indices are ignored. The blocker keeps setCurrentIndex from triggering the shape
// handler, which would write the shown shape back into the type being shown. A stored shape
// outside the list shows no selection.
void DisplayOptionsDialog::showType(int index) {
    if (index < 0 || index >= static_cast<int>(values_.appearances.size())) return;
    shownType_ = index;
    QSignalBlocker block(shape_);
    int shape = static_cast<int>(values_.appearances[index].shape);
    shape_->setCurrentIndex(shape >= 0 && shape < shape_->count() ? shape : -1);
    paintSwatches();
}

void DisplayOptionsDialog::paintSwatches() {
    const shell::NodeAppearance& a = values_.appearances[shownType_];
    textColor_->setIcon(swatch(a.text));
    fillColor_->setIcon(swatch(a.fill));
    outlineColor_->setIcon(swatch(a.border));
}

// `color` refers to the member inside `values_`, so assigning to it edits the working copy. A
// cancelled chooser changes nothing and leaves the swatches as they are.
void DisplayOptionsDialog::chooseColor(ColorRole role) {
    shell::NodeAppearance& a = values_.appearances[shownType_];
    shell::ColorRef& color = role == ColorRole::Text   ? a.text
                             : role == ColorRole::Fill ? a.fill
                                                       : a.border;
    QString title = role == ColorRole::Text   ? "Text color"
                    : role == ColorRole::Fill ? "Fill color"
                                              : "Outline color";
    if (auto chosen = chooseColor_(toQColor(color), title)) {
        color = fromQColor(*chosen);
        paintSwatches();
    }
}

// The candidate is built in a copy, so a refusal leaves `values_` and values() as they were. An
// empty grid field reads as 0. Focus goes to the grid width whichever value was refused.
void DisplayOptionsDialog::accept() {
    shell::DisplayValues v = values_;
    v.snapToGrid = snap_->isChecked();
    v.showGrid = gridPoints_->isChecked();
    v.gridWidth = gridWidth_->text().toInt();
    v.gridHeight = gridHeight_->text().toInt();
    v.showToolbar = showToolbar_->isChecked();
    v.showNodesToolbar = showNodesToolbar_->isChecked();
    v.showTree = showTree_->isChecked();
    if (const MessageId refused = shell::checkDisplayValues(v); refused != MessageId{}) {
        dialogs_.report(diagnostic(refused, title::kError));
        gridWidth_->setFocus();
        return;
    }
    values_ = v;
    QDialog::accept();
}

}  // namespace tarvo::ui
