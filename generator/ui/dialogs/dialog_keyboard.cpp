// DialogKeyboard: first focus, Tab order of the button row, tab mnemonics
// and Ctrl+Tab for every dialog.
#include "dialog_keyboard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

namespace tarvo::ui {

QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

namespace {

bool inButtonRow(const QWidget* w, const QWidget* dialog) {
    for (; w != nullptr && w != dialog; w = w->parentWidget())
        if (qobject_cast<const QDialogButtonBox*>(w) != nullptr) return true;
    return false;
}

bool isReadOnly(const QWidget* w) {
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->isReadOnly();
    if (auto* edit = qobject_cast<const QTextEdit*>(w)) return edit->isReadOnly();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(w)) return edit->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->isReadOnly();
    return false;
}

/// The widgets of `dialog` that Tab reaches, in Tab order.
QList<QWidget*> tabChain(QDialog& dialog) {
    QList<QWidget*> chain;
    for (QWidget* w = dialog.nextInFocusChain(); w != &dialog && w != nullptr;
         w = w->nextInFocusChain()) {
        if (w->isWindow() || !dialog.isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) != 0) chain << w;
    }
    return chain;
}

/// Every mnemonic the controls of `dialog` already use.
QSet<QChar> usedMnemonics(QDialog& dialog) {
    QSet<QChar> used;
    auto note = [&](const QString& text) {
        if (QChar m = mnemonicOf(text); !m.isNull()) used.insert(m);
    };
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w)) note(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) note(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) note(group->title());
        if (auto* bar = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i) note(bar->tabText(i));
    }
    return used;
}

/// `text` with a mnemonic not in `used`: the first free letter that starts
/// a word, else any free letter or digit; unchanged when every one is taken.
QString withMnemonic(const QString& text, QSet<QChar>& used) {
    for (bool wordStartsOnly : {true, false}) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!c.isLetterOrNumber() || used.contains(c.toLower())) continue;
            if (wordStartsOnly && i > 0 && text[i - 1].isLetterOrNumber()) continue;
            used.insert(c.toLower());
            return text.left(i) + u'&' + text.mid(i);
        }
    }
    return text;
}

}  // namespace

void DialogKeyboard::install(QDialog& dialog) {
    new DialogKeyboard(dialog);
}

DialogKeyboard::DialogKeyboard(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog.installEventFilter(this);
    // Shortcuts come before the focused field, which may take Tab itself.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), &dialog);
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), &dialog);
    auto turn = [this](int by) {
        QTabWidget* tabs = tabsToTurn();
        if (tabs == nullptr || tabs->count() < 2) return;
        const int count = tabs->count();
        int index = tabs->currentIndex();
        // Pages that are greyed are passed over, as clicking cannot reach them either.
        for (int step = 0; step < count; ++step) {
            index = (index + by + count) % count;
            if (tabs->isTabEnabled(index)) break;
        }
        tabs->setCurrentIndex(index);
    };
    connect(next, &QShortcut::activated, this, [turn] { turn(1); });
    connect(previous, &QShortcut::activated, this, [turn] { turn(-1); });
}

QWidget* DialogKeyboard::firstField(QDialog& dialog) {
    const QList<QWidget*> chain = tabChain(dialog);
    auto usable = [&](QWidget* w) {
        return w->isEnabled() && w->isVisibleTo(&dialog) && qobject_cast<QTabBar*>(w) == nullptr &&
               !isReadOnly(w);
    };
    // A field first; a dialog without one starts on its first button, and
    // one whose fields are all greyed on its button row.
    for (QWidget* w : chain)
        if (usable(w) && !inButtonRow(w, &dialog) && qobject_cast<QPushButton*>(w) == nullptr &&
            qobject_cast<QToolButton*>(w) == nullptr)
            return w;
    for (QWidget* w : chain)
        if (usable(w) && !inButtonRow(w, &dialog)) return w;
    for (QWidget* w : chain)
        if (usable(w)) return w;
    return nullptr;
}

QTabWidget* DialogKeyboard::tabsToTurn() const {
    for (QWidget* w = dialog_.focusWidget(); w != nullptr && w != &dialog_; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs;
    for (QTabWidget* tabs : dialog_.findChildren<QTabWidget*>()) {
        bool outermost = true;
        for (QWidget* w = tabs->parentWidget(); w != nullptr && w != &dialog_;
             w = w->parentWidget())
            if (qobject_cast<QTabWidget*>(w) != nullptr) outermost = false;
        if (outermost && tabs->isVisibleTo(&dialog_)) return tabs;
    }
    return nullptr;
}

bool DialogKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &dialog_ && event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        firstShown();
    }
    return QObject::eventFilter(watched, event);
}

void DialogKeyboard::firstShown() {
    // A button row made before the fields comes first in Tab order; Tab
    // order follows the order children join their parent, so the row joins
    // again, in the same place of its layout.
    for (QDialogButtonBox* box : dialog_.findChildren<QDialogButtonBox*>()) {
        QWidget* parent = box->parentWidget();
        QBoxLayout* layout = nullptr;
        int index = -1;
        std::function<void(QLayout*)> find = [&](QLayout* l) {
            for (int i = 0; l != nullptr && layout == nullptr && i < l->count(); ++i) {
                QLayoutItem* item = l->itemAt(i);
                if (item->widget() == box) {
                    layout = qobject_cast<QBoxLayout*>(l);
                    index = i;
                } else if (item->layout() != nullptr) {
                    find(item->layout());
                }
            }
        };
        find(parent != nullptr ? parent->layout() : nullptr);
        if (layout == nullptr) continue;
        const bool hidden = box->isHidden();
        box->setParent(nullptr);
        box->setParent(parent);
        layout->insertWidget(index, box);
        box->setHidden(hidden);
    }

    // Tab mnemonics: a free letter of each title, or, where the pages'
    // controls leave too few letters, the page numbers.
    QSet<QChar> used = usedMnemonics(dialog_);
    for (QTabWidget* tabs : dialog_.findChildren<QTabWidget*>()) {
        QSet<QChar> tried = used;
        QStringList titles;
        bool lettered = true;
        for (int i = 0; i < tabs->count(); ++i) {
            const QString title = tabs->tabText(i);
            titles << (mnemonicOf(title).isNull() ? withMnemonic(title, tried) : title);
            lettered = lettered && !mnemonicOf(titles.back()).isNull();
        }
        if (lettered) {
            used = tried;
        } else {
            for (int i = 0; i < tabs->count() && i < 9; ++i) {
                const QChar digit(u'1' + i);
                if (!mnemonicOf(tabs->tabText(i)).isNull() || used.contains(digit)) continue;
                used.insert(digit);
                titles[i] = QStringLiteral("&") + digit + u' ' + tabs->tabText(i);
            }
        }
        for (int i = 0; i < tabs->count(); ++i) tabs->setTabText(i, titles[i]);
    }

    // A field the dialog chose itself keeps the focus.
    QWidget* chosen = dialog_.focusWidget();
    if (chosen != nullptr && chosen != &dialog_ && chosen->isEnabled() &&
        !inButtonRow(chosen, &dialog_))
        return;
    QWidget* field = firstField(dialog_);
    if (field == nullptr) return;
    field->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

}  // namespace tarvo::ui
