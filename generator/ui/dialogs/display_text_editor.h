// DisplayTextEditor: the screen text of a Display or Menu node, one edit line
// per row of the current screen geometry, each limited to its column count.
#pragma once

#include <QGroupBox>
#include <string>
#include <vector>

#include "dialog_environment.h"
#include "refusal.h"
#include "tarvo/model/display_text.h"

class QLineEdit;

namespace tarvo::ui {

class DisplayTextEditor : public QGroupBox {
    Q_OBJECT
  public:
    /// Shows the rows of `text` that the application's prompt language and
    /// model put on the screen.
    DisplayTextEditor(DialogEnvironment& env, const DisplayText& text, QWidget* parent = nullptr);

    int rowCount() const { return int(rows_.size()); }
    QLineEdit* rowEdit(int row) const { return rows_.at(std::size_t(row)); }
    std::vector<std::u16string> rowTexts() const;

    /// What OK must refuse in the rows: characters above code 255 in a
    /// Western prompt (message 331, focus on the row).
    Refusal check() const;
    /// Stores the shown rows into `text` (an edited copy; the editing API
    /// counts the display character set when it takes the copy).
    void store(DisplayText& text) const;

  private:
    /// For the double-byte prompt languages: a row edit that would bring the
    /// application past its distinct-character limit keeps only the
    /// characters before the first that does not fit, and message 330 shows.
    void keepWithinCharset(int row);

    DialogEnvironment& env_;
    const DisplayText original_;
    bool doubleByte_;
    std::vector<QLineEdit*> rows_;
    std::vector<std::u16string> shownAtStart_;
};

}  // namespace tarvo::ui
