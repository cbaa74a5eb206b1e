// The script reader: a declarations phase, then container and node records
// read line by line (each node type's own lines in node_records.cpp), then
// the fixes that need the whole application.
#include "tarvo/script/script_reader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "node_records.h"
#include "tarvo/common/safe_file.h"
#include "tarvo/common/vocabulary.h"
#include "tarvo/model/link_targets.h"
#include "tarvo/model/model.h"
#include "tarvo/model/node_factory.h"
#include "tarvo/script/ansi_codec.h"
#include "tarvo/script/line_tokenizer.h"
#include "tarvo/common/diagnostic.h"
#include "tarvo/script/script_saver.h"

namespace tarvo::script {

namespace {

std::u16string wide(std::string_view text) {
    return ansiToWide(text);
}

// The part of a full name after its last full stop.
std::u16string lastPart(std::string_view fullName) {
    size_t dot = fullName.rfind('.');
    return wide(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

std::string trimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::string trim(std::string text) {
    text = trimRight(std::move(text));
    size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// A name the script can carry: the naming rules without their limit to codes
// up to 255. Bytes 0x80 to 0x9F stand for characters above that code in the
// script's code page (0x80 the euro sign, 0x9F Y with diaeresis; both come
// with UTF-8 text read as that code page), and the compiler takes them as
// they are, so a name holding them is kept, and written back byte for byte.
bool isScriptName(std::u16string_view name) {
    std::u16string western(name);
    for (char16_t& ch : western)
        if (ch > 0xFF) ch = u'x';
    return isValidName(western);
}

// A word of the file as a message can show it: control and non-ASCII bytes
// (binary junk) as "?", cut after a few dozen characters.
std::string printable(std::string_view word) {
    constexpr size_t kShown = 40;
    std::string out;
    for (char ch : word.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(ch);
        out += byte < 0x20 || byte >= 0x7F ? '?' : ch;
    }
    if (word.size() > kShown) out += "...";
    return out;
}

// The part of a full name before its last full stop; empty for a plain name.
std::string_view containerPart(std::string_view fullName) {
    size_t dot = fullName.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : fullName.substr(0, dot);
}

bool keywordType(const std::string& word, NodeType& type) {
    return !word.empty() && typeFromKeyword(wide(word), type);
}

// Splits at commas outside double quotes.
std::vector<std::string> splitItems(std::string_view text) {
    std::vector<std::string> items(1);
    bool inQuote = false;
    for (char ch : text) {
        if (ch == '"') inQuote = !inQuote;
        if (ch == ',' && !inQuote)
            items.emplace_back();
        else
            items.back() += ch;
    }
    return items;
}

// The empty-link mark without its leading blank.
std::string_view trimmedMark() {
    return kEmptyLinkMark.substr(kEmptyLinkMark.find_first_not_of(' '));
}

// Reads "x y" pairs of a bend-point comment; a token starting with "(" is skipped.
void readBendPoints(LineTokenizer& t, std::vector<PointD>& points) {
    for (;;) {
        std::string token = t.next(delims::kComment);
        if (!token.empty() && token[0] == '(') continue;
        long x = 0, y = 0;
        if (!parseDecimal(token, x)) return;
        if (!parseDecimal(t.next(delims::kComment), y)) return;
        points.push_back({static_cast<double>(x), static_cast<double>(y)});
    }
}

/// Also lends the node records (node_records.cpp) its operand and target forms.
class Reader : public RecordIn {
  public:
    Reader(DiagnosticSink& sink, std::string path, const AppSettings& defaults)
        : sink_(sink), path_(std::move(path)), defaults_(defaults) {}

    std::unique_ptr<CDocContext> run(std::string_view text) {
        doc_ = std::make_unique<CDocContext>();
        // What the script does not carry (grid, border, and in an old script
        // the model and languages) is what a new application would take.
        doc_->settings = defaults_;
        doc_->settings.previousVersion = 1;
        splitLines(text);
        if (failed_) return nullptr;
        header();
        declarations();
        if (!failed_) frames();
        if (!failed_ && frameCount_ == 0) {
            // Nothing of an application was read: opening it as an empty one
            // would pass off any text file as a script.
            failed_ = true;
            sink_.report(diagnostic(msg::kNoFrame, title::kError, {path_}));
        }
        if (failed_) return nullptr;
        afterLoad();
        if (!doc_->setPath(widenLatin1(path_))) {
            // Never opened as a new application: its next save would go elsewhere.
            sink_.report(diagnostic(msg::kErrorOpeningFile, title::kFileError,
                                    {path_ + ": the path is too long"}));
            return nullptr;
        }
        return std::move(doc_);
    }

  private:
    // ---- lines ------------------------------------------------------------

    void splitLines(std::string_view text) {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines_.emplace_back(line);
            start = end + 1;
        }
    }

    // Moves to the next line; false at the end of the file and after a line
    // too long to be a script line (a syntax error).
    bool nextLine() {
        if (failed_ || lineNo_ >= lines_.size()) return false;
        ++lineNo_;
        if (line().size() > kMaxScriptLineLength) {
            failed_ = true;
            sink_.report(
                diagnostic(msg::kLineTooLong, title::kError,
                           {path_, std::to_string(lineNo_), std::to_string(kMaxScriptLineLength)}));
            return false;
        }
        return true;
    }
    const std::string& line() const { return lines_[lineNo_ - 1]; }

    void syntaxError(size_t lineNo) {
        failed_ = true;
        sink_.report(diagnostic(msg::kSyntaxError, title::kError, {path_, std::to_string(lineNo)}));
    }
    void unexpectedEnd() {
        if (failed_) return;  // the reason was shown already
        failed_ = true;
        sink_.report(
            diagnostic(msg::kUnexpectedEnd, title::kError, {path_, std::to_string(lines_.size())}));
    }

    // ---- header and declarations ----------------------------------------

    void header() {
        if (!nextLine()) return;
        // The path before the "@" may hold one itself: the numbers follow the
        // last "@" before the quoted font face.
        const std::string_view head = line();
        const size_t faceClose = head.rfind('"');
        const size_t faceOpen = faceClose == std::string_view::npos || faceClose == 0
                                    ? std::string_view::npos
                                    : head.rfind('"', faceClose - 1);
        size_t at = head.rfind('@', faceOpen);
        if (at == std::string::npos) return;
        LineTokenizer t(std::string_view(line()).substr(at + 1));
        for (int i = 0; i < 4; ++i) t.next(delims::kSpace);
        int* sizes[] = {&doc_->settings.frameWidth, &doc_->settings.frameHeight,
                        &doc_->settings.nodeWidth, &doc_->settings.nodeHeight};
        for (int* size : sizes) {
            long v = 0;
            if (parseDecimal(t.next(delims::kSpace), v) && v > 0 && v <= 32767)
                *size = static_cast<int>(v);
        }
        std::string face;
        if (t.quoted(face) && !face.empty() && face.size() <= kMaxFontFaceLength)
            doc_->settings.fontFace = wide(face);
        long size = 0;
        parseDecimal(t.next(delims::kSpace), size);
        doc_->settings.fontSize = size <= 0 || size > 1000 ? 9 : static_cast<int>(size);
    }

    void newFormatLine() {
        oldFormat_ = false;
        doc_->settings.previousVersion = 0;
    }

    void declarations() {
        while (nextLine()) {
            LineTokenizer t(line());
            std::string word = t.next(delims::kWord);
            if (word.empty()) continue;
            if (word == "Declarations") {
                if (oldFormat_ && frameCount_ == 0) {
                    std::u16string base = widenLatin1(scriptBaseName(path_));
                    nameRoot(isValidName(base) ? base : u"Frame1", {0, 0});
                    frameCount_ = 1;
                }
            } else if (word == "Portable") {
                newFormatLine();
                std::string model;
                t.quoted(model);
                doc_->settings.model = lookupWord(words::modelNames(), model);
            } else if (word == "Language") {
                newFormatLine();
                std::string code = t.next(delims::kWord);
                if (code.size() <= kMaxLanguageCodeLength)
                    doc_->settings.promptLanguage = wide(code);
            } else if (word == "SystemFontSize") {
                newFormatLine();
                doc_->settings.otherLanguage = t.next(delims::kWord) == "12" ? u"Wst12" : u"Wst8";
            } else if (word == "Charset") {
                charsetLine(t);
            } else if (word == "TEMPLATE") {
                if (!templateRecord(t)) return;
            } else if (word == "FIELD") {
                std::string name;
                t.quoted(name);
                long length = 0, delimiter = 0;
                t.number(length);
                auto field = std::make_unique<CFieldDecl>(wide(name), 1);
                if (length != 0) {
                    // Kept as read, so the check before a build sees what the compiler would.
                    field->length = static_cast<int>(std::clamp<long>(length, 0, INT_MAX));
                } else if (t.number(delimiter) && delimiter > 0 && delimiter <= 255) {
                    field->setDelimiter(static_cast<char16_t>(delimiter));
                } else {
                    field->setDelimiter(u',');
                }
                doc_->addField(std::move(field));
            } else if (word == "FILE") {
                std::string name;
                t.quoted(name);
                const std::u16string fileName = wide(name);
                doc_->addFile(std::make_unique<CFileDecl>(
                    fileName, CDocContext::isDefaultDeclarationName(NodeType::File, fileName)));
            } else if (word == "REG") {
                std::string name;
                t.quoted(name);
                const std::u16string regName = wide(name);
                auto reg = std::make_unique<CRegisterDecl>(
                    regName, CDocContext::isDefaultDeclarationName(NodeType::Register, regName));
                long size = kRegisterSize;
                if (t.number(size)) reg->size = static_cast<int>(std::clamp<long>(size, 0, 0x7FFF));
                doc_->addRegister(std::move(reg));
            } else {
                --lineNo_;  // this line starts the frames
                return;
            }
        }
    }

    void charsetLine(LineTokenizer& t) {
        long count = 0;
        if (!t.number(count) || count < 0) return;
        charsetTotal_ += count;
        while (charsetRead_ < charsetTotal_) {
            std::string token = t.next(delims::kWord);
            if (token.empty()) return;
            unsigned long code = 0;
            auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), code, 16);
            ++charsetRead_;
            if (ec == std::errc() && end == token.data() + token.size() && code > 0 &&
                code <= 0xFFFF)
                doc_->charset().addCharacter(static_cast<char16_t>(code));
        }
    }

    bool templateRecord(LineTokenizer& t) {
        std::string name;
        t.quoted(name);
        const std::u16string tmplName = wide(name);
        auto tmpl = std::make_unique<CTemplateDecl>(
            tmplName, CDocContext::isDefaultDeclarationName(NodeType::Template, tmplName));
        CTemplateDecl* added = doc_->addTemplate(std::move(tmpl));
        std::string_view first = line();
        bool done = first.find(')') != std::string_view::npos;
        while (!done) {
            if (!nextLine()) {
                unexpectedEnd();
                return false;
            }
            LineTokenizer f(line());
            std::string field;
            if (f.quoted(field) && !trim(field).empty() && added) {
                if (doc_->findDeclaration(NodeType::Field, wide(field)))
                    added->fields.push_back(wide(field));
                else
                    sink_.report(
                        diagnostic(msg::kTemplateFieldUndefined, title::kFileReadError, {field}));
            }
            done = line().find(')') != std::string::npos;
        }
        return true;
    }

    // ---- frames phase -----------------------------------------------------

    void nameRoot(const std::u16string& name, PointD position) {
        CFrameNode& root = doc_->rootFrame();
        if (!root.setName(name)) root.setName(u"Frame1");
        root.lastAddedName = root.name();
        root.position = position;
        root.syncEmbeddedNames();
    }

    void frames() {
        while (!failed_ && nextLine()) {
            LineTokenizer t(line());
            std::string word = t.next(delims::kWord);
            if (word.empty()) continue;
            if (word == "Frame")
                frameRecord(t);
            else if (word == "Subroutine")
                subroutineRecord(t);
            else
                nodeRecord(word, t);
        }
    }

    // The quoted full name and the position that open a container or node
    // header; a missing part is a syntax error on this line.
    bool nameAndPosition(LineTokenizer& t, std::string& fullName, long& x, long& y) {
        if (!t.quoted(fullName) || fullName.empty() || !t.number(x) || !t.number(y)) {
            syntaxError(lineNo_);
            return false;
        }
        return true;
    }

    // Header, description and owned-subroutine lines of a frame or subroutine,
    // up to (not including) its Entry line.
    bool containerLines(LineTokenizer& t, CContainerNode& c, std::string& fullName) {
        long x = 0, y = 0;
        if (!nameAndPosition(t, fullName, x, y)) return false;
        c.position = {static_cast<double>(x), static_cast<double>(y)};
        while (nextLine()) {
            LineTokenizer d(line());
            std::string word = d.next(delims::kWord);
            if (word == "Entry") {
                --lineNo_;  // handed on to the node records
                return true;
            }
            if (word == "Description") {
                std::string text = d.upToQuote();
                if (trim(text) == "Subs") {
                    std::string sub;
                    if (d.quoted(sub) && c.type() == NodeType::Frame)
                        static_cast<CFrameNode&>(c).ownedSubroutines.push_back(wide(sub));
                } else {
                    appendDescription(d, c);
                }
            }
        }
        unexpectedEnd();
        return false;
    }

    void appendDescription(LineTokenizer& t, CNodeBase& node) {
        std::string text;
        if (!t.quoted(text) || text.find_first_not_of(' ') == std::string::npos) return;
        std::u16string out = node.description();
        std::u16string add = wide(text);
        for (size_t i = 0; i < add.size(); ++i) {
            if (add[i] == u'\\' && i + 1 < add.size() && add[i + 1] == u'n') {
                out += u"\r\n";
                ++i;
            } else {
                out += add[i];
            }
        }
        node.setDescription(out);
    }

    void frameRecord(LineTokenizer& t) {
        auto frame = std::make_unique<CFrameNode>();
        std::string fullName;
        if (!containerLines(t, *frame, fullName)) return;
        std::u16string name = lastPart(fullName);
        ++frameCount_;
        if (frameCount_ == 1) {
            nameRoot(isScriptName(name) ? name : u"Frame1", frame->position);
            CFrameNode& root = doc_->rootFrame();
            root.setDescription(frame->description());
            root.ownedSubroutines = frame->ownedSubroutines;
            current_ = &root;
            remember(fullName, root);
            return;
        }
        if (!frame->setName(name) || !isScriptName(name)) {
            syntaxError(lineNo_);
            return;
        }
        if (current_ && current_->type() == NodeType::Subroutine) {
            sink_.report(diagnostic(msg::kFrameInSubroutine, title::kFileReadError));
            dropped_ = true;
            return;
        }
        CFrameNode* parent = oldFormat_ ? &doc_->rootFrame() : parentOf(fullName);
        // Frame names are unique in the application; one of a name already
        // taken under another parent is opened under a new name.
        const bool twinInParent = parent->findChildFrame(name) != nullptr;
        bool taken = twinInParent || doc_->frames().count(makeNodeKey(NodeType::Frame, name)) != 0;
        auto* added = static_cast<CFrameNode*>(doc_->addNode(*parent, std::move(frame), taken));
        if (!added) {
            syntaxError(lineNo_);
            return;
        }
        if (added->name() != name) {
            sink_.report(
                diagnostic(msg::kFrameRenamedOnLoad, title::kWarning,
                           {path_, wideToAnsi(name), fullName, wideToAnsi(added->name())}));
            // The parent's links name the frame by its plain name; a twin in
            // the same parent keeps them.
            if (!twinInParent) renamedFrames_.push_back({parent, name, added->name()});
        }
        remember(fullName, *added);
        if (oldFormat_ && frameCount_ == 2)
            doc_->rootFrame().entry().next.setTarget(NodeType::Frame, added->name());
        current_ = added;
        dropped_ = false;
    }

    // The container under the full name the file gave it.
    void remember(const std::string& fullName, CContainerNode& c) {
        containersByFullName_.try_emplace(fullName, &c);
        writtenNames_.try_emplace(&c, fullName);
    }

    // The container a node's full name places it in; none for a plain name
    // or a name the file gave no container.
    CContainerNode* containerNamed(std::string_view prefix) const {
        if (prefix.empty()) return nullptr;
        if (current_) {
            auto own = writtenNames_.find(current_);
            if (own != writtenNames_.end() && own->second == prefix) return current_;
        }
        auto found = containersByFullName_.find(std::string(prefix));
        return found == containersByFullName_.end() ? nullptr : found->second;
    }

    CFrameNode* parentOf(const std::string& fullName) {
        // A frame read before under that full name, even when it was renamed.
        auto known = containersByFullName_.find(std::string(containerPart(fullName)));
        if (known != containersByFullName_.end() && known->second->type() == NodeType::Frame)
            return static_cast<CFrameNode*>(known->second);
        CFrameNode& root = doc_->rootFrame();
        std::vector<std::string> parts;
        size_t start = 0;
        for (;;) {
            size_t dot = fullName.find('.', start);
            parts.push_back(fullName.substr(start, dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        if (parts.size() < 2 || wide(parts[0]) != root.name()) return &root;
        CFrameNode* parent = &root;
        for (size_t i = 1; i + 1 < parts.size(); ++i)
            if (CFrameNode* f = parent->findChildFrame(wide(parts[i]))) parent = f;
        return parent;
    }

    void subroutineRecord(LineTokenizer& t) {
        auto sub = std::make_unique<CSubroutineNode>();
        std::string fullName;
        if (!containerLines(t, *sub, fullName)) return;
        std::u16string name = lastPart(fullName);
        if (!isScriptName(name) || !sub->setName(name)) {
            syntaxError(lineNo_);
            return;
        }
        sub->syncEmbeddedNames();
        if (!current_ || current_->type() != NodeType::Frame) {
            sink_.report(diagnostic(current_ ? msg::kSubroutineInSubroutine : msg::kNoActiveFrame,
                                    title::kFileReadError));
            dropped_ = true;
            return;
        }
        auto& frame = static_cast<CFrameNode&>(*current_);
        CSubroutineNode* added = doc_->addSubroutine(frame, std::move(sub));
        added->lastAddedName = name;  // references in the file use this name
        if (oldFormat_) frame.ownedSubroutines.push_back(added->name());
        remember(fullName, *added);
        current_ = added;
        dropped_ = false;
    }

    // ---- node records -----------------------------------------------------

    void nodeRecord(const std::string& word, LineTokenizer& t) {
        NodeType type = NodeType::None;
        if (!keywordType(word, type) || type == NodeType::Frame || type == NodeType::Subroutine ||
            isDeclarationType(type) || type == NodeType::None) {
            // The word, the line and the file, so the user can find it.
            // Appended piece by piece: GCC 12 at -O3 takes `"literal" + std::string`
            // for an overlapping copy (a false -Wrestrict).
            std::string where(1, '"');
            where += printable(word);
            where += "\" on line " + std::to_string(lineNo_) + " of '" + path_ + "'";
            sink_.report(diagnostic(msg::kUnrecognizedNodeType, title::kFileReadError, {where}));
            failed_ = true;
            return;
        }
        // A node belongs to the container its full name names, also when it
        // follows the records of a nested frame.
        if (!dropped_ && type != NodeType::Entry && type != NodeType::Return) {
            LineTokenizer ahead = t;
            std::string fullName;
            if (ahead.quoted(fullName))
                if (CContainerNode* named = containerNamed(containerPart(fullName)))
                    current_ = named;
        }
        // Records of a container that was dropped, or before any frame, are
        // read and thrown away.
        CContainerNode* container = dropped_ ? nullptr : current_;
        std::unique_ptr<CNodeBase> owned;
        CNodeBase* node = nullptr;
        if (type == NodeType::Entry) {
            if (container) node = &container->entry();
        } else if (type == NodeType::Return) {
            if (container && container->type() == NodeType::Subroutine)
                node = &static_cast<CSubroutineNode*>(container)->returnNode();
        } else {
            owned = createNode(type);
            node = owned.get();
        }
        std::unique_ptr<CNodeBase> scratch;
        if (!node) {
            // A Return outside a subroutine, or no container: read into a
            // throw-away node so the lines are consumed.
            scratch = createNode(
                type == NodeType::Entry || type == NodeType::Return ? NodeType::Display : type);
            node = scratch.get();
            if (!container && !dropped_)
                sink_.report(diagnostic(msg::kNoActiveFrame, title::kFileReadError));
        }
        if (!nodeLines(t, *node, type)) return;

        bool endsContainer = line().find(';') != std::string::npos;
        CNodeBase* filed = nullptr;
        if (owned && container)
            filed = fileNode(*container, std::move(owned));
        else if (!scratch)
            filed = node;  // the container's Entry or Return
        if (filed) branchLines_.push_back({container, filed, lineNo_});
        if (endsContainer && current_ && !dropped_) {
            if (current_->type() == NodeType::Subroutine)
                current_ = &doc_->rootFrame();
            else if (auto* parent = static_cast<CFrameNode*>(current_)->parentFrame)
                current_ = parent;
        } else if (endsContainer && dropped_) {
            dropped_ = false;
        }
    }

    std::unique_ptr<CNodeBase> createNode(NodeType type) {
        return makeNode(type, doc_->settings.model);
    }

    // Answers the node as filed, or none.
    CNodeBase* fileNode(CContainerNode& c, std::unique_ptr<CNodeBase> node) {
        const NodeType type = node->type();
        // Unique names only when the file repeats one, so loaded links stay as read.
        bool taken = c.findInNodes(type, node->name()) != nullptr;
        CNodeBase* added = doc_->addNode(c, std::move(node), taken);
        if (!added || type != NodeType::Exit || c.type() != NodeType::Frame) return added;
        auto& exit = static_cast<CExitNode&>(*added);
        auto& frame = static_cast<CFrameNode&>(c);
        ExitRecord record{exit.name(), exit.target};
        record.link.bendPoints = pendingExitBends_;
        frame.exitRecords[makeNodeKey(exit.target.targetType, exit.name())] = record;
        return added;
    }

    // The header line and the following lines of one node, up to its Branch line.
    bool nodeLines(LineTokenizer& t, CNodeBase& node, NodeType type) {
        std::string fullName;
        long x = 0, y = 0;
        if (!nameAndPosition(t, fullName, x, y)) return false;
        if (type != NodeType::Entry) {
            std::u16string name = lastPart(fullName);
            const std::u16string madeAs = node.name();
            if (!isScriptName(name) || !node.setName(name)) {
                syntaxError(lineNo_);
                return false;
            }
            // Unused keys and channels point at the node itself: under its
            // loaded name, not the default name it was made with.
            node.renameReferences(madeAs, node.name(), type);
        }
        node.position = {static_cast<double>(x), static_cast<double>(y)};
        pendingExitBends_.clear();
        while (nextLine()) {
            LineTokenizer s(line());
            std::string word = s.next(delims::kWord);
            if (word == "Description") {
                appendDescription(s, node);
            } else if (word == "Source" || word == "Special" || word == "Destination") {
                if (word == "Source" && !node.sourceOperand() && !readsOwnSource(node) &&
                    !std::string_view(s.rest()).starts_with(")")) {
                    sink_.report(diagnostic(msg::kUnexpectedType, title::kFileReadError));
                    continue;
                }
                readNodeSection(*this, word, s, node);
            } else if (word == "Branch") {
                branch(s, node);
                return true;
            } else if (!word.empty() && type == NodeType::Exit) {
                continue;
            } else if (!word.empty()) {
                syntaxError(lineNo_);
                return false;
            }
        }
        unexpectedEnd();
        return false;
    }

    // ---- sections ---------------------------------------------------------

    void recordLocation(LineTokenizer& t, FileRef& f) {
        if (t.peek() == '.') t.skip(1);
        if (t.peek() == '"') {
            std::string reg;
            t.quoted(reg);
            f.location = RecordLocation::Index;
            f.indexRegister = wide(reg);
            return;
        }
        std::string word = t.next(delims::kWord);
        long number = 0;
        if (word == "First") {
            f.location = RecordLocation::First;
        } else if (word == "Last") {
            f.location = RecordLocation::Last;
        } else if (parseDecimal(word, number)) {
            f.location = RecordLocation::Number;
            f.recordNumber =
                static_cast<std::int32_t>(std::clamp<long>(number, INT32_MIN, INT32_MAX));
        }
    }

    void regField(LineTokenizer& t, RegisterRef& r) {
        std::string reg, tmpl;
        t.quoted(reg);
        t.quoted(tmpl);
        // ".position", recomputed from the template on every save.
        if (t.peek() == '.') t.skip(1);
        long position = 0;
        std::string_view digits = t.rest();
        size_t length = 0;
        while (length < digits.size() && length < 9 && digits[length] >= '0' &&
               digits[length] <= '9')
            position = position * 10 + (digits[length++] - '0');
        t.skip(length);
        r.isField = true;
        r.registerName = wide(reg);
        r.templateName = wide(tmpl);
        // The field name follows inside a comment; names may hold characters
        // the word sets treat as delimiters ('|', spaces), but never "*/".
        std::string_view rest = t.rest();
        size_t open = rest.find_first_not_of(' ');
        if (open != std::string_view::npos && rest.substr(open).starts_with("/*")) {
            size_t close = rest.find("*/", open + 2);
            if (close != std::string_view::npos) {
                r.fieldName = wide(rest.substr(open + 2, close - open - 2));
                t.skip(close + 2);
                return;
            }
        }
        // A hand-written operand without the comment: the position names the field.
        auto tmplIt = doc_->templates().find(r.templateName);
        if (tmplIt != doc_->templates().end() && position >= 1 &&
            static_cast<size_t>(position) <= tmplIt->second->fields.size())
            r.fieldName = tmplIt->second->fields[static_cast<size_t>(position) - 1];
    }

    // Answers the first word so callers can read what follows.
    void source(LineTokenizer& t, SourceOperand& op) override {
        std::string word = t.next(delims::kWord);
        std::string text;
        if (word == "LITERAL") {
            op.kind = SourceKind::Literal;
            if (t.quoted(text)) op.literal = wide(text);
        } else if (word == "REG") {
            op.kind = SourceKind::Register;
            op.reg = {};
            if (t.quoted(text)) op.reg.registerName = wide(text);
        } else if (word == "REGFIELD") {
            op.kind = SourceKind::Register;
            op.reg = {};
            regField(t, op.reg);
        } else if (word == "FILE") {
            op.kind = SourceKind::File;
            op.file = {};
            if (t.quoted(text)) op.file.fileName = wide(text);
        } else if (word == "FILERECORD") {
            op.kind = SourceKind::File;
            op.file = {};
            op.file.isRecord = true;
            if (t.quoted(text)) op.file.fileName = wide(text);
            recordLocation(t, op.file);
        } else if (!word.empty()) {
            formNotKept();
        }
    }

    // An operand form the compiler reads but the model has no place for
    // (FILERECORDFIELD, a display text as an operand): the user hears of it
    // on load, before a save writes the operand differently.
    void formNotKept() override {
        if (warnedLine_ == lineNo_) return;
        warnedLine_ = lineNo_;
        sink_.report(
            diagnostic(msg::kFormNotKept, title::kWarning, {path_, std::to_string(lineNo_)}));
    }

    // Reads the next word; a word the table knows sets `out` to its code, any
    // other word leaves `out` as it was.
    template <class Enum, class Table>
    static void readWord(LineTokenizer& t, const Table& table, Enum& out) {
        std::uint8_t code = lookupWord(table, t.next(delims::kWord));
        if (code != kWordNotFound) out = static_cast<Enum>(code);
    }

    void fileWriteWord(LineTokenizer& t, FileRef& f) {
        readWord(t, words::fileWriteWords(), f.writeType);
    }

    void destination(LineTokenizer& t, DestinationOperand& op) override {
        std::string word = t.next(delims::kWord);
        std::string text;
        if (word == "REG") {
            op.kind = DestinationKind::Register;
            op.reg = {};
            if (t.quoted(text)) op.reg.registerName = wide(text);
            readWord(t, words::registerWriteWords(), op.registerWrite);
        } else if (word == "REGFIELD") {
            op.kind = DestinationKind::Register;
            op.reg = {};
            regField(t, op.reg);
        } else if (word == "FILE") {
            op.kind = DestinationKind::File;
            op.file = {};
            if (t.quoted(text)) op.file.fileName = wide(text);
            if (t.peek() == '.') {
                t.skip(1);
                readWord(t, words::recordLocations(), op.file.location);
            }
            fileWriteWord(t, op.file);
        } else if (word == "FILERECORD") {
            op.kind = DestinationKind::File;
            op.file = {};
            op.file.isRecord = true;
            if (t.quoted(text)) op.file.fileName = wide(text);
            recordLocation(t, op.file);
            fileWriteWord(t, op.file);
        } else if (!word.empty()) {
            formNotKept();
        }
    }

    void displayRows(LineTokenizer& t, DisplayText& text) override {
        const bool doubleByte = !doc_->settings.promptLanguage.starts_with(u"Wst");
        for (size_t row = 0; row < kMaxDisplayRows; ++row) {
            std::string word = t.next(delims::kWord);
            if (word == "NOLITERAL") {
                text.rows[row].clear();
            } else if (word == "DISPLAYLITERAL") {
                std::string first;
                t.quoted(first);
                if (!doubleByte) {
                    text.setRow(row, wide(first), nullptr);
                    continue;
                }
                // The row's own text may follow as a second quoted text; a
                // row written without it is followed by the next item.
                std::string ignored;
                if (t.peek() == '"') t.quoted(ignored);
                std::u16string chars;
                LineTokenizer positions(first);
                for (std::string p = positions.next(delims::kSpace); !p.empty();
                     p = positions.next(delims::kSpace)) {
                    unsigned long pos = 0;
                    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), pos, 16);
                    char16_t ch = 0;
                    if (ec == std::errc() && end == p.data() + p.size() &&
                        doc_->charset().characterAt(pos, ch))
                        chars += ch;
                }
                text.setRow(row, chars, &doc_->charset());
            } else {
                return;
            }
        }
    }

    // ---- branches -----------------------------------------------------------

    void target(std::string_view item, NodeLink& link) override {
        link.clear();
        LineTokenizer t(item);
        NodeType type = NodeType::None;
        if (!keywordType(t.next(delims::kWordLineEnds), type)) return;
        if (type == NodeType::Entry) type = NodeType::None;
        NodeType own = NodeType::None;
        if (type == NodeType::Exit) {
            std::string word = trim(t.upToQuote());
            keywordType(word, own);
        }
        std::string fullName;
        if (!t.quoted(fullName)) return;
        if (type == NodeType::None) return;
        link.setTarget(type, lastPart(fullName));
        if (own == NodeType::Exit) {
            // The final target written after the exit: a type word and a full name.
            t.next(delims::kWord);
            std::string ignored;
            t.quoted(ignored);
        }
        if (t.rest().find(trimmedMark()) != std::string_view::npos) {
            link.clear();  // a stand-in the writer wrote for an empty link
            return;
        }
        size_t comment = t.rest().find("/*");
        if (comment == std::string_view::npos) return;
        t.skip(comment);
        readBendPoints(t, link.bendPoints);
    }

    void branch(LineTokenizer& t, CNodeBase& node) {
        std::string contents(t.rest());
        // Drop the closing parentheses of the section, the node and the container.
        while (!contents.empty() &&
               std::string_view(") ;,").find(contents.back()) != std::string::npos)
            contents.pop_back();
        std::vector<std::string> items = splitItems(contents);
        auto item = [&](size_t i) -> std::string_view {
            return i < items.size() ? std::string_view(items[i]) : std::string_view();
        };
        if (node.type() == NodeType::Entry)
            target(item(0), static_cast<CEntryNode&>(node).next);
        else if (node.type() == NodeType::Exit)
            exitBranch(t, static_cast<CExitNode&>(node));
        else
            readNodeBranch(*this, items, node);
    }

    // `/* Branch( Display "App.Done" ( 5 6 ) )) */`: the exit's target, then
    // the bend points of the frame's exit link.
    void exitBranch(LineTokenizer& t, CExitNode& exit) {
        NodeType type = NodeType::None;
        std::string word = t.next(delims::kWord);
        std::string name;
        bool hasName = t.quoted(name);
        exit.target.clear();
        if (keywordType(word, type) && type != NodeType::None && hasName && !name.empty())
            exit.target.setTarget(type, lastPart(name));
        std::string_view rest = t.rest();
        size_t open = rest.find('(');
        if (open == std::string_view::npos) return;
        t.skip(open);
        readBendPoints(t, pendingExitBends_);
    }

    // ---- after the load -----------------------------------------------------

    void afterLoad() {
        returnReferences();
        for (const RenamedFrame& r : renamedFrames_) {
            for (const auto& [key, node] : r.parent->nodes())
                node->renameReferences(r.oldName, r.newName, NodeType::Frame);
            r.parent->entry().renameReferences(r.oldName, r.newName, NodeType::Frame);
        }
        subroutineOwners();
        reportMissingTargets();
    }

    // A subroutine belongs to the frame whose Subs list names it, wherever its
    // record stands; one that no frame lists stays with the frame it was
    // read in.
    void subroutineOwners() {
        std::map<std::u16string, CFrameNode*> lister;
        doc_->forEachContainer([&](CContainerNode& c) {
            if (c.type() != NodeType::Frame) return;
            auto& frame = static_cast<CFrameNode&>(c);
            for (const std::u16string& name : frame.ownedSubroutines)
                lister.try_emplace(name, &frame);
        });
        for (const auto& [key, sub] : doc_->subroutines()) {
            (void)key;
            auto found = lister.find(sub->name());
            if (found != lister.end()) sub->owningFrame = found->second;
        }
    }

    // Each link to a node the file does not hold, once, with its line.
    void reportMissingTargets() {
        std::string list;
        for (const BranchLine& b : branchLines_) {
            if (!b.container) continue;
            for (const MissingLinkTarget& m : missingLinkTargets(*doc_, *b.container, *b.node)) {
                if (!list.empty()) list += "; ";
                const CNodeBase& from = m.node->type() == NodeType::Entry ? *m.container : *m.node;
                list += "line " + std::to_string(b.lineNo) + ": " + wideToAnsi(fullName(from)) +
                        " (" + wideToAnsi(m.role) + ") to " +
                        wideToAnsi(typeName(m.link->targetType)) + " \"" +
                        wideToAnsi(m.link->targetName) + "\"";
            }
        }
        if (!list.empty())
            sink_.report(diagnostic(msg::kLinkTargetMissing, title::kWarning, {path_, list}));
    }

    void returnReferences() {
        for (const auto& [key, sub] : doc_->subroutines()) {
            (void)key;
            if (sub->lastAddedName != sub->name()) {
                for (const auto& [k, node] : sub->nodes()) {
                    (void)k;
                    node->renameReferences(sub->lastAddedName, sub->name(), NodeType::Return);
                }
                sub->lastAddedName = sub->name();
            }
        }
    }

    DiagnosticSink& sink_;
    std::string path_;
    std::unique_ptr<CDocContext> doc_;
    const AppSettings& defaults_;
    std::vector<std::string> lines_;
    size_t lineNo_ = 0;
    size_t warnedLine_ = 0;
    bool failed_ = false;
    bool oldFormat_ = true;
    int frameCount_ = 0;
    long charsetTotal_ = 0;
    long charsetRead_ = 0;
    CContainerNode* current_ = nullptr;
    std::map<std::string, CContainerNode*> containersByFullName_;
    std::map<const CContainerNode*, std::string> writtenNames_;
    struct RenamedFrame {
        CFrameNode* parent;
        std::u16string oldName, newName;
    };
    std::vector<RenamedFrame> renamedFrames_;
    // Every node whose Branch line was read, for the check of its targets.
    struct BranchLine {
        CContainerNode* container;
        CNodeBase* node;
        size_t lineNo;
    };
    std::vector<BranchLine> branchLines_;
    bool dropped_ = false;  // the current record's container was refused
    std::vector<PointD> pendingExitBends_;
};

}  // namespace

std::unique_ptr<CDocContext> ScriptReader::load(const std::string& path) {
    // A save killed while it rewrote the file in place left a mix of old and
    // new: the kept copy of the old contents goes back first.
    bool restored = false;
    if (FileResult undone = restoreUnfinishedWrite(path, &restored); !undone.ok) {
        sink_.report(diagnostic(msg::kErrorOpeningFile, title::kFileError, {undone.error}));
        return nullptr;
    }
    if (restored) sink_.report(diagnostic(msg::kUnfinishedSaveUndone, title::kWarning, {path}));
    std::string data;
    FileResult read = readWholeFile(path, data, kMaxScriptFileBytes);
    if (!read.ok) {
        // The reason names the path: missing, no regular file, too large.
        sink_.report(diagnostic(msg::kErrorOpeningFile, title::kFileError, {read.error}));
        return nullptr;
    }
    return loadText(data, path);
}

std::unique_ptr<CDocContext> ScriptReader::loadText(std::string_view text,
                                                    const std::string& path) {
    return Reader(sink_, path, defaults_).run(text);
}

}  // namespace tarvo::script
