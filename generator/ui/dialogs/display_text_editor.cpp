// DisplayTextEditor: row edits and their display character set.
#include "display_text_editor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "form_widgets.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/model/app_settings.h"
#include "tarvo/model/declarations.h"
#include "tarvo/model/display_charset.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/model/node_key.h"

namespace tarvo::ui {

// Builds one line edit per screen row and records what each row showed at the start, so store()
// can tell edited rows from untouched ones. For double-byte prompt languages it switches to the
// prompt font and checks the character set on every edit.
DisplayTextEditor::DisplayTextEditor(DialogEnvironment& env, const DisplayText& text,
                                     QWidget* parent)
    : QGroupBox(tr("Display Te&xt"), parent),
      env_(env),
      original_(text),
      doubleByte_(isDoubleByteLanguage(env.doc.settings.promptLanguage)) {
    const ScreenGeometry screen =
        screenGeometry(env.doc.settings.promptLanguage, env.doc.settings.model);
    // Rows may clamp to zero, which leaves no edits at all; columns clamp to at least 1, so
    // setMaxLength and the width stay positive.
    const int rows = std::clamp(screen.rows, 0, int(kMaxDisplayRows));
    const int columns = std::clamp(screen.columns, 1, int(kMaxDisplayColumns));

    QFont rowFont = font();
    if (doubleByte_ && env.promptFont) {
        const QString face = env.promptFont(env.doc.settings.promptLanguage);
        if (!face.isEmpty()) rowFont.setFamily(face);
    }
    const QFontMetrics metrics(rowFont);
    // Wide enough for a full row of the widest characters the language uses.
    const int cell = std::max(metrics.horizontalAdvance(QChar(u'W')),
                              doubleByte_ ? metrics.horizontalAdvance(QChar(0x4E2D)) : 0);

    auto* grid = new QGridLayout(this);
    for (int r = 0; r < rows; ++r) {
        auto* edit = new QLineEdit;
        edit->setFont(rowFont);
        edit->setMaxLength(columns);
        // For example, 20 columns with a 9-pixel cell give 9 * 20 + 16 = 196 pixels.
        edit->setMinimumWidth(cell * columns + 16);
        // Text past the column count is cut from the shown row only; the stored row keeps it
        // unless this row is edited.
        edit->setText(toQString(text.rows[std::size_t(r)]).left(columns));
        // Taken from the edit after truncation, so it matches exactly what the user saw.
        shownAtStart_.push_back(fromQString(edit->text()));
        edit->setAccessibleName(tr("Row %1").arg(r + 1));
        grid->addWidget(new QLabel(QString::number(r + 1)), r, 0);
        grid->addWidget(edit, r, 1);
        rows_.push_back(edit);
        // textEdited fires only on user edits, not on setText, so trimming a row does not call
        // this slot again.
        connect(edit, &QLineEdit::textEdited, this, [this, r] { keepWithinCharset(r); });
    }
    // With zero rows the group box gets no focus proxy.
    if (!rows_.empty()) setFocusProxy(rows_.front());
}

std::vector<std::u16string> DisplayTextEditor::rowTexts() const {
    std::vector<std::u16string> texts;
    for (QLineEdit* edit : rows_) texts.push_back(fromQString(edit->text()));
    return texts;
}

// Rebuilds the character set as it would be if every shown row replaced the node's rows, then adds
// the edited row last.
void DisplayTextEditor::keepWithinCharset(int row) {
    if (!doubleByte_) return;
    // Try the rows on a copy of the set: the shown rows replace the node's.
    DisplayCharset trial = env_.doc.charset();
    // Only the rows that have an edit are taken out, indexed the same way as rows_.
    for (std::size_t r = 0; r < rows_.size(); ++r) trial.removeText(original_.rows[r]);
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (int(r) != row) trial.addText(fromQString(rows_[r]->text()));
    const std::u16string typed = fromQString(rows_[std::size_t(row)]->text());
    std::size_t fits = 0;
    while (fits < typed.size() && trial.addText(typed.substr(fits, 1))) ++fits;
    if (fits == typed.size()) return;

    QLineEdit* edit = rows_[std::size_t(row)];
    {
        // Blocked so the trimming setText emits no signals back into this editor while the row is
        // rewritten.
        const QSignalBlocker block(edit);
        edit->setText(toQString(typed.substr(0, fits)));
    }
    // Reported at once rather than returned, since this runs on an edit, not on OK; focus then
    // returns to the trimmed row.
    const Refusal full = Refusal::message(msg::kCharsetFull, edit);
    env_.messages.report(full.diagnostic(title::kError));
    edit->setFocus(Qt::OtherFocusReason);
}

Refusal DisplayTextEditor::check() const {
    // Double-byte languages are policed against the character set while typing, so OK adds no
    // check here.
    if (doubleByte_) return noRefusal();
    // The first row holding a non-Western character is refused and named as the control to focus.
    for (QLineEdit* edit : rows_)
        if (!isWesternText(fromQString(edit->text())))
            return Refusal::message(msg::kNonWestern, edit);
    return noRefusal();
}

void DisplayTextEditor::store(DisplayText& text) const {
    // rows_ and shownAtStart_ are filled together in the constructor, so they have the same
    // length.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const std::u16string shown = fromQString(rows_[r]->text());
        // A row left alone keeps its whole stored text, also the columns a
        // narrower screen does not show.
        if (shown != shownAtStart_[r]) text.setRow(r, shown, nullptr);
    }
}

}  // namespace tarvo::ui
