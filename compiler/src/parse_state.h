// State shared by the scanner and the parser during one parse.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tarvo/compiler/compile_messages.h"
#include "tarvo/compiler/compile_settings.h"
#include "tarvo/compiler/program_tree.h"

#include "populated_memory.h"

namespace tarvo::compiler {

// Largest number of characters one scan attempt may read.
inline constexpr int kTokenBufferSize = 1000;
// Entries of the parser's state and value stacks.
inline constexpr int kParserStackSize = 2000;
// A quoted text (quotes included) must be shorter than this.
inline constexpr int kQuotedTextLimit = 132;

// A list of the tree while the parser builds it; the tree keeps a view of it.
template <class T>
using StoreList = std::pmr::vector<T>;
// A parameter list while the parser builds it.
using ItemBuilder = StoreList<const Item*>;

struct ParseState {
    explicit ParseState(CompileMessages& sink) : messages(sink) {}
    ParseState(const ParseState&) = delete;
    ParseState& operator=(const ParseState&) = delete;
    ~ParseState();

    CompileMessages& messages;
    CompileSettings settings;
    ProgramDef* program = nullptr;
    int nodeCount = 0;
    std::string lastContainerLine;  // last "Syntax of Frame/Subroutine ... OK" line
    bool scanAborted = false;
    bool errorReported = false;
    // The first error, as the log shows it, and its script line (0: none).
    std::string firstError;
    int firstErrorLine = 0;

    // The tree's objects and texts live as long as the parse state, which the
    // code generator outlives not. They come from one growing store, so
    // the tens of thousands of small objects of a large script cost no
    // allocation each; only objects that own memory elsewhere are destroyed one
    // by one.
    template <class T, class... Args>
    T* make(Args&&... args) {
        T* object = new (store_.allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
        if constexpr (!std::is_trivially_destructible_v<T>)
            owned_.push_back({object, [](void* p) { static_cast<T*>(p)->~T(); }});
        return object;
    }
    // A list the parser is still building, in the store, with its contents in
    // the store too. Nothing of it lives elsewhere, so it is released with the
    // store rather than destroyed on its own.
    template <class T>
    StoreList<T>* makeList(std::initializer_list<T> first = {}) {
        static_assert(sizeof(StoreList<T>) == kListBytes && alignof(StoreList<T>) <= kListAlign);
        void* at;
        if (!spareLists_.empty()) {
            at = spareLists_.back();
            spareLists_.pop_back();
        } else {
            at = store_.allocate(kListBytes, kListAlign);
        }
        return new (at) StoreList<T>(first, &store_);
    }
    // A finished list whose contents the tree now views: the list object itself
    // serves the next list. The store never takes memory back, so the contents
    // stay where they are.
    template <class T>
    void recycle(StoreList<T>* list) {
        std::destroy_at(list);
        spareLists_.push_back(list);
    }
    // A copy of `text` with a terminating NUL.
    const char* keepText(std::string_view text);
    std::span<const uint8_t> keepBytes(std::span<const uint8_t> bytes);

    // The one place where the scanner and the parser report errors; only the first counts.
    void reportError(Msg id, int line);
    void reportParserError(const char* parserMessage, int line);

  private:
    struct Owned {
        void* object;
        void (*destroy)(void*);
    };
    PopulatedArena store_;
    std::vector<Owned> owned_;
    // Every list object has the same size, whatever it holds.
    static constexpr size_t kListBytes = sizeof(StoreList<const Item*>);
    static constexpr size_t kListAlign = alignof(StoreList<const Item*>);
    std::vector<void*> spareLists_;
};

}  // namespace tarvo::compiler

namespace tarvo::compiler {

// One token as the scanner returned it (-2 for an aborted scan); used by tests.
struct ScannedToken {
    int token = 0;
    int line = 0;
    int number = 0;
    std::string text;
};

std::vector<ScannedToken> scanAll(ParseState& state, const char* source, size_t length);

}  // namespace tarvo::compiler
