// The script writer: one function per container record of the script text;
// the node records are node_records.cpp's.
#include "tarvo/script/script_writer.h"

#include <cstdio>
#include <map>

#include "node_records.h"
#include "tarvo/common/vocabulary.h"
#include "tarvo/model/exit_chain.h"
#include "tarvo/model/model.h"
#include "tarvo/script/ansi_codec.h"

namespace tarvo::script {

namespace {

// Records that sit directly inside a container (descriptions, entries, node headers) use the
// four-space indent, and the sections inside them use the eight-space one.
constexpr const char* kIndent4 = "    ";
constexpr const char* kIndent8 = "        ";

// Conversion to the code page happens without a check of its own; save runs
// findUnrepresentableText first and stops if anything is listed, so text reaching the writer on
// that path already fits.
std::string ansi(std::u16string_view text) {
    return wideToAnsi(text);
}

std::string word(WordTable table, std::size_t code) {
    return std::string(wordAt(table, code));
}

std::string type(NodeType t) {
    return ansi(typeName(t));
}

std::string quoted(std::u16string_view text) {
    return "\"" + ansi(text) + "\"";
}

// Each coordinate goes through scriptCoordinate, so the point (3.4, 7.6) is written as "3 8".
std::string coords(const PointD& p) {
    return std::to_string(scriptCoordinate(p.x)) + " " + std::to_string(scriptCoordinate(p.y));
}

std::string descriptionText(std::u16string_view text) {
    return ansi(writtenDescription(text));
}

class Writer {
  public:
    explicit Writer(const CDocContext& doc) : doc_(doc) {}

    // Sections come in a fixed order: header, settings, declarations, the root frame with all its
    // child frames, then the subroutines. The ";" between the root frame and the first subroutine
    // comes from frame() itself, and this loop only adds the ones between subroutines.
    std::string run(const std::string& path) {
        header(path);
        settingsLines();
        declarations();
        frame(doc_.rootFrame());
        bool first = true;
        for (const auto& [key, sub] : doc_.subroutines()) {
            (void)key;
            if (!first) out_ += ";";
            first = false;
            subroutine(*sub);
        }
        out_ += "\n";
        // Line ends are converted once, after the whole text is built, so every "\n", including
        // the final one, becomes CR LF.
        return toDiskLineEnds(out_);
    }

  private:
    // Every line feed becomes CR LF on disk, as in the desktop's text mode.
    static std::string toDiskLineEnds(const std::string& text) {
        std::string out;
        // Reserves about one extra byte per sixteen for the CRs that will be added.
        out.reserve(text.size() + text.size() / 16);
        for (char ch : text) {
            if (ch == '\n') out += '\r';
            out += ch;
        }
        return out;
    }

    void header(const std::string& path) {
        const AppSettings& s = doc_.settings;
        out_ += "/* Tarvo Script Program : " + path + " @ ";
        // Eight numbers in a fixed order; the half-grid values use unsigned integer division, so a
        // grid width of 15 gives 7.
        const long values[] = {s.gridWidth,
                               s.gridHeight,
                               static_cast<long>(static_cast<unsigned>(s.gridWidth) / 2u),
                               static_cast<long>(static_cast<unsigned>(s.gridHeight) / 2u),
                               s.frameWidth,
                               s.frameHeight,
                               s.nodeWidth,
                               s.nodeHeight};
        for (long v : values) out_ += std::to_string(v) + " ";
        // The font face is quoted after the eight numbers and their trailing spaces, followed by
        // fixed text that closes the header comment.
        out_ += quoted(s.fontFace) + " -13 C00 3 */";
    }

    void settingsLines() {
        const AppSettings& s = doc_.settings;
        // The model code indexes the model-name table; save replaces the not-found marker with
        // kConvertedModel before writing, so a saved script names a table entry.
        out_ += "\nPortable \"" + word(words::modelNames(), s.model) + "\"";
        out_ += "\nLanguage " + quoted(s.promptLanguage);
        // Charset lines are written only for model 0 or 1, and only when the prompt language is
        // not "Wst8".
        if (s.model <= 1 && s.promptLanguage != u"Wst8") charsetLines();
        // Only an other-language value of exactly "Wst12" gives size 12; any other value, empty
        // included, gives 8.
        out_ += s.otherLanguage == u"Wst12" ? "\nSystemFontSize 12" : "\nSystemFontSize 8";
    }

    // Writes charset codes ten per line, and the last line carries its own count. For example, 23
    // characters give two "Charset 10" lines and one "Charset 3" line.
    void charsetLines() {
        std::string buffer;
        int inBuffer = 0;
        int written = 0;
        for (char16_t ch : doc_.charset().characters()) {
            // The limit is tested before a character is added, so exactly kMaxDisplayCharacters
            // codes can be written and no more.
            if (written == static_cast<int>(kMaxDisplayCharacters)) break;
            char hex[24];
            // A char16_t is at most 0xffff, so "%04x" always yields exactly four hex digits and
            // the buffer is never short.
            std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(ch));
            if (!buffer.empty()) buffer += " ";
            buffer += hex;
            ++inBuffer;
            ++written;
            if (inBuffer == 10) {
                out_ += "\nCharset 10 \"" + buffer + "\"";
                buffer.clear();
                inBuffer = 0;
            }
        }
        if (!buffer.empty())
            out_ += "\nCharset " + std::to_string(inBuffer) + " \"" + buffer + "\"";
    }

    // Registers, files and fields each end with a comma, while templates are separated by commas.
    // The list is closed only when templates exist, and save refuses a document without templates,
    // so a saved script has it closed.
    void declarations() {
        out_ += "\nDeclarations (";
        for (const auto& [key, reg] : doc_.registers()) {
            (void)key;
            out_ += std::string("\n") + kIndent4 + "REG " + quoted(reg->name()) + ".128,";
        }
        for (const auto& [key, file] : doc_.files()) {
            (void)key;
            out_ += std::string("\n") + kIndent4 + "FILE " + quoted(file->name()) + ",";
        }
        for (const auto& [key, field] : doc_.fields()) {
            (void)key;
            out_ += std::string("\n") + kIndent4 + "FIELD " + quoted(field->name()) + ".";
            // A fixed field writes its length; any other field writes 0 and then the delimiter as
            // a number, so a comma delimiter gives "FIELD \"x\".0.44,".
            if (field->kind == FieldKind::Fixed)
                out_ += std::to_string(static_cast<unsigned>(field->length)) + ",";
            else
                out_ += "0." + std::to_string(static_cast<unsigned>(field->delimiter)) + ",";
        }
        bool firstTemplate = true;
        for (const auto& [key, tmpl] : doc_.templates()) {
            (void)key;
            if (!firstTemplate) out_ += ",";
            firstTemplate = false;
            out_ += std::string("\n") + kIndent4 + "TEMPLATE " + quoted(tmpl->name()) + " (";
            // Template fields go one per line in stored order, with commas only between them; the
            // template is closed with " )".
            for (size_t i = 0; i < tmpl->fields.size(); ++i) {
                if (i > 0) out_ += ",";
                out_ += std::string("\n") + kIndent8 + quoted(tmpl->fields[i]);
            }
            out_ += " )";
        }
        if (!doc_.templates().empty()) out_ += " )";
    }

    // ---- containers -------------------------------------------------------

    void frame(const CFrameNode& f) {
        // Frames are named by their full name, and the frame's own position goes into a comment.
        out_ += "\nFrame " + quoted(fullName(f)) + "( /* " + coords(f.position) + " */";
        description(kIndent4, f);
        for (const auto& sub : f.ownedSubroutines)
            out_ += std::string("\n") + kIndent4 + "/* Description Subs " + quoted(sub) + " */";
        entry(f);
        // Each exit's bend points: those of the first record (in key order)
        // that names the exit and has any.
        std::map<std::u16string_view, const ExitRecord*> bentRecords;
        // try_emplace keeps the first record per exit name, and records without bend points are
        // skipped before that, so a later record that has points still counts.
        for (const auto& [key, rec] : f.exitRecords)
            if (!rec.link.bendPoints.empty()) bentRecords.try_emplace(rec.exitName, &rec);
        // Exit records are written before all other nodes, in the nodes' key order.
        for (const auto& [key, node] : f.nodes()) {
            if (node->type() != NodeType::Exit) continue;
            auto bent = bentRecords.find(node->name());
            exitRecord(f, static_cast<const CExitNode&>(*node),
                       bent == bentRecords.end() ? nullptr : bent->second);
        }
        std::vector<const CNodeBase*> others;
        for (const auto& [key, node] : f.nodes())
            if (node->type() != NodeType::Exit) others.push_back(node.get());
        // A comma follows every node except the last, unless child frames follow it. With two
        // nodes and no children, only the first node gets a comma.
        for (size_t i = 0; i < others.size(); ++i) {
            nodeRecord(f, *others[i]);
            if (i + 1 < others.size() || !f.childFrames().empty()) out_ += ",";
        }
        bool firstChild = true;
        // Child frames are written recursively and separated by ";". Each child closes its own
        // parenthesis before the next one starts.
        for (const auto& [key, child] : f.childFrames()) {
            (void)key;
            if (!firstChild) out_ += ";";
            firstChild = false;
            frame(*child);
        }
        out_ += ")";
        // Only the root frame adds this ";", and only when subroutines follow it.
        if (&f == &doc_.rootFrame() && !doc_.subroutines().empty()) out_ += ";";
    }

    // Every non-exit node is followed by a comma because the Return node always comes last. The
    // Return node gets four empty sections, and the two ")" close first the Return record and then
    // the subroutine.
    void subroutine(const CSubroutineNode& s) {
        out_ += "\nSubroutine " + quoted(s.name()) + "( /* " + coords(s.position) + " */";
        description(kIndent4, s);
        entry(s);
        for (const auto& [key, node] : s.nodes()) {
            (void)key;
            if (node->type() == NodeType::Exit) continue;  // never part of a subroutine
            nodeRecord(s, *node);
            out_ += ",";
        }
        const CReturnNode& r = s.returnNode();
        nodeHeader(s, r);
        out_ += std::string("\n") + kIndent8 + "Source(),";
        out_ += std::string("\n") + kIndent8 + "Special(),";
        out_ += std::string("\n") + kIndent8 + "Destination(),";
        out_ += std::string("\n") + kIndent8 + "Branch()";
        out_ += ")";
        out_ += ")";
    }

    // The description goes through writtenDescription before conversion and is wrapped in a
    // quoted, commented Description record.
    void description(const char* indent, const CNodeBase& node) {
        out_ += std::string("\n") + indent + "/* Description(\"" +
                descriptionText(node.description()) + "\") */";
    }

    // The entry's next link is written with the container's full name as a prefix. For a frame
    // whose entry leads straight to an exit, the end of the exit chain is appended as well.
    void entry(const CContainerNode& c) {
        const CEntryNode& e = c.entry();
        out_ += std::string("\n") + kIndent4 + "/* Entry " + quoted(e.name()) + "( " +
                coords(e.position) + " )*/";
        out_ += std::string("\n") + kIndent8 + "Branch (";
        const NodeLink& link = e.next;
        if (!link.isEmpty()) {
            out_ += type(link.targetType) + " " + quoted(fullName(c) + u"." + link.targetName);
            bendComment(link);
            if (link.targetType == NodeType::Exit && c.type() == NodeType::Frame) {
                auto* exit =
                    dynamic_cast<const CExitNode*>(c.findInNodes(NodeType::Exit, link.targetName));
                // If no exit with that name exists in the frame, or the chain has no end, nothing
                // extra is written.
                if (exit) {
                    if (const CNodeBase* fin =
                            finalTarget(static_cast<const CFrameNode&>(c), *exit))
                        out_ += " " + type(fin->type()) + " " + quoted(fullName(*fin));
                }
            }
        }
        out_ += " )";
    }

    // The whole exit record is written inside a comment.
    void exitRecord(const CFrameNode& f, const CExitNode& x, const ExitRecord* bent) {
        out_ += std::string("\n") + kIndent4 + "/* Exit " + quoted(x.name()) + "( " +
                coords(x.position) + " */";
        out_ += std::string("\n") + kIndent8 + "/* Description(\"" +
                descriptionText(x.description()) + "\") */";
        out_ += std::string("\n") + kIndent8 + "/* Branch(";
        std::u16string target = x.target.targetName;
        // The parent's own name is used as the prefix, not its full name. In a root frame the
        // target name stays bare; in a frame whose parent is "Main", the target "Done" becomes
        // "Main.Done".
        if (f.parentFrame) target = f.parentFrame->name() + u"." + target;
        out_ += " " + type(x.target.targetType) + " " + quoted(target);
        // The bend points come from the record chosen in frame(), not from the exit node itself.
        if (bent) {
            out_ += " (";
            for (const PointD& p : bent->link.bendPoints) out_ += " " + coords(p);
            out_ += " )";
        }
        out_ += " )) */";
    }

    // exitChainEnd may return null, and every caller checks for that before using the result.
    const CNodeBase* finalTarget(const CFrameNode& frame, const CExitNode& exit) const {
        return exitChainEnd(doc_, frame, exit);
    }

    // ---- node records -----------------------------------------------------

    void nodeHeader(const CContainerNode& c, const CNodeBase& node) {
        // The node is named as its container's full name, a dot, and the node's name, e.g.
        // "Main.Sub" and "Read" give "Main.Sub.Read".
        out_ += std::string("\n") + kIndent4 + type(node.type()) + " " +
                quoted(fullName(c) + u"." + node.name()) + "( /* " + coords(node.position) + " */";
        description(kIndent8, node);
    }

    // Every section ends with a comma, so the branch written after it must always close the
    // record.
    void section(const char* name, const std::string& contents) {
        out_ += std::string("\n") + kIndent8 + name + "(" + contents + "),";
    }

    // The default end "))" closes both the Branch and the node record.
    void branch(const std::string& contents, std::string_view end = "))") {
        out_ += std::string("\n") + kIndent8 + "Branch(" + contents + std::string(end);
    }

    /// What the node records of node_records.cpp write through, for the
    /// nodes of one container.
    class ContainerOut : public RecordOut {
      public:
        // Holds the writer and the container by reference, so that target names resolve against
        // this container. It lives only for the one nodeRecord call that creates it.
        ContainerOut(Writer& w, const CContainerNode& c) : w_(w), c_(c) {}
        void section(const char* name, const std::string& contents) override {
            w_.section(name, contents);
        }
        void branch(const std::string& contents, std::string_view end) override {
            w_.branch(contents, end);
        }
        std::string source(const SourceOperand& op) override { return w_.source(op); }
        std::string destination(const DestinationOperand& op) override {
            return w_.destination(op);
        }
        std::string displayLines(const DisplayText& text) override { return w_.displayLines(text); }
        std::string target(const NodeLink& link) override { return w_.target(c_, link); }
        std::string twoTargets(const NodeLink& next, const NodeLink& error) override {
            return w_.twoTargets(c_, next, error);
        }
        std::string selfTarget(const CNodeBase& node) override {
            // Names the node itself as a branch target, with the same prefixing as nodeHeader.
            return " " + type(node.type()) + " " + quoted(fullName(c_) + u"." + node.name());
        }

      private:
        Writer& w_;
        const CContainerNode& c_;
    };

    void nodeRecord(const CContainerNode& c, const CNodeBase& node) {
        nodeHeader(c, node);
        ContainerOut out(*this, c);
        // When writeNodeRecord returns false, the node still gets a well-formed record with four
        // empty sections.
        if (writeNodeRecord(out, node)) return;
        section("Source", "");
        section("Special", "");
        section("Destination", "");
        branch("");
    }

    // ---- operands ---------------------------------------------------------

    std::string regField(const RegisterRef& r) {
        size_t position = 0;
        auto it = doc_.templates().find(r.templateName);
        if (it != doc_.templates().end()) position = it->second->positionOf(r.fieldName);
        return "REGFIELD " + quoted(r.registerName) + "." + quoted(r.templateName) + "." +
               std::to_string(position) + "/*" + ansi(r.fieldName) + "*/";
    }

    // An Index location writes the quoted index register, and a Number location writes the record
    // number. A value outside the four enumerators falls back to "First".
    static std::string recordLocation(const FileRef& f) {
        switch (f.location) {
            case RecordLocation::First:
                return "First";
            case RecordLocation::Last:
                return "Last";
            case RecordLocation::Index:
                return quoted(f.indexRegister);
            case RecordLocation::Number:
                return std::to_string(f.recordNumber);
        }
        return "First";
    }

    std::string source(const SourceOperand& op) {
        switch (op.kind) {
            case SourceKind::Literal:
                return "LITERAL " + quoted(op.literal);
            case SourceKind::Register:
                // A register field is written by its template position, and a whole register by
                // its name.
                return op.reg.isField ? regField(op.reg) : "REG " + quoted(op.reg.registerName);
            case SourceKind::File:
                if (op.file.isRecord)
                    return "FILERECORD " + quoted(op.file.fileName) + "." + recordLocation(op.file);
                return "FILE " + quoted(op.file.fileName);
        }
        // A source kind outside the three cases yields empty operand text.
        return {};
    }

    std::string destination(const DestinationOperand& op) {
        if (op.kind == DestinationKind::Register) {
            // A register field carries no write word; a whole register is followed by the word for
            // its write mode.
            if (op.reg.isField) return regField(op.reg);
            return "REG " + quoted(op.reg.registerName) + ", " +
                   word(words::registerWriteWords(), static_cast<size_t>(op.registerWrite));
        }
        const FileRef& f = op.file;
        std::string text;
        // Only the record form uses recordLocation, and only Insert writes a location word from
        // the table. Every file form ends with the word for its write type.
        if (f.isRecord)
            text = "FILERECORD " + quoted(f.fileName) + "." + recordLocation(f);
        else if (f.writeType == FileWriteType::Insert)
            text = "FILE " + quoted(f.fileName) + "." +
                   word(words::recordLocations(), static_cast<size_t>(f.location));
        else
            text = "FILE " + quoted(f.fileName);
        return text + ", " + word(words::fileWriteWords(), static_cast<size_t>(f.writeType));
    }

    std::string displayLines(const DisplayText& text) {
        const AppSettings& s = doc_.settings;
        const bool doubleByte = isDoubleByteLanguage(s.promptLanguage);
        // The row count comes from the screen geometry of the language and model, capped at
        // kMaxDisplayRows.
        int rows = screenGeometry(s.promptLanguage, s.model).rows;
        if (rows > static_cast<int>(kMaxDisplayRows)) rows = static_cast<int>(kMaxDisplayRows);
        std::string out;
        for (int i = 0; i < rows; ++i) {
            if (i > 0) out += ", ";
            const std::u16string& row = text.rows[static_cast<size_t>(i)];
            // A row that is empty or holds only spaces finds no other character, so it is written
            // as NOLITERAL.
            if (row.find_first_not_of(u' ') == std::u16string::npos) {
                out += "NOLITERAL";
                continue;
            }
            out += "DISPLAYLITERAL ";
            // For a double-byte prompt language, a quoted list of charset positions comes first
            // and the quoted row follows it. A position of 26 is written as "1a ", and characters
            // at position 0 are left out of the list.
            if (doubleByte) {
                out += "\"";
                for (char16_t ch : row) {
                    size_t pos = doc_.charset().positionOf(ch);
                    if (pos == 0) continue;
                    char hex[24];
                    std::snprintf(hex, sizeof hex, "%02zx ", pos);
                    out += hex;
                }
                out += "\"";
            }
            out += quoted(row);
        }
        return out;
    }

    // ---- branch targets ---------------------------------------------------

    std::string target(const CContainerNode& c, const NodeLink& link) {
        // An empty link produces no text at all, so the Branch stays empty.
        if (link.isEmpty()) return {};
        std::string out = " " + type(link.targetType);
        const std::u16string container = fullName(c);
        // Subroutines are named without any container prefix.
        if (link.targetType == NodeType::Subroutine) {
            out += " " + quoted(link.targetName);
        } else if (link.targetType == NodeType::Exit) {
            auto* exit =
                dynamic_cast<const CExitNode*>(c.findInNodes(NodeType::Exit, link.targetName));
            // The written type is the exit's own target type, or None when no exit of that name
            // exists in the container.
            NodeType own = exit ? exit->target.targetType : NodeType::None;
            // The exit is named in the enclosing container: the full name up to its last dot.
            // "Main.Sub" and exit "Out" give "Main.Out", and a name without a dot is used whole.
            size_t dot = container.rfind(u'.');
            std::u16string outer =
                dot == std::u16string::npos ? container : container.substr(0, dot);
            out += " " + type(own) + " " + quoted(outer + u"." + link.targetName);
            // When the exit leads to another exit, the chain's end is added, or NO_REF "" when it
            // has none.
            if (own == NodeType::Exit) {
                const CNodeBase* fin = nullptr;
                if (exit && c.type() == NodeType::Frame)
                    fin = finalTarget(static_cast<const CFrameNode&>(c), *exit);
                if (fin)
                    out += " " + type(fin->type()) + " " + quoted(fullName(*fin));
                else
                    out += " NO_REF \"\"";
            }
            // Exit targets always carry a trailing comment: an empty one here, or the bend-point
            // list below.
            if (link.bendPoints.empty()) out += " /* */";
        } else {
            out += " " + quoted(container + u"." + link.targetName);
        }
        if (!link.bendPoints.empty()) {
            out += " /*";
            for (const PointD& p : link.bendPoints) out += " " + coords(p);
            out += " */";
        }
        return out;
    }

    // Writes the same bend-point comment that target() builds, but appends it straight to the
    // output.
    void bendComment(const NodeLink& link) {
        if (link.bendPoints.empty()) return;
        out_ += " /*";
        for (const PointD& p : link.bendPoints) out_ += " " + coords(p);
        out_ += " */";
    }

    // Next link A, error link B: an empty A is replaced by B and an empty B by A,
    // so a single filled link is written on both sides of the ", "; the copy
    // that stands in for the empty link carries the mark that keeps it empty.
    std::string twoTargets(const CContainerNode& c, const NodeLink& a, const NodeLink& b) {
        auto side = [&](const NodeLink& own, const NodeLink& other) {
            if (!own.isEmpty()) return target(c, own);
            std::string standIn = target(c, other);
            if (!standIn.empty()) standIn += kEmptyLinkMark;
            return standIn;
        };
        // When both links are empty, both sides are empty and the result is just ", ".
        return side(a, b) + ", " + side(b, a);
    }

    // Only a reference is held, so the document must outlive the Writer.
    const CDocContext& doc_;
    std::string out_;
};

// ---- unrepresentable text -------------------------------------------------

class TextChecker {
  public:
    // Collects a label for each failing text in visit order; save joins these labels with ", "
    // into one report.
    explicit TextChecker(const CDocContext& doc) : doc_(doc) {}

    std::vector<std::string> run() {
        check("application font", doc_.settings.fontFace);
        for (const auto& [k, d] : doc_.registers()) named(*d);
        for (const auto& [k, d] : doc_.files()) named(*d);
        for (const auto& [k, d] : doc_.fields()) named(*d);
        for (const auto& [k, d] : doc_.templates()) named(*d);
        frame(doc_.rootFrame());
        for (const auto& [k, s] : doc_.subroutines()) container(*s);
        return found_;
    }

  private:
    // A text must fit the code page, and must not hold a double quote or a
    // line break of its own: either would end the quoted text or the line.
    void check(const std::string& what, std::u16string_view text, bool crlfAllowed = false) {
        // A double quote anywhere makes the text fail, and the loop then stops at once.
        bool bad = !isAnsiRepresentable(text) || text.find(u'"') != std::u16string_view::npos;
        for (size_t i = 0; i < text.size() && !bad; ++i) {
            // The CR LF pair is allowed only where crlfAllowed is set (descriptions). A lone CR or
            // LF always fails, so "a\r\nb" passes as a description while "a\nb" does not.
            if (crlfAllowed && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
                continue;
            }
            bad = text[i] == u'\r' || text[i] == u'\n';
        }
        if (bad) found_.push_back(what);
    }
    void named(const CNodeBase& node) {
        // Labels use the node's full name, so each one points to a single node, e.g. "Main.Read
        // name".
        std::string name = wideToAnsi(fullName(node));
        check(name + " name", node.name());
        check(name + " description", node.description(), true);
    }
    void frame(const CFrameNode& f) {
        container(f);
        // Child frames are checked recursively in the same order frame() writes them.
        for (const auto& [k, child] : f.childFrames()) frame(*child);
    }
    void container(const CContainerNode& c) {
        named(c);
        // Each node's name and description are checked, then every text its record holds, labelled
        // by the kind that forEachRecordText reports.
        for (const auto& [k, node] : c.nodes()) {
            named(*node);
            std::string name = wideToAnsi(fullName(*node));
            // Display rows of a double-byte prompt are written as positions.
            const bool doubleByte = isDoubleByteLanguage(doc_.settings.promptLanguage);
            forEachRecordText(*node, [&](const char* what, const std::u16string& text) {
                const std::string_view kind = what;
                if (kind == "display text" && doubleByte) return;
                check(name + " " + what, text);
            });
        }
    }

    const CDocContext& doc_;
    std::vector<std::string> found_;
};

}  // namespace

unsigned long scriptCoordinate(double value) {
    // Adding 0.5 and truncating rounds halves up: 2.5 gives 3 and 2.4 gives 2. Values below -0.5
    // and NaN fail the comparison and give 0.
    double v = value + 0.5;
    if (!(v > 0.0)) return 0;  // negatives and NaN
    // The result is clamped to the 32-bit maximum, so the cast never sees a value out of range.
    if (v >= 4294967295.0) return 4294967295UL;
    return static_cast<unsigned long>(v);
}

std::string ScriptWriter::write(const CDocContext& doc, const std::string& path) {
    // A fresh Writer per call means the output buffer always starts empty.
    return Writer(doc).run(path);
}

std::vector<std::string> ScriptWriter::findUnrepresentableText(const CDocContext& doc) {
    // An empty result means every checked text can be written as it is.
    return TextChecker(doc).run();
}

}  // namespace tarvo::script
