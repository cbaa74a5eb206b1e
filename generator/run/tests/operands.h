// Operand builders for the run engine's tests.
#pragma once

#include "tarvo/model/operands.h"

namespace tarvo::run::testing {

inline SourceOperand lit(std::u16string text) {
    SourceOperand op;
    op.kind = SourceKind::Literal;
    op.literal = std::move(text);
    return op;
}
inline RegisterRef regRef(std::u16string name, std::u16string tmpl = {},
                          std::u16string field = {}) {
    return {std::move(name), !tmpl.empty(), std::move(tmpl), std::move(field)};
}
inline SourceOperand regSrc(std::u16string name, std::u16string tmpl = {},
                            std::u16string field = {}) {
    SourceOperand op;
    op.kind = SourceKind::Register;
    op.reg = regRef(std::move(name), std::move(tmpl), std::move(field));
    return op;
}
inline FileRef fileRef(std::u16string name, bool record, RecordLocation at = RecordLocation::First,
                       std::int32_t number = 0, FileWriteType write = FileWriteType::Insert) {
    FileRef f;
    f.fileName = std::move(name);
    f.isRecord = record;
    f.location = at;
    f.recordNumber = number;
    if (at == RecordLocation::Index) f.indexRegister = u"N";
    f.writeType = write;
    return f;
}
inline SourceOperand fileSrc(FileRef ref) {
    SourceOperand op;
    op.kind = SourceKind::File;
    op.file = std::move(ref);
    return op;
}
inline DestinationOperand regDst(std::u16string name,
                                 RegisterWriteType write = RegisterWriteType::Overwrite,
                                 std::u16string tmpl = {}, std::u16string field = {}) {
    DestinationOperand op;
    op.kind = DestinationKind::Register;
    op.reg = regRef(std::move(name), std::move(tmpl), std::move(field));
    op.registerWrite = write;
    return op;
}
inline DestinationOperand fileDst(FileRef ref) {
    DestinationOperand op;
    op.kind = DestinationKind::File;
    op.file = std::move(ref);
    return op;
}

}  // namespace tarvo::run::testing
