// Operands: the declarations they name and renaming those names.
#include "tarvo/model/operands.h"

#include <algorithm>
#include <type_traits>

namespace tarvo {
namespace {

// Empty names are skipped, so an unset register, template, field or file adds no use, and an
// operand that names nothing adds no entries to `out`.
void addUse(NodeType type, const std::u16string& name, std::vector<DeclarationUse>& out) {
    if (!name.empty()) out.push_back({type, name});
}

// Renames `held` only when its kind equals the kind being renamed and its text equals `oldName`
// exactly. An empty held name never matches, so a rename from an empty name leaves blanks blank.
// The result tells the caller whether this string changed.
bool renameIf(std::u16string& held, NodeType heldType, NodeType type, std::u16string_view oldName,
              std::u16string_view newName) {
    if (heldType != type || held.empty() || held != oldName) return false;
    held = newName;
    return true;
}

}  // namespace

// The template and field names count as uses only for a field reference; otherwise only the
// register is reported.
void collectUses(const RegisterRef& ref, std::vector<DeclarationUse>& out) {
    addUse(NodeType::Register, ref.registerName, out);
    if (ref.isField) {
        addUse(NodeType::Template, ref.templateName, out);
        addUse(NodeType::Field, ref.fieldName, out);
    }
}

void collectUses(const FileRef& ref, std::vector<DeclarationUse>& out) {
    addUse(NodeType::File, ref.fileName, out);
    // The index register is reported only for a record addressed by index; for any other file
    // reference the stored index name adds no use.
    if (ref.isRecord && ref.location == RecordLocation::Index)
        addUse(NodeType::Register, ref.indexRegister, out);
}

void collectUses(const SourceOperand& op, std::vector<DeclarationUse>& out) {
    // Source kinds other than Register and File add nothing.
    if (op.kind == SourceKind::Register) collectUses(op.reg, out);
    if (op.kind == SourceKind::File) collectUses(op.file, out);
}

void collectUses(const DestinationOperand& op, std::vector<DeclarationUse>& out) {
    if (op.kind == DestinationKind::Register) collectUses(op.reg, out);
    if (op.kind == DestinationKind::File) collectUses(op.file, out);
}

bool renameUses(RegisterRef& ref, NodeType type, std::u16string_view oldName,
                std::u16string_view newName) {
    // Each of the three names is matched against its own kind, so renaming the Template called X
    // leaves a register called X alone. The names are renamed whether or not the reference is to a
    // field.
    bool changed = renameIf(ref.registerName, NodeType::Register, type, oldName, newName);
    changed |= renameIf(ref.templateName, NodeType::Template, type, oldName, newName);
    changed |= renameIf(ref.fieldName, NodeType::Field, type, oldName, newName);
    return changed;
}

bool renameUses(FileRef& ref, NodeType type, std::u16string_view oldName,
                std::u16string_view newName) {
    // As with registers, the index register is renamed even when the file reference is not an
    // indexed record.
    bool changed = renameIf(ref.fileName, NodeType::File, type, oldName, newName);
    changed |= renameIf(ref.indexRegister, NodeType::Register, type, oldName, newName);
    return changed;
}

bool renameUses(SourceOperand& op, NodeType type, std::u16string_view oldName,
                std::u16string_view newName) {
    // Both forms are renamed so that switching the kind back in a dialog
    // never resurrects a stale name.
    const bool a = renameUses(op.reg, type, oldName, newName);
    // Both calls run before the results are combined; writing them as one `||` expression would
    // skip the file form once the register form had changed.
    const bool b = renameUses(op.file, type, oldName, newName);
    return a || b;
}

bool renameUses(DestinationOperand& op, NodeType type, std::u16string_view oldName,
                std::u16string_view newName) {
    // Both the register and the file form are renamed, whatever the current kind.
    const bool a = renameUses(op.reg, type, oldName, newName);
    const bool b = renameUses(op.file, type, oldName, newName);
    return a || b;
}

// A slot holds one alternative of `operand`, either a pointer to a bare register name or a pointer
// to a full operand.
void collectUses(const OperandSlot& slot, std::vector<DeclarationUse>& out) {
    std::visit(
        [&](const auto& op) {
            // A HeldRegister is a single Register use. Every other alternative is dereferenced and
            // handed to the matching collectUses overload above.
            if constexpr (std::is_same_v<std::decay_t<decltype(op)>, HeldRegister>)
                addUse(NodeType::Register, *op.name, out);
            else
                collectUses(*op, out);
        },
        slot.operand);
}

// Builds the slot's whole use list and searches it. A match needs an equal entry, so both kind and
// name must agree.
bool namesDeclaration(const OperandSlot& slot, const DeclarationUse& declaration) {
    std::vector<DeclarationUse> uses;
    collectUses(slot, uses);
    return std::find(uses.begin(), uses.end(), declaration) != uses.end();
}

// The slot is const, but its alternatives point at the node's own strings, so the rename writes
// into the node through them.
bool renameUses(const OperandSlot& slot, NodeType type, std::u16string_view oldName,
                std::u16string_view newName) {
    return std::visit(
        [&](const auto& op) {
            // A held register can only be a Register, so it is checked against that kind alone.
            if constexpr (std::is_same_v<std::decay_t<decltype(op)>, HeldRegister>)
                return renameIf(*op.name, NodeType::Register, type, oldName, newName);
            else
                return renameUses(*op, type, oldName, newName);
        },
        slot.operand);
}

}  // namespace tarvo
