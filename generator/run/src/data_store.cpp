// Reading and writing registers, register fields, files and records.
#include "tarvo/run/data_store.h"

#include <algorithm>
#include <limits>

#include "tarvo/model/declarations.h"
#include "tarvo/script/ansi_codec.h"

namespace tarvo::run {

namespace {

constexpr std::u16string_view kSystemDate = u"System Date";
constexpr std::u16string_view kSystemTime = u"System Time";

}  // namespace

// RunEngine::nextOrError puts this text in the end message when a faulting node has no error link.
std::string_view faultText(DataFault fault) {
    switch (fault) {
        case DataFault::None:
            return "no fault";
        case DataFault::MissingRecord:
            return "missing record";
        case DataFault::IndexNotANumber:
            return "the index register holds no record number";
        case DataFault::TooLong:
            return "the value does not fit";
        case DataFault::NoDestination:
            return "no destination";
        case DataFault::UnknownDeclaration:
            return "not declared";
        case DataFault::FieldNotInTemplate:
            return "the field is not in the template";
        case DataFault::MultipleToSingle:
            return "a whole file where one value belongs";
        case DataFault::NotANumber:
            return "not a number";
        case DataFault::DivisionByZero:
            return "division by zero";
        case DataFault::Overflow:
            return "overflow";
        case DataFault::Failed:
            return "the check failed";
    }
    // Reached only by a value outside the listed enumerators.
    return {};
}

// An empty text is a valid zero. A lone sign, a blank or any other non-digit fails, and a value
// beyond the int64 range fails with overflow set; value stays 0 on any failure.
bool parseDecimal(std::string_view text, std::int64_t& value, bool& overflow) {
    overflow = false;
    value = 0;
    if (text.empty()) return true;
    bool negative = false;
    std::size_t i = 0;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    // A sign with no digits after it, such as "-", is not a number.
    if (i == text.size()) return false;
    // Accumulate as a negative number: its range holds the most negative value.
    std::int64_t acc = 0;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        // acc * 10 - digit must not go below kMin, and (kMin + digit) / 10 truncates toward zero.
        // With digit 8 the bound is -922337203685477580, so an acc equal to it passes and lands
        // exactly on kMin. With digit 9 the bound is -922337203685477579, so the same acc
        // overflows.
        if (acc < (kMin + digit) / 10) {
            overflow = true;
            return false;
        }
        acc = acc * 10 - digit;
    }
    // 9223372036854775808 reaches kMin as a negative sum but has no positive int64, so it is
    // accepted only with a '-' sign.
    if (!negative && acc == kMin) {
        overflow = true;
        return false;
    }
    value = negative ? acc : -acc;
    return true;
}

// A file destination counts as none when its name is empty. A register destination counts as none
// when its name is empty or equals the text noDeclarationText gives for registers.
bool DataStore::isNoDestination(const DestinationOperand& d) {
    if (d.kind == DestinationKind::File) return d.file.fileName.empty();
    return d.reg.registerName.empty() ||
           d.reg.registerName == noDeclarationText(NodeType::Register);
}

const CRegisterDecl* DataStore::registerDecl(std::u16string_view name) const {
    auto it = doc_.registers().find(std::u16string(name));
    return it == doc_.registers().end() ? nullptr : it->second.get();
}

// A declared size of 0 or less, or one above kRegisterSize, falls back to kRegisterSize, so no
// register is ever longer than kRegisterSize.
DataFault DataStore::registerLimit(std::u16string_view name, std::size_t& limit) const {
    const CRegisterDecl* decl = registerDecl(name);
    if (!decl) return DataFault::UnknownDeclaration;
    limit = decl->size > 0 && decl->size <= kRegisterSize ? static_cast<std::size_t>(decl->size)
                                                          : kRegisterSize;
    return DataFault::None;
}

DataFault DataStore::readRegisterNamed(std::u16string_view name, Bytes& out) const {
    // System Date and System Time are tested before the declaration lookup, so they read the
    // simulated clock whether or not they are declared.
    if (name == kSystemDate) {
        out = clockDate(terminal_.clock);
        return DataFault::None;
    }
    if (name == kSystemTime) {
        out = clockTime(terminal_.clock);
        return DataFault::None;
    }
    // A declared register that was never written has no map entry and reads as empty.
    if (!registerDecl(name)) return DataFault::UnknownDeclaration;
    auto it = terminal_.registers.find(std::u16string(name));
    out = it == terminal_.registers.end() ? Bytes() : it->second;
    return DataFault::None;
}

// Splits `whole` by the template's fields from its start: a fixed field takes
// its length (or what is left), a variable field runs to its delimiter, which
// is consumed. `tail` is where the template's fields end.
static DataFault splitFields(const CDocContext& doc, const CTemplateDecl& tmpl,
                             std::string_view whole, std::vector<FieldPiece>& pieces,
                             std::size_t& tail) {
    std::size_t pos = 0;
    for (const std::u16string& name : tmpl.fields) {
        // A template field with no declaration stops the split with UnknownDeclaration, so a
        // successful split proves every field of the template is declared.
        auto it = doc.fields().find(name);
        if (it == doc.fields().end()) return DataFault::UnknownDeclaration;
        const CFieldDecl& field = *it->second;
        FieldPiece piece{pos, 0, false};
        if (field.kind == FieldKind::Fixed) {
            // A negative length counts as 0, and a field past the end of the data gets length 0
            // there. Fixed lengths 3 and 4 over "ABCDE" give pieces (0,3) and (3,2), with tail 5.
            piece.length =
                std::min(static_cast<std::size_t>(std::max(field.length, 0)), whole.size() - pos);
            pos += piece.length;
        } else {
            // With delimiter ',' over "ab,cd", the field is (0,2), delimited, and the next one
            // starts at 3. Without a delimiter the field takes the rest and is marked undelimited.
            const std::size_t found = whole.find(static_cast<char>(field.delimiter), pos);
            piece.length = (found == std::string_view::npos ? whole.size() : found) - pos;
            piece.delimited = found != std::string_view::npos;
            pos += piece.length + (piece.delimited ? 1 : 0);
        }
        pieces.push_back(piece);
    }
    // pos never passes whole.size(), so substr(tail) stays in range.
    tail = pos;
    return DataFault::None;
}

DataFault DataStore::locateField(const RegisterRef& ref, std::string_view whole,
                                 FieldLayout& layout) const {
    auto t = doc_.templates().find(ref.templateName);
    if (t == doc_.templates().end()) return DataFault::UnknownDeclaration;
    layout.tmpl = t->second.get();
    // A position of 0 means the field is not in the template; other positions are 1-based, so
    // target indexes pieces.
    const std::size_t position = layout.tmpl->positionOf(ref.fieldName);
    if (position == 0) return DataFault::FieldNotInTemplate;
    layout.target = position - 1;
    return splitFields(doc_, *layout.tmpl, whole, layout.pieces, layout.tail);
}

DataFault DataStore::readField(const RegisterRef& ref, const Bytes& whole, Bytes& out) const {
    FieldLayout layout;
    if (DataFault f = locateField(ref, whole, layout); f != DataFault::None) return f;
    const FieldPiece& p = layout.pieces[layout.target];
    out = whole.substr(p.start, p.length);
    return DataFault::None;
}

DataFault DataStore::readRegister(const RegisterRef& ref, Bytes& out) const {
    Bytes whole;
    if (DataFault f = readRegisterNamed(ref.registerName, whole); f != DataFault::None) return f;
    if (!ref.isField) {
        out = std::move(whole);
        return DataFault::None;
    }
    return readField(ref, whole, out);
}

// Record numbers are 1-based. Last on an empty file gives 0, and so MissingRecord. An index
// register that is undeclared fails with UnknownDeclaration. An empty, non-decimal or overflowing
// index is IndexNotANumber. An index that reads "3" selects records[2].
DataFault DataStore::selectRecord(const FileRef& ref, const RecordList& records,
                                  std::size_t& at) const {
    std::int64_t number = 0;
    switch (ref.location) {
        case RecordLocation::First:
            number = 1;
            break;
        case RecordLocation::Last:
            number = static_cast<std::int64_t>(records.size());
            break;
        case RecordLocation::Number:
            number = ref.recordNumber;
            break;
        case RecordLocation::Index: {
            Bytes text;
            if (DataFault f = readRegisterNamed(ref.indexRegister, text); f != DataFault::None)
                return f;
            bool overflow = false;
            if (text.empty() || !parseDecimal(text, number, overflow))
                return DataFault::IndexNotANumber;
            break;
        }
    }
    if (number < 1 || number > static_cast<std::int64_t>(records.size()))
        return DataFault::MissingRecord;
    at = static_cast<std::size_t>(number - 1);
    return DataFault::None;
}

RecordList* DataStore::fileRecords(std::u16string_view name) {
    if (doc_.files().find(std::u16string(name)) == doc_.files().end()) return nullptr;
    // operator[] creates an empty list for a declared file that holds no records yet, so writers
    // always get a list. An undeclared file gives nullptr.
    return &terminal_.files[std::u16string(name)];
}

DataFault DataStore::read(const SourceOperand& source, Value& out) const {
    switch (source.kind) {
        case SourceKind::Literal:
            // A literal is held as 16-bit text and turned into terminal bytes on every read.
            out = Value::of(script::wideToAnsi(source.literal));
            return DataFault::None;
        case SourceKind::Register:
            out.wholeFile = false;
            return readRegister(source.reg, out.single);
        case SourceKind::File:
            break;
    }
    const FileRef& ref = source.file;
    if (doc_.files().find(ref.fileName) == doc_.files().end()) return DataFault::UnknownDeclaration;
    // A static empty list keeps the address handed out valid after return for a declared file with
    // no records.
    static const RecordList kEmpty;
    auto it = terminal_.files.find(ref.fileName);
    const RecordList& records = it == terminal_.files.end() ? kEmpty : it->second;
    if (!ref.isRecord) {
        // The whole file is referred to by the list's address. writeFile compares that address to
        // spot a file written into itself.
        out = Value{true, {}, {}, &records};
        return DataFault::None;
    }
    std::size_t at = 0;
    if (DataFault f = selectRecord(ref, records, at); f != DataFault::None) return f;
    out = Value::of(records[at]);
    return DataFault::None;
}

DataFault DataStore::storeRegister(const std::u16string& name, Bytes value) {
    std::size_t limit = 0;
    if (DataFault f = registerLimit(name, limit); f != DataFault::None) return f;
    if (value.size() > limit) return DataFault::TooLong;
    // operator[] creates the entry before the comparison. An equal value returns without
    // notifying, so registerChanged fires only on a real change.
    Bytes& held = terminal_.registers[name];
    if (held == value) return DataFault::None;
    held = std::move(value);
    if (observer_) observer_->registerChanged(name);
    return DataFault::None;
}

DataFault DataStore::setRegister(std::u16string_view name, Bytes value) {
    return storeRegister(std::u16string(name), std::move(value));
}

// Replaces one field of the register and keeps the others where they were: a
// fixed field is padded with blanks or cut to its length; fields before it
// that the register does not reach yet are filled in blank.
DataFault DataStore::writeField(const RegisterRef& ref, const Bytes& value) {
    Bytes whole;
    if (DataFault f = readRegisterNamed(ref.registerName, whole); f != DataFault::None) return f;
    FieldLayout layout;
    if (DataFault f = locateField(ref, whole, layout); f != DataFault::None) return f;
    const std::vector<FieldPiece>& pieces = layout.pieces;
    // produced is the count of fields to rebuild. It always reaches the target, reaches the last
    // field holding data or a delimiter, and covers every field when bytes follow the template's
    // fields.
    std::size_t produced = layout.target + 1;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].length > 0 || pieces[i].delimited) produced = std::max(produced, i + 1);
    if (layout.tail < whole.size()) produced = pieces.size();
    Bytes out;
    for (std::size_t i = 0; i < produced; ++i) {
        // The split found every template field declared, so this find cannot miss.
        const CFieldDecl& field = *doc_.fields().find(layout.tmpl->fields[i])->second;
        Bytes part = i == layout.target ? value : whole.substr(pieces[i].start, pieces[i].length);
        if (field.kind == FieldKind::Fixed) {
            part.resize(static_cast<std::size_t>(std::max(field.length, 0)), ' ');
        } else if (pieces[i].delimited || i + 1 < produced) {
            part += static_cast<char>(field.delimiter);
        }
        out += part;
    }
    // Bytes beyond the template's fields are kept unchanged after the rebuilt fields.
    out += whole.substr(layout.tail);
    // The size limit is checked on the whole rebuilt register, so a field write can fail with
    // TooLong.
    return storeRegister(ref.registerName, std::move(out));
}

// With old "AB" and value "C", Insert stores "CAB" and Append stores "ABC". Overwrite, and Field
// on a register without a field, store "C".
DataFault DataStore::writeRegister(const DestinationOperand& d, const Bytes& value) {
    if (d.reg.isField) return writeField(d.reg, value);
    Bytes old;
    if (d.registerWrite == RegisterWriteType::Insert ||
        d.registerWrite == RegisterWriteType::Append)
        if (DataFault f = readRegisterNamed(d.reg.registerName, old); f != DataFault::None)
            return f;
    switch (d.registerWrite) {
        case RegisterWriteType::Insert:
            return storeRegister(d.reg.registerName, value + old);
        case RegisterWriteType::Append:
            return storeRegister(d.reg.registerName, old + value);
        case RegisterWriteType::Overwrite:
        case RegisterWriteType::Field:
            break;
    }
    return storeRegister(d.reg.registerName, value);
}

// Writes in place: a file of many records is never copied for one record.
DataFault DataStore::writeFile(const FileRef& ref, const Value& value) {
    RecordList* records = fileRecords(ref.fileName);
    if (!records) return DataFault::UnknownDeclaration;
    // A whole file cannot go into one record; this is refused before any record is touched.
    if (value.wholeFile && ref.isRecord) return DataFault::MultipleToSingle;
    RecordList own;
    if (!value.wholeFile)
        own.push_back(value.single);
    else if (&value.allRecords() == records)
        own = *records;  // a file written into itself is read first
    // incoming is the local copy for a single value or a self-write, and the other file's list
    // otherwise.
    const RecordList& incoming =
        !value.wholeFile || &value.allRecords() == records ? own : value.allRecords();
    // Every record's length is checked before any change, so a failing write leaves the file as it
    // was.
    for (const Record& r : incoming)
        if (r.size() > kMaxRecordLength) return DataFault::TooLong;
    if (ref.writeType == FileWriteType::Overwrite) {
        if (value.wholeFile) {
            // An unchanged overwrite returns before the observer is told.
            if (*records == incoming) return DataFault::None;
            *records = incoming;
        } else {
            std::size_t at = 0;
            if (DataFault f = selectRecord(ref, *records, at); f != DataFault::None) return f;
            // A single-record overwrite needs the selected record to exist; it never appends.
            if ((*records)[at] == incoming.front()) return DataFault::None;
            (*records)[at] = incoming.front();
        }
    } else {
        // Appending an empty file changes nothing and does not notify.
        if (incoming.empty()) return DataFault::None;
        if (records->size() + incoming.size() > kMaxFileRecords) return DataFault::TooLong;
        std::size_t at = records->size();
        // Insert places the records before the selected one. On an empty file it uses position 0
        // without selecting, so any location works there; Append uses the end.
        if (ref.writeType == FileWriteType::Insert) {
            at = 0;
            if (!records->empty())
                if (DataFault f = selectRecord(ref, *records, at); f != DataFault::None) return f;
        }
        // upper_bound puts each record after any equal ones. The result is in order only if the
        // list already was.
        if (ref.writeType == FileWriteType::Sorted) {
            for (const Record& r : incoming)
                records->insert(std::upper_bound(records->begin(), records->end(), r), r);
        } else {
            records->insert(records->begin() + static_cast<std::ptrdiff_t>(at), incoming.begin(),
                            incoming.end());
        }
    }
    if (observer_) observer_->fileChanged(ref.fileName);
    return DataFault::None;
}

// The checks run in this order: a missing destination first, then file writes, then a whole file
// aimed at a register.
DataFault DataStore::write(const DestinationOperand& d, const Value& value) {
    if (isNoDestination(d)) return DataFault::NoDestination;
    if (d.kind == DestinationKind::File) return writeFile(d.file, value);
    if (value.wholeFile) return DataFault::MultipleToSingle;
    return writeRegister(d, value.single);
}

// Writes the value back where the operand was read from, always overwriting. A literal has no
// place to go.
DataFault DataStore::writeBack(const SourceOperand& data, const Value& value) {
    DestinationOperand d;
    if (data.kind == SourceKind::Register) {
        d.kind = DestinationKind::Register;
        d.reg = data.reg;
        d.registerWrite = RegisterWriteType::Overwrite;
    } else if (data.kind == SourceKind::File) {
        d.kind = DestinationKind::File;
        d.file = data.file;
        d.file.writeType = FileWriteType::Overwrite;
    } else {
        return DataFault::NoDestination;
    }
    return write(d, value);
}

DataFault DataStore::removeRecord(const FileRef& ref) {
    RecordList* records = fileRecords(ref.fileName);
    if (!records) return DataFault::UnknownDeclaration;
    if (!ref.isRecord) {
        // Clearing an already empty file does not notify; removing one record needs a selectable
        // record.
        if (records->empty()) return DataFault::None;
        records->clear();
    } else {
        std::size_t at = 0;
        if (DataFault f = selectRecord(ref, *records, at); f != DataFault::None) return f;
        records->erase(records->begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (observer_) observer_->fileChanged(ref.fileName);
    return DataFault::None;
}

}  // namespace tarvo::run
