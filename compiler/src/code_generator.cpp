// Code generation: declarations, frames, nodes and their parameter groups.
#include "code_generator.h"

#include <cstdarg>
#include <cstdio>

#include "node_kinds.h"
#include "tarvo/compiler/compiler_strings.h"
#include "tarvo/compiler/op_codes.h"

namespace tarvo::compiler {

// Largest value an operand word holds; writeInteger records NumberTooLarge above it but still
// writes the low 16 bits, e.g. 70000 is written as 0x1170, and generation stops at the next
// failure check.
inline constexpr int kMaxWordValue = 0xFFFF;

namespace {

// Builds prefix plus name with one allocation; the kind prefixes (VarReg, VarFile, VarField,
// VarTmpl) give names of different kinds different symbols, e.g. register "A" becomes "VarRegA".
std::string joined(std::string_view prefix, std::string_view name) {
    std::string text;
    text.reserve(prefix.size() + name.size());
    text.append(prefix).append(name);
    return text;
}

// printf's "%.*s" length of a text view.
int lengthOf(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

// The label table starts with kSymbolCapacity zero entries, one per symbol number from
// kFirstSymbol; an entry stays 0 for a symbol never written as a label.
CodeGenerator::CodeGenerator(const CompileSettings& settings, RecordWriter& writer,
                             std::string* listing)
    : settings_(settings), writer_(writer), listing_(listing), labels_(kSymbolCapacity, 0) {}

// Formats one line into a 512-byte buffer and appends it; without a listing it returns before
// formatting, and vsnprintf cuts a longer line, such as one with a long text item, to 511
// characters.
void CodeGenerator::list(const char* format, ...) {
    if (!listing_) return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    *listing_ += line;
}

// A result of 0 means the table is full; only the first failure is kept, and 0 keeps being written
// until the caller checks failure_ after the current declaration, frame or node.
int CodeGenerator::symbol(std::string_view name) {
    int number = symbols_.symbolOf(name);
    if (number == 0 && failure_.empty()) failure_ = messageText(Msg::TooManyNames);
    return number;
}

void CodeGenerator::writeCode(uint16_t code, uint16_t operand) {
    writer_.writeWord(code);
    writer_.writeWord(operand);
}

void CodeGenerator::writeInteger(int value) {
    if (value > kMaxWordValue && failure_.empty())
        failure_ = messageText(Msg::NumberTooLarge, {std::to_string(value)});
    list("\tINT$ %-20.4X;Integer type symbol (hex) \n", op::kInteger);
    list("\tINT! %-20.4X;Integer constant (actual)\n", static_cast<unsigned>(value));
    writeCode(op::kInteger, static_cast<uint16_t>(value));
}

// For a branch target, the index of the symbol word (not of the code word) is kept in
// resolvedWords_; it is taken after the code word and before the symbol word is written, so it
// points at the word that is later replaced.
void CodeGenerator::writeNameRef(std::string_view qualifiedName, bool isBranchTarget) {
    int number = symbol(qualifiedName);
    list("\tNAM$ %-20.4X;Name type symbol (hex) \n", op::kNameRef);
    list("\tNAM! %-20.4X;label constant \"%.*s\" \n", static_cast<unsigned>(number),
         lengthOf(qualifiedName), qualifiedName.data());
    writer_.writeWord(op::kNameRef);
    if (isBranchTarget) resolvedWords_.push_back(writer_.nextWordIndex());
    writer_.writeWord(static_cast<uint16_t>(number));
}

// Records the writer's next address before the code word is written, by symbol number; numbers
// outside kFirstSymbol up to kFirstSymbol + kSymbolCapacity, including 0 from a full table, are
// written but not recorded.
void CodeGenerator::writeLabel(uint16_t code, int number) {
    if (number >= kFirstSymbol && number < kFirstSymbol + kSymbolCapacity)
        labels_[number - kFirstSymbol] = writer_.nextAddress();
    writeCode(code, static_cast<uint16_t>(number));
}

void CodeGenerator::writePrefix() {
    // The VK7100 model gets no prefix; every other model starts the stream with the language pair
    // and the system font size pair, four words in all.
    if (settings_.modelText == "VK7100") return;
    writeCode(op::kLanguage, static_cast<uint16_t>(settings_.languageIndex));
    writeCode(op::kSystemFontSize, static_cast<uint16_t>(settings_.fontSizeIndex));
}

// Listing role of a register: the two system registers are named by what they hold.
static const char* registerRole(int number) {
    return number == kFirstSymbol       ? "Date Register"
           : number == kFirstSymbol + 1 ? "Time Register"
                                        : "Register";
}

// The listing shows the code with its role, then the symbol number with the name as written,
// without its Var prefix.
void CodeGenerator::writeNamed(uint16_t code, const char* tag, const char* role, int number,
                               std::string_view name) {
    list("\t%s$ %-20.4X;%s symbol (hex)\n", tag, code, role);
    list("\t%s! %-20.4X;Variable Name \"%.*s\"\n", tag, static_cast<unsigned>(number),
         lengthOf(name), name.data());
    writeCode(code, static_cast<uint16_t>(number));
}

// The count is how many values the declaration writes next, e.g. a FIELD with three integers
// writes 3 here and then three integer pairs.
void CodeGenerator::writeParameterCount(size_t count) {
    list("\tPRM$ %-20.4X;Parameter symbol (hex) \n", op::kParamGroup);
    list("\tPRM! %-20.4X;Integer constant (actual) \n", static_cast<unsigned>(count));
    writeCode(op::kParamGroup, static_cast<uint16_t>(count));
}

// Declarations are written in order, and the check after each one stops at the first failure, so
// the stream ends with the failing declaration's entries.
bool CodeGenerator::generateDeclarations(const ProgramDef& program) {
    for (const Declaration* declaration : program.declarations) {
        const std::string& name = declaration->name;
        switch (declaration->kind) {
            case Declaration::Kind::Reg: {
                int number = symbol(joined("VarReg", name));
                writeNamed(op::kRegVar, "REG", registerRole(number), number, name);
                // A REG written without a size integer is given 128.
                writeInteger(declaration->integers.empty() ? 128 : declaration->integers[0]);
                break;
            }
            case Declaration::Kind::File:
                writeNamed(op::kFileVar, "FIL", "File", symbol(joined("VarFile", name)), name);
                break;
            case Declaration::Kind::Field:
                writeNamed(op::kField, "FLD", "Field", symbol(joined("VarField", name)), name);
                writeParameterCount(declaration->integers.size());
                for (int value : declaration->integers) writeInteger(value);
                break;
            case Declaration::Kind::Template:
                writeNamed(op::kTemplate, "TMP", "Template", symbol(joined("VarTmpl", name)), name);
                writeParameterCount(declaration->keys.size());
                for (const std::string& key : declaration->keys) {
                    // A template key is looked up with the VarField prefix, so it takes the symbol
                    // of the FIELD with that name.
                    int keySymbol = symbol(joined("VarField", key));
                    list("\tKEY$ %-20.4X;Field Key type symbol (hex) \n", op::kKey);
                    list("\tKEY! %-20.4X;label constant \"%s\" \n",
                         static_cast<unsigned>(keySymbol), key.c_str());
                    writeCode(op::kKey, static_cast<uint16_t>(keySymbol));
                }
                break;
        }
        if (!failure_.empty()) return false;
    }
    return true;
}

// The end-of-code mark is written only when no frame failed; a failed generation leaves the stream
// without it.
bool CodeGenerator::generateCode(const ProgramDef& program) {
    for (const FrameDef* frame : program.frames) {
        generateFrame(*frame);
        if (!failure_.empty()) return false;
    }
    writer_.writeEndOfCode();
    return true;
}

// currentFrame_ is what every node name and local branch target written during this frame is
// qualified with; a nested frame sets it to its own name.
void CodeGenerator::generateFrame(const FrameDef& frame) {
    currentFrame_ = frame.name;
    uint16_t code = frame.isSubroutine ? op::kSubroutine : op::kFrame;
    // Frame and subroutine names take their symbol unprefixed, the same name a "frame_" branch
    // target resolves to.
    int number = symbol(frame.name);
    auto listLabel = [&] {
        if (frame.isSubroutine)
            list("SUBROUTINE LABEL: %-5.4X  ;subroutine \"%.*s\"\n", static_cast<unsigned>(number),
                 lengthOf(frame.name), frame.name.data());
        else
            list("FRAME LABEL: %-10.4X  ;frame \"%.*s\"\n", static_cast<unsigned>(number),
                 lengthOf(frame.name), frame.name.data());
    };
    listLabel();
    writeLabel(code, number);
    // With a branch list the label is listed and written again after the entry group, so labels_
    // ends up holding the address after the group; otherwise it holds the address of the first
    // label word.
    if (frame.hasEntryGroup) {
        // Only terminals other than the VK7100 jump through a container's own branch group.
        writeGroup(frame.entryGroup, settings_.modelText != "VK7100");
        if (frame.entryIsBranchList) {
            listLabel();
            writeLabel(code, number);
        }
    }
    for (const NodeDef* node : frame.nodes) {
        generateNode(*node);
        if (!failure_.empty()) return;
    }
}

void CodeGenerator::generateNode(const NodeDef& node) {
    // Code 0 is a list of nested frames written in a node's place: it gets no label or groups of
    // its own, only the frames' code.
    if (node.code == 0) {
        for (const FrameDef* nested : node.nestedFrames) generateFrame(*nested);
        return;
    }
    const NodeKind* kind = nodeKindOf(node.code);
    const char* title = kind ? kind->listingTitle : "";
    // Node symbols join frame name, node kind word and node name, so equal node names in different
    // frames or of different kinds get different symbols.
    std::string qualified = currentFrame_;
    qualified.append(nodeKindWord(node.code)).append(node.name);
    int number = symbol(qualified);
    list("NODE LABEL : %-13.4X ;%s \"%s\"\n", static_cast<unsigned>(number), title,
         qualified.c_str());
    writeLabel(static_cast<uint16_t>(node.code), number);
    // Only a node's last group is its branch group, so only the branch targets in it are recorded
    // for resolving.
    for (size_t g = 0; g < node.groups.size(); ++g)
        writeGroup(node.groups[g], g + 1 == node.groups.size());
}

// The count word is the sum of each item's leafCount, which need not equal the number of items; an
// empty group still writes its parameter pair with count 0.
void CodeGenerator::writeGroup(const ItemList& group, bool isBranchGroup) {
    int count = 0;
    for (const Item* item : group) count += item->leafCount();
    list("\tPRM$ %-20.4X;Parameter symbol (hex) \n", op::kParamGroup);
    if (count == 0)
        list("\tPRM! %-20.4X;Empty parameter list \n", 0u);
    else
        list("\tPRM! %-20.4X;Integer constant (actual) \n", static_cast<unsigned>(count));
    writeCode(op::kParamGroup, static_cast<uint16_t>(count));
    for (const Item* item : group) writeItem(*item, isBranchGroup);
}

// Maps a target to a symbol name: "frame_Main" becomes "Main"; with no language set the target is
// joined to the current frame's name; otherwise a leading node kind word (first match in
// kNodeKinds) is dropped, the rest up to its last dot is taken as the frame name, and the whole
// target is appended to it.
std::string CodeGenerator::branchTargetName(std::string_view target) const {
    if (target.starts_with("frame_")) return std::string(target.substr(6));
    if (settings_.languageIndex == kLanguageNone) return joined(currentFrame_, target);
    std::string_view rest = target;
    for (const NodeKind& kind : kNodeKinds) {
        if (rest.starts_with(kind.word)) {
            rest.remove_prefix(kind.word.size());
            break;
        }
    }
    size_t dot = rest.rfind('.');
    if (dot != std::string_view::npos) rest = rest.substr(0, dot);
    return joined(rest, target);
}

// isBranchGroup matters only for branch targets; every other item writes the same words in any
// group.
void CodeGenerator::writeItem(const Item& item, bool isBranchGroup) {
    switch (item.kind) {
        // The listing shows the text as written in the script, while the stream gets the code word
        // and then the bytes with escapes applied, written with a terminator.
        case Item::Kind::Text: {
            list("\tTXT$ %-20.4X;Literal text type symbol (hex) \n", op::kLiteralText);
            list("\tTXT! %-20s;string constant (actual)\n", item.text);
            writer_.writeWord(op::kLiteralText);
            writer_.writeTerminatedText(item.bytes());
            break;
        }
        // A no-literal item is a single word with no operand.
        case Item::Kind::NoLiteral:
            list("\tXTX$ %-20.4X;No Literal text type symbol (hex) \n", op::kNoLiteral);
            writer_.writeWord(op::kNoLiteral);
            break;
        case Item::Kind::Integer:
            writeInteger(item.value);
            break;
        case Item::Kind::Switch:
            list("\tSWT$ %-20.4X;Switch type symbol (hex) \n", op::kSwitch);
            list("\tSWT! %-20.4X;Switch parameter (decimal:%i)\n",
                 static_cast<unsigned>(item.value), item.value);
            writeCode(op::kSwitch, static_cast<uint16_t>(item.value));
            break;
        case Item::Kind::Channel:
            list("\tCHN$ %-20.4X;Channel type symbol (hex) \n", op::kChannel);
            list("\tCHN! %-20.4X;Channel value (decimal:%i)\n", static_cast<unsigned>(item.value),
                 item.value);
            writeCode(op::kChannel, static_cast<uint16_t>(item.value));
            break;
        // A time-out is a channel entry whose channel is kTimeout, followed by the seconds as an
        // integer entry: four words in all.
        case Item::Kind::Timeout:
            list("\tTIM$ %-20.4X;Channel symbol (hex) \n", op::kChannel);
            list("\tTIM! %-20.4X;Channel ID (decimal:%i)\n", static_cast<unsigned>(op::kTimeout),
                 op::kTimeout);
            writeCode(op::kChannel, op::kTimeout);
            writeInteger(item.value);
            break;
        case Item::Kind::Variable:
            writeVariable(item);
            break;
        case Item::Kind::BranchTarget:
            writeNameRef(branchTargetName(item.text), isBranchGroup);
            break;
    }
}

// Every variable starts with its file or register entry; record forms then add the record as a
// number, register reference or FIRST/LAST switch, and field forms add the field name reference
// and the field index.
void CodeGenerator::writeVariable(const Item& item) {
    using VK = Item::VarKind;
    auto writeSelector = [&](int selector) {
        list("\tSWT$ %-20.4X;Switch type symbol (hex) \n", op::kSwitch);
        list("\tSWT! %-20.4X;Switch parameter (decimal:%i)\n", static_cast<unsigned>(selector),
             selector);
        writeCode(op::kSwitch, static_cast<uint16_t>(selector));
    };
    auto writeFile = [&](uint16_t code, const char* role) {
        writeNamed(code, "FIL", role, symbol(joined("VarFile", item.first)), item.first);
    };
    switch (item.varKind) {
        case VK::File:
            writeFile(op::kFileVar, "File");
            break;
        case VK::Reg:
        case VK::RegField: {
            int number = symbol(joined("VarReg", item.first));
            bool field = item.varKind == VK::RegField;
            const char* role = field ? "Register.Field" : registerRole(number);
            list(field ? "\tRGF$ %-20.4X;%s symbol (hex)\n" : "\tREG$ %-20.4X;%s symbol (hex)\n",
                 field ? op::kRegField : op::kRegVar, role);
            list("\tREG! %-20.4X;Variable Name \"%s\"\n", static_cast<unsigned>(number),
                 item.first);
            writeCode(field ? op::kRegField : op::kRegVar, static_cast<uint16_t>(number));
            // A register field also writes the template named by second and then the field index
            // from value.
            if (field) {
                writeNamed(op::kTemplate, "TMP", "Template", symbol(joined("VarTmpl", item.second)),
                           item.second);
                writeInteger(item.value);
            }
            break;
        }
        case VK::FileRecordNumber:
            writeFile(op::kFileRecord, "File.Record");
            writeInteger(item.value);
            break;
        case VK::FileRecordReg:
            writeFile(op::kFileRecord, "File.Record");
            // The record register is written as a name reference to its VarReg symbol and is never
            // recorded for resolving.
            writeNameRef(joined("VarReg", item.second), false);
            break;
        case VK::FileRecordSelector:
            writeFile(op::kFileRecord, "File.Record");
            writeSelector(item.selector);
            break;
        case VK::FileRecordFieldReg:
        case VK::FileRecordFieldSelector:
            writeFile(op::kFileRecordField, "File.Record.Field");
            if (item.varKind == VK::FileRecordFieldReg)
                writeNameRef(item.second, false);
            else
                writeSelector(item.selector);
            // The field name from third, then the field index from value.
            writeNameRef(item.third, false);
            writeInteger(item.value);
            break;
    }
}

}  // namespace tarvo::compiler
