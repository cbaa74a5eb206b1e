// Operand builders for the run engine's tests.
#pragma once

#include "tarvo/model/operands.h"

namespace tarvo::run::testing {

// Only kind and literal are set; every other field keeps its default.
inline SourceOperand lit(std::u16string text) {
    SourceOperand op;
    op.kind = SourceKind::Literal;
    op.literal = std::move(text);
    return op;
}
// Members are filled in order: name, a flag that is true only when a template is named, the
// template, and the field. A field given without a template therefore leaves the flag false.
inline RegisterRef regRef(std::u16string name, std::u16string tmpl = {},
                          std::u16string field = {}) {
    return {std::move(name), !tmpl.empty(), std::move(tmpl), std::move(field)};
}
// A source or destination operand of one kind, naming a register or a file.
template <class Operand, class Kind>
Operand registerOperand(Kind kind, std::u16string name, std::u16string tmpl, std::u16string field) {
    Operand op;
    op.kind = kind;
    op.reg = regRef(std::move(name), std::move(tmpl), std::move(field));
    return op;
}
// This is shared by fileSrc and fileDst. The caller's Kind must be the File enumerator of that
// Operand's own kind enum.
template <class Operand, class Kind>
Operand fileOperand(Kind kind, FileRef ref) {
    Operand op;
    op.kind = kind;
    op.file = std::move(ref);
    return op;
}

inline SourceOperand regSrc(std::u16string name, std::u16string tmpl = {},
                            std::u16string field = {}) {
    return registerOperand<SourceOperand>(SourceKind::Register, std::move(name), std::move(tmpl),
                                          std::move(field));
}
// record selects record access rather than the whole file. location, number and write are stored
// unchecked.
inline FileRef fileRef(std::u16string name, bool record, RecordLocation at = RecordLocation::First,
                       std::int32_t number = 0, FileWriteType write = FileWriteType::Insert) {
    FileRef f;
    f.fileName = std::move(name);
    f.isRecord = record;
    f.location = at;
    f.recordNumber = number;
    // Index access always reads its position from register "N", which TinyApp declares.
    if (at == RecordLocation::Index) f.indexRegister = u"N";
    f.writeType = write;
    return f;
}
inline SourceOperand fileSrc(FileRef ref) {
    return fileOperand<SourceOperand>(SourceKind::File, std::move(ref));
}
inline DestinationOperand regDst(std::u16string name,
                                 RegisterWriteType write = RegisterWriteType::Overwrite,
                                 std::u16string tmpl = {}, std::u16string field = {}) {
    auto op = registerOperand<DestinationOperand>(DestinationKind::Register, std::move(name),
                                                  std::move(tmpl), std::move(field));
    // registerOperand sets only kind and reg, so the write mode has to be set here.
    op.registerWrite = write;
    return op;
}
inline DestinationOperand fileDst(FileRef ref) {
    return fileOperand<DestinationOperand>(DestinationKind::File, std::move(ref));
}

}  // namespace tarvo::run::testing
