// The edit property, run longer than the tests do: a random application and
// a random sequence of edits chosen by the input; undoing the sequence gives
// back the first script, and the edited application read back and written
// again gives the same bytes, the same model and the same check verdict.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "random_app.h"
#include "model_summary.h"
#include "random_editor.h"
#include "tarvo/model/build_check.h"
#include "tarvo/script/prompter.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_writer.h"

namespace {

using namespace tarvo;

// Swallows messages, answers No and cancels every dialog.
class SilentPrompter : public script::Prompter {
  public:
    void report(const Diagnostic&) override {}
    Answer ask(const Diagnostic&, Buttons) override { return Answer::No; }
    std::optional<std::string> chooseScriptFile(bool, std::string_view) override {
        return std::nullopt;
    }
};

void require(bool holds) {
    if (!holds) __builtin_trap();
}

std::vector<std::u16string> verdict(const CDocContext& doc) {
    std::vector<std::u16string> texts;
    for (const auto& problem : checkBuild(doc)) texts.push_back(problemText(problem));
    return texts;
}

std::vector<const CNodeBase*> owners(const CDocContext& doc) {
    std::vector<const CNodeBase*> out;
    for (const auto& [key, sub] : doc.subroutines()) out.push_back(sub->owningFrame);
    return out;
}

std::vector<std::u16string> ownerNames(const CDocContext& doc) {
    std::vector<std::u16string> out;
    for (const CNodeBase* owner : owners(doc)) out.push_back(owner ? fullName(*owner) : u"");
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMaxEdits = 80;
    constexpr int kMaxNodes = 80;
    if (size < 6) return 0;
    std::uint32_t seed = 0;
    std::memcpy(&seed, data, sizeof seed);
    const std::size_t edits = data[4] % kMaxEdits;
    const int nodes = 1 + data[5] % kMaxNodes;

    auto doc = script::testing::RandomApp(seed).build(nodes, (seed & 1) != 0, (seed & 2) != 0);
    AppEditor editor(*doc);
    const std::string path = "/fuzz/App.scr";
    const std::string original = script::ScriptWriter::write(*doc, path);
    script::testing::RandomEditor random(*doc, editor, seed ^ 0x9E3779B9u);
    for (std::size_t i = 0; i < edits; ++i) random.editWithLanguage();
    const std::string edited = script::ScriptWriter::write(*doc, path);

    SilentPrompter prompter;
    if (script::ScriptWriter::findUnrepresentableText(*doc).empty()) {
        auto back = script::ScriptReader(prompter).loadText(edited, path);
        require(back != nullptr);
        require(script::ScriptWriter::write(*back, path) == edited);
        require(ownerNames(*back) == ownerNames(*doc));
        require(script::testing::summary(*back) == script::testing::summary(*doc));
        require(verdict(*back) == verdict(*doc));
    }

    const std::size_t steps = editor.undoCount();
    for (std::size_t i = 0; i < steps; ++i) require(editor.undo());
    require(script::ScriptWriter::write(*doc, path) == original);
    return 0;
}
