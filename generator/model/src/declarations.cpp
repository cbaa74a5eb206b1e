// Declarations: files, registers, fields and templates.
#include "tarvo/model/declarations.h"

#include <algorithm>

namespace tarvo {

CFileDecl::CFileDecl(std::u16string name, bool isDefault_)
    : CNodeBase(NodeType::File, std::move(name)), isDefault(isDefault_) {}

CRegisterDecl::CRegisterDecl(std::u16string name, bool isDefault_)
    : CNodeBase(NodeType::Register, std::move(name)), isDefault(isDefault_) {}

bool CRegisterDecl::keepsDefaultData(const CNodeBase& edited) const {
    // The edited node is taken to be a register, and a size change alone loses the default data.
    return CNodeBase::keepsDefaultData(edited) &&
           size == static_cast<const CRegisterDecl&>(edited).size;
}

CFieldDecl::CFieldDecl(std::u16string name, int length_)
    : CNodeBase(NodeType::Field, std::move(name)), length(length_) {}

bool CFieldDecl::setDelimiter(char16_t ch) {
    // A rejected character leaves both kind and delimiter unchanged, while an accepted one also
    // makes the field variable.
    if (ch > 255) return false;
    kind = FieldKind::Variable;
    delimiter = ch;
    return true;
}

EditResult CFieldDecl::checkContents(const AppSettings&) const {
    // This repeats the 255 limit for a delimiter that was set without going through setDelimiter.
    if (kind == FieldKind::Variable && delimiter > 255)
        return EditResult::refused(msg::kNonWestern, EditField::Delimiter);
    return EditResult::done();
}

CTemplateDecl::CTemplateDecl(std::u16string name, bool isDefault_)
    : CNodeBase(NodeType::Template, std::move(name)), isDefault(isDefault_) {}

bool CTemplateDecl::keepsDefaultData(const CNodeBase& edited) const {
    // The field lists must match in the same order.
    return CNodeBase::keepsDefaultData(edited) &&
           fields == static_cast<const CTemplateDecl&>(edited).fields;
}

std::size_t CTemplateDecl::positionOf(std::u16string_view field) const {
    auto it = std::find(fields.begin(), fields.end(), field);
    // Positions are 1-based, and 0 means the field is absent; for fields {A, B}, "B" gives 2.
    return it == fields.end() ? 0 : static_cast<std::size_t>(it - fields.begin()) + 1;
}

bool CTemplateDecl::renameReferences(std::u16string_view oldName, std::u16string_view newName,
                                     NodeType type) {
    // Only field renames can affect a template, and every matching entry is renamed, with the
    // result telling whether any matched.
    if (type != NodeType::Field) return false;
    bool changed = false;
    for (std::u16string& field : fields) {
        if (field == oldName) {
            field = newName;
            changed = true;
        }
    }
    return changed;
}

std::u16string_view noDeclarationText(NodeType declarationType) {
    switch (declarationType) {
        case NodeType::Field:
            return u"[ No Field ]";
        case NodeType::Register:
            return u"[ No Register ]";
        case NodeType::Template:
            return u"[ No Template ]";
        case NodeType::File:
            return u"[ No File ]";
        // Types without a placeholder get an empty view.
        default:
            return {};
    }
}

}  // namespace tarvo
