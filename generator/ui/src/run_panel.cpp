// The run panel: shows a run::RunSession and passes the user's presses on.
#include "run_panel.h"

#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "tarvo/common/safe_file.h"
#include "tarvo/model/node_key.h"
#include "terminal_screen.h"

namespace tarvo::ui {

namespace {

// Terminal bytes become display text by way of run::bytesToUtf8; register values, file records and
// device logs all pass through here.
QString fromBytes(const run::Bytes& bytes) {
    return QString::fromStdString(run::bytesToUtf8(bytes));
}

// The text of a field as terminal bytes; none when it holds a character the
// terminal has no byte for.
std::optional<run::Bytes> toBytes(const QString& text) {
    run::Bytes bytes;
    // utf8ToBytes reports false when some character has no terminal byte; the partly filled buffer
    // is then dropped and the caller gets none.
    if (!run::utf8ToBytes(text.toStdString(), bytes)) return std::nullopt;
    return bytes;
}

// Auto-default is switched off so no panel button acts as a default button that Return would
// press; Return in a field is handled only by that field's returnPressed connection.
QPushButton* button(const QString& text, const QString& tip = {}) {
    auto* b = new QPushButton(text);
    if (!tip.isEmpty()) b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// Gives "container.name (type)". For an Entry or Return node the ".name" part is left out, so the
// Return of a subroutine shows only the subroutine and the type.
QString locationText(const run::NodeLocation& location) {
    QString text = QString::fromStdU16String(location.container);
    // A frame's or subroutine's own Start and Return go by its name.
    if (location.type != NodeType::Entry && location.type != NodeType::Return)
        text += '.' + QString::fromStdU16String(location.name);
    return text + " (" + QString::fromStdU16String(std::u16string(typeName(location.type))) + ")";
}

// Marks a table cell whose value the last action changed.
void mark(QTableWidgetItem* item, bool changed) {
    // Both branches set the font weight and the background, so an unchanged cell gets a plain font
    // and the default brush whatever the item showed before.
    QFont font = item->font();
    font.setBold(changed);
    item->setFont(font);
    item->setBackground(changed ? QBrush(QColor(255, 240, 160)) : QBrush());
}

}  // namespace

// Builds the controls row, the status line and a splitter holding the terminal above the data
// tabs, then wires the buttons. The closing refresh() runs with no session, so every control
// starts greyed and the status line asks for a run.
RunPanel::RunPanel(QWidget* parent) : QDockWidget("Run", parent) {
    setObjectName("RunPanel");
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);

    auto* controls = new QHBoxLayout;
    continue_ = button("Continue", "Run on to the next wait (F5)");
    step_ = button("Step", "Run one node (F10)");
    restart_ = button("Restart", "Run again from the start");
    stop_ = button("Stop", "End the run");
    record_ = button("Record...", "Save the events of this run as an events file");
    transcript_ = button("Save Transcript...", "Save what the run showed at each wait");
    for (QPushButton* b : {continue_, step_, restart_, stop_, record_, transcript_})
        controls->addWidget(b);
    controls->addStretch();
    layout->addLayout(controls);

    status_ = new QLabel;
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(makeTerminal());
    split->addWidget(makeData());
    layout->addWidget(split, 1);
    setWidget(body);

    connect(continue_, &QPushButton::clicked, this, &RunPanel::continueRun);
    connect(step_, &QPushButton::clicked, this, &RunPanel::step);
    connect(restart_, &QPushButton::clicked, this, &RunPanel::restart);
    connect(stop_, &QPushButton::clicked, this, &RunPanel::stop);
    // Record and Save Transcript do nothing without a session; refresh() also greys both buttons
    // then.
    connect(record_, &QPushButton::clicked, this, [this] {
        if (session_) saveText("Record Events", "run.events", session_->eventsText());
    });
    connect(transcript_, &QPushButton::clicked, this, [this] {
        if (session_)
            saveText("Save Transcript", "run.transcript",
                     session_->transcript(run::TranscriptFormat::Text));
    });
    // The default asks with a save dialog. A cancelled dialog returns an empty path, which becomes
    // none, so saveText writes nothing. Tests may replace this member.
    chooseFile = [this](const QString& caption, const QString& suggested) {
        const QString path = QFileDialog::getSaveFileName(this, caption, suggested);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    };
    refresh();
}

RunPanel::~RunPanel() = default;

QWidget* RunPanel::makeTerminal() {
    auto* terminal = new QWidget;
    auto* layout = new QVBoxLayout(terminal);
    auto* top = new QHBoxLayout;
    screen_ = new TerminalScreen;
    top->addWidget(screen_);
    auto* keypad = new QGridLayout;
    // Key k is stored at keys_[k-1], which functionKey(k) reads, and placed in two columns at row
    // (k-1)/2, column (k-1)%2: F5 goes to row 2, column 0. Each click delivers that key's event,
    // with key captured by value.
    for (int key = 1; key <= run::kFunctionKeyCount; ++key) {
        QPushButton* b = button(QString("F%1").arg(key));
        keys_[static_cast<std::size_t>(key - 1)] = b;
        keypad->addWidget(b, (key - 1) / 2, (key - 1) % 2);
        connect(b, &QPushButton::clicked, this,
                [this, key] { deliver(run::RunEvent::functionKey(key)); });
    }
    top->addLayout(keypad);
    top->addStretch();
    layout->addLayout(top);

    auto* form = new QFormLayout;
    // The field takes the stretch factor 1, so it widens while the buttons after it keep their
    // natural width.
    auto row = [form](const QString& label, QLineEdit* field,
                      std::initializer_list<QWidget*> more) {
        auto* line = new QHBoxLayout;
        line->addWidget(field, 1);
        for (QWidget* w : more) line->addWidget(w);
        // A label before a row of widgets has no buddy of its own: name the
        // field, so that its access key works and the '&' is not shown.
        auto* caption = new QLabel(label);
        caption->setBuddy(field);
        form->addRow(caption, line);
    };
    keysField_ = new QLineEdit;
    enter_ = button("Enter");
    clear_ = button("Clear");
    row("&Keys:", keysField_, {enter_, clear_});
    scanField_ = new QLineEdit;
    scan_ = button("Scan");
    row("S&canner:", scanField_, {scan_});
    serialField_ = new QLineEdit;
    send_ = button("Send");
    row("Se&rial in:", serialField_, {send_});

    auto* timeLine = new QHBoxLayout;
    waitSeconds_ = new QSpinBox;
    // The wait runs from 1 second to run::kMaxWaitSeconds and starts at 30.
    waitSeconds_->setRange(1, static_cast<int>(run::kMaxWaitSeconds));
    waitSeconds_->setValue(30);
    waitSeconds_->setSuffix(" s");
    wait_ = button("Let Time Pass");
    // The clock starts at the current time; initialTerminal() reads it again at every start.
    clock_ = new QDateTimeEdit(QDateTime::currentDateTime());
    clock_->setDisplayFormat("yyyy-MM-dd HH:mm:ss");
    clock_->setToolTip("The terminal's clock at the start; changing it starts the run again");
    timeLine->addWidget(waitSeconds_);
    timeLine->addWidget(wait_);
    timeLine->addWidget(new QLabel("Clock at start:"));
    timeLine->addWidget(clock_);
    timeLine->addStretch();
    auto* waitCaption = new QLabel("&Wait:");
    waitCaption->setBuddy(waitSeconds_);
    form->addRow(waitCaption, timeLine);
    layout->addLayout(form);

    // On a failed conversion the text stays in the field and the status line explains why; nothing
    // is delivered. On success the field is cleared before the event goes to deliver().
    auto sendField = [this](QLineEdit* field, run::RunEvent (*make)(run::Bytes)) {
        const std::optional<run::Bytes> bytes = toBytes(field->text());
        if (!bytes) {
            status_->setText("The terminal has no character for some of \"" + field->text() +
                             "\": use Western characters.");
            return;
        }
        field->clear();
        deliver(make(*bytes));
    };
    // These lambdas capture nothing, so each converts to the function pointer that sendField
    // takes.
    auto keysEvent = [](run::Bytes b) { return run::RunEvent::keys(std::move(b)); };
    auto scanEvent = [](run::Bytes b) { return run::RunEvent::scan(std::move(b)); };
    auto serialEvent = [](run::Bytes b) { return run::RunEvent::serial(std::move(b)); };
    // The Enter button and Return in the keys field send the same event. [=, this] copies the
    // sendField and event lambdas into the connection.
    connect(enter_, &QPushButton::clicked, this, [=, this] { sendField(keysField_, keysEvent); });
    connect(keysField_, &QLineEdit::returnPressed, this,
            [=, this] { sendField(keysField_, keysEvent); });
    // Clear only empties the keys field and sends nothing.
    connect(clear_, &QPushButton::clicked, keysField_, &QLineEdit::clear);
    connect(scan_, &QPushButton::clicked, this, [=, this] { sendField(scanField_, scanEvent); });
    connect(scanField_, &QLineEdit::returnPressed, this,
            [=, this] { sendField(scanField_, scanEvent); });
    connect(send_, &QPushButton::clicked, this,
            [=, this] { sendField(serialField_, serialEvent); });
    connect(wait_, &QPushButton::clicked, this,
            [this] { deliver(run::RunEvent::wait(waitSeconds_->value())); });
    // A finished edit of the start clock starts a new run with that clock.
    connect(clock_, &QDateTimeEdit::editingFinished, this, &RunPanel::restartWithClock);
    return terminal;
}

QWidget* RunPanel::makeData() {
    auto* tabs = new QTabWidget;
    // Each table gets one column per header, with the last column stretched, no row numbers and no
    // editing.
    auto table = [](const QStringList& headers) {
        auto* t = new QTableWidget(0, static_cast<int>(headers.size()));
        t->setHorizontalHeaderLabels(headers);
        t->horizontalHeader()->setStretchLastSection(true);
        t->verticalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return t;
    };
    registers_ = table({"Register", "Value"});
    files_ = table({"File", "Records"});
    tabs->addTab(registers_, "Re&gisters");
    tabs->addTab(files_, "&Files");
    callStack_ = new QListWidget;
    tabs->addTab(callStack_, "Call S&tack");
    const char* names[] = {"Serial Out", "System", "Wedge"};
    // Tab d holds the log of logged device d, in the same order as deviceLog() indexes logs_ by
    // casting run::Device.
    for (std::size_t d = 0; d < run::kLoggedDeviceCount; ++d) {
        auto* log = new QPlainTextEdit;
        log->setReadOnly(true);
        log->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        logs_[d] = log;
        tabs->addTab(log, names[d]);
    }
    // refresh() lists the call stack rows first and the current location last. With two calls,
    // rows 0 and 1 show those calls and a click on row 2 shows the current node.
    connect(callStack_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!session_) return;
        const int row = callStack_->row(item);
        const std::vector<run::NodeLocation> calls = session_->callStack();
        if (row >= 0 && static_cast<std::size_t>(row) < calls.size())
            emit showRequested(calls[static_cast<std::size_t>(row)]);
        else if (auto here = session_->currentLocation())
            emit showRequested(*here);
    });
    return tabs;
}

// The terminal starts from its defaults, except for a clock set from the clock field by
// run::makeClock.
run::Terminal RunPanel::initialTerminal() const {
    run::Terminal terminal;
    const QDateTime t = clock_->dateTime();
    run::makeClock(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                   t.time().minute(), t.time().second(), terminal.clock);
    return terminal;
}

bool RunPanel::start(const CDocContext& application, std::string& error) {
    // On failure session_ becomes null, which also drops any earlier run. refresh() then shows "No
    // run", and `error` is left for the caller.
    session_ = run::RunSession::start(application, initialTerminal(), error);
    if (!session_) {
        refresh();
        return false;
    }
    // After the title is set, the new run goes on to its first wait or its end before the panel
    // shows it.
    setWindowTitle("Run - " + QString::fromStdU16String(fullName(application.rootFrame())));
    session_->continueRun();
    refresh();
    return true;
}

// The new run uses the running session's copy of the application. The old session stays in place
// if the new one fails to start; the error goes to the status line.
void RunPanel::restartWithClock() {
    if (!session_) return;
    std::string error;
    std::unique_ptr<run::RunSession> next =
        run::RunSession::start(session_->application(), initialTerminal(), error);
    if (!next) {
        status_->setText(QString::fromStdString(error));
        return;
    }
    session_ = std::move(next);
    session_->continueRun();
    refresh();
}

void RunPanel::stop() {
    // Dropping the session makes refresh() grey every control and return early, so the screen,
    // tables, logs and call stack keep what they last showed.
    session_.reset();
    refresh();
}

// These public actions check for a session themselves; refresh() greys Continue and Step, but
// callers can also reach them directly.
void RunPanel::continueRun() {
    if (!session_) return;
    session_->continueRun();
    refresh();
}

void RunPanel::step() {
    if (!session_) return;
    session_->step();
    refresh();
}

void RunPanel::restart() {
    if (!session_) return;
    // After the restart the run continues to its first wait, as in start().
    session_->restart();
    session_->continueRun();
    refresh();
}

void RunPanel::deliver(const run::RunEvent& event) {
    // An event is ignored, without a refresh, unless the run is waiting.
    if (!session_ || session_->engine().state() != run::RunState::Waiting) return;
    session_->deliver(event);
    refresh();
}

void RunPanel::refresh() {
    const run::RunSession* s = session_.get();
    // Waiting and ended are read once, and the engine's wait descriptions once. A function key is
    // enabled only while waiting and only when some description begins with
    // run::functionKeyName(key).
    const bool waiting = s && s->engine().state() == run::RunState::Waiting;
    const bool ended = s && s->engine().state() == run::RunState::Ended;
    std::vector<std::string> waits;
    if (s) waits = s->engine().waitsFor();
    auto takes = [&](std::string_view what) {
        for (const std::string& w : waits)
            if (std::string_view(w).starts_with(what)) return true;
        return false;
    };
    for (int key = 1; key <= run::kFunctionKeyCount; ++key)
        functionKey(key)->setEnabled(waiting && takes(run::functionKeyName(key)));
    // The text inputs and Let Time Pass are enabled on any wait, whatever the run waits for.
    for (QWidget* w : {static_cast<QWidget*>(keysField_), static_cast<QWidget*>(enter_),
                       static_cast<QWidget*>(clear_)})
        w->setEnabled(waiting);
    scanField_->setEnabled(waiting);
    scan_->setEnabled(waiting);
    serialField_->setEnabled(waiting);
    send_->setEnabled(waiting);
    wait_->setEnabled(waiting);
    // Continue and Step need a run that is neither waiting nor ended.
    continue_->setEnabled(s && !waiting && !ended);
    step_->setEnabled(s && !waiting && !ended);
    for (QPushButton* b : {restart_, stop_, record_, transcript_}) b->setEnabled(s != nullptr);
    clock_->setEnabled(s != nullptr);

    // With no session the method stops here, so the views below keep their last contents.
    if (!s) {
        status_->setText("No run. Run (F5) starts one.");
        return;
    }
    const run::RunEngine& engine = s->engine();
    screen_->show(engine.terminal().screen, engine.geometry());
    QString text;
    // The status reads "Ended: …", "Waits at X for a, b" or "Stopped before X". When the run has
    // not ended and has no current location, the status is empty.
    if (ended) {
        text = "Ended: " + QString::fromStdString(engine.endText());
    } else if (auto here = s->currentLocation()) {
        text = (waiting ? "Waits at " : "Stopped before ") + locationText(*here);
        if (waiting) {
            QStringList list;
            for (const std::string& w : waits) list << QString::fromStdString(w);
            text += " for " + list.join(", ");
        }
    }
    status_->setText(text);
    fillRegisters();
    fillFiles();
    for (std::size_t d = 0; d < run::kLoggedDeviceCount; ++d) {
        const QString log = fromBytes(engine.terminal().deviceLogs[d]);
        // A log is reloaded only when its text differs, since setPlainText resets the view.
        if (logs_[d]->toPlainText() != log) logs_[d]->setPlainText(log);
    }
    // The list is rebuilt as the call stack followed by the current location; the itemClicked
    // handler depends on this order.
    callStack_->clear();
    for (const run::NodeLocation& call : s->callStack()) callStack_->addItem(locationText(call));
    if (auto here = s->currentLocation()) callStack_->addItem(locationText(*here));
    // stopped is sent after every refresh that has a session.
    emit stopped();
}

// There is one row per register the application declares, in its order. The value cell is empty
// when the terminal holds no value for the register, and both cells are marked when the session
// lists the register as changed. It is called only from refresh() after the session check.
void RunPanel::fillRegisters() {
    const run::Terminal& terminal = session_->engine().terminal();
    const CDocContext& app = session_->application();
    registers_->setRowCount(static_cast<int>(app.registers().size()));
    int row = 0;
    for (const auto& [key, decl] : app.registers()) {
        const std::u16string& name = decl->name();
        auto value = terminal.registers.find(name);
        auto* nameItem = new QTableWidgetItem(QString::fromStdU16String(name));
        auto* valueItem = new QTableWidgetItem(
            value == terminal.registers.end() ? QString() : fromBytes(value->second));
        const bool changed = session_->changedRegisters().count(name) != 0;
        mark(nameItem, changed);
        mark(valueItem, changed);
        registers_->setItem(row, 0, nameItem);
        registers_->setItem(row, 1, valueItem);
        ++row;
    }
}

void RunPanel::fillFiles() {
    const run::Terminal& terminal = session_->engine().terminal();
    const CDocContext& app = session_->application();
    // A file's records share one cell, one record per line; resizeRowsToContents then gives each
    // row the height of its records.
    files_->setRowCount(static_cast<int>(app.files().size()));
    int row = 0;
    for (const auto& [key, decl] : app.files()) {
        const std::u16string& name = decl->name();
        QStringList records;
        if (auto file = terminal.files.find(name); file != terminal.files.end())
            for (const run::Record& record : file->second) records << fromBytes(record);
        auto* nameItem = new QTableWidgetItem(QString::fromStdU16String(name));
        auto* recordsItem = new QTableWidgetItem(records.join('\n'));
        const bool changed = session_->changedFiles().count(name) != 0;
        mark(nameItem, changed);
        mark(recordsItem, changed);
        files_->setItem(row, 0, nameItem);
        files_->setItem(row, 1, recordsItem);
        ++row;
    }
    files_->resizeRowsToContents();
}

// QFile::encodeName turns the chosen path into local 8-bit form for writeFileSafely. The status
// line then reports the saved path or the write error; a cancelled choice changes nothing.
void RunPanel::saveText(const QString& caption, const QString& suggested, const std::string& text) {
    const std::optional<QString> path = chooseFile(caption, suggested);
    if (!path) return;
    const FileResult written = writeFileSafely(QFile::encodeName(*path).toStdString(), text);
    if (!written.ok)
        status_->setText("Cannot write " + *path + ": " + QString::fromStdString(written.error));
    else
        status_->setText("Saved " + *path);
}

}  // namespace tarvo::ui
