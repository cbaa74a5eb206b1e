// Walks the program tree and writes the word stream and the listing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record_writer.h"
#include "symbol_table.h"
#include "tarvo/compiler/compile_settings.h"
#include "tarvo/compiler/program_tree.h"

namespace tarvo::compiler {

class CodeGenerator {
  public:
    CodeGenerator(const CompileSettings& settings, RecordWriter& writer, std::string* listing);

    void writePrefix();
    bool generateDeclarations(const ProgramDef& program);
    bool generateCode(const ProgramDef& program);

    const std::vector<uint16_t>& labels() const { return labels_; }
    const std::vector<size_t>& resolvedWords() const { return resolvedWords_; }
    // Why generation stopped, for the log; empty when it did not.
    const std::string& failure() const { return failure_; }

  private:
    void generateFrame(const FrameDef& frame);
    void generateNode(const NodeDef& node);
    void writeGroup(const ItemList& group, bool isBranchGroup);
    void writeItem(const Item& item, bool isBranchGroup);
    void writeVariable(const Item& item);
    void writeCode(uint16_t code, uint16_t operand);
    void writeInteger(int value);
    void writeNameRef(std::string_view qualifiedName, bool isBranchTarget);
    void writeLabel(uint16_t code, int symbol);
    // The code word of a declared name with its symbol, listed under `tag` and `role`.
    void writeNamed(uint16_t code, const char* tag, const char* role, int number,
                    std::string_view name);
    // The parameter word of a declaration's `count` values.
    void writeParameterCount(size_t count);
    int symbol(std::string_view name);
    std::string branchTargetName(std::string_view targetText) const;
    void list(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const CompileSettings& settings_;
    RecordWriter& writer_;
    std::string* listing_;
    SymbolTable symbols_;
    std::vector<uint16_t> labels_;
    std::vector<size_t> resolvedWords_;
    std::string currentFrame_;
    std::string failure_;
};

}  // namespace tarvo::compiler
