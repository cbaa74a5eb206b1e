// DataStore: reads and writes the operands of nodes (registers, register
// fields, files, file records) in the terminal's state.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tarvo/model/doc_context.h"
#include "tarvo/model/operands.h"
#include "tarvo/run/run_observer.h"
#include "tarvo/run/terminal.h"

namespace tarvo::run {

/// Why an operand could not be read or written; a node then takes its error link.
enum class DataFault : std::uint8_t {
    None,
    MissingRecord,       // the selected record does not exist
    IndexNotANumber,     // an Index register holds no record number
    TooLong,             // over a register's size, a record's or a file's limit
    NoDestination,       // data must go somewhere and the operand names nothing
    UnknownDeclaration,  // a register, file, template or field that is not declared
    FieldNotInTemplate,  // the field is not one of the template's
    MultipleToSingle,    // a whole file where one value belongs
    NotANumber,          // Math: an operand is not a decimal integer
    DivisionByZero,      // Math
    Overflow,            // Math: beyond 64-bit integers
    Failed,              // Verify: the check did not pass
};
/// A short English phrase for transcripts ("missing record").
std::string_view faultText(DataFault fault);

/// One value: a single byte string, or all records of a file. A whole file
/// read from the terminal is a view of its records (valid until the next
/// write), so reading a large file costs no copy.
struct Value {
    bool wholeFile = false;
    Bytes single;
    RecordList records;
    const RecordList* view = nullptr;

    static Value of(Bytes bytes) { return {false, std::move(bytes), {}, nullptr}; }
    const RecordList& allRecords() const { return view ? *view : records; }
    /// Makes the records a copy of their own, to change them.
    RecordList& ownRecords() {
        if (view) records = *view;
        view = nullptr;
        return records;
    }
};

/// Where one field of a template lies in a register.
struct FieldPiece {
    std::size_t start = 0;
    std::size_t length = 0;
    bool delimited = false;  // a variable field whose delimiter was found
};

class DataStore {
  public:
    DataStore(const CDocContext& doc, Terminal& terminal) : doc_(doc), terminal_(terminal) {}
    void setObserver(RunObserver* observer) { observer_ = observer; }

    DataFault read(const SourceOperand& source, Value& out) const;
    DataFault readRegister(const RegisterRef& ref, Bytes& out) const;
    /// A register by name (the System Date and System Time registers read the clock).
    DataFault readRegisterNamed(std::u16string_view name, Bytes& out) const;

    /// Writes `value` as the destination's write type says; on a fault the
    /// destination is unchanged.
    DataFault write(const DestinationOperand& destination, const Value& value);
    /// Puts a value back where `data` was read from (Modify without a
    /// destination): a register or field overwritten, the selected record
    /// overwritten, or a whole file's records replaced.
    DataFault writeBack(const SourceOperand& data, const Value& value);
    /// Removes the record `ref` selects (Modify Delete on a record).
    DataFault removeRecord(const FileRef& ref);
    /// Overwrites a whole register by name.
    DataFault setRegister(std::u16string_view name, Bytes value);

    /// Whether the destination names nothing to write to.
    static bool isNoDestination(const DestinationOperand& destination);

  private:
    const CRegisterDecl* registerDecl(std::u16string_view name) const;
    DataFault registerLimit(std::u16string_view name, std::size_t& limit) const;
    /// A register split by a template, and the field a reference names in it.
    struct FieldLayout {
        const CTemplateDecl* tmpl = nullptr;
        std::vector<FieldPiece> pieces;
        std::size_t tail = 0;    // where the template's fields end
        std::size_t target = 0;  // the named field's place
    };
    DataFault locateField(const RegisterRef& ref, std::string_view whole,
                          FieldLayout& layout) const;
    DataFault readField(const RegisterRef& ref, const Bytes& whole, Bytes& out) const;
    DataFault writeField(const RegisterRef& ref, const Bytes& value);
    DataFault writeRegister(const DestinationOperand& d, const Bytes& value);
    DataFault writeFile(const FileRef& ref, const Value& value);
    DataFault selectRecord(const FileRef& ref, const RecordList& records, std::size_t& at) const;
    DataFault storeRegister(const std::u16string& name, Bytes value);
    RecordList* fileRecords(std::u16string_view name);

    const CDocContext& doc_;
    Terminal& terminal_;
    RunObserver* observer_ = nullptr;
};

/// Reads a decimal integer as Math and Index registers do: an optional sign
/// and digits; empty text is 0. False when it is no number or does not fit.
bool parseDecimal(std::string_view text, std::int64_t& value, bool& overflow);

}  // namespace tarvo::run
