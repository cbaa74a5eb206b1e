// Each node type through the engine, one tiny application per case: the
// branch taken, the registers, files and screen after it.
#include <gtest/gtest.h>

#include "operands.h"
#include "run_fixture.h"

namespace tarvo::run::testing {
namespace {

using Regs = std::map<std::u16string, Bytes>;
using Files = std::map<std::u16string, RecordList>;
using RL = RecordList;
using RW = RegisterWriteType;
using FW = FileWriteType;
using Loc = RecordLocation;

// One Copy run: the registers and files before it, the link it must take, and what R and F hold
// afterwards.
struct CopyCase {
    const char* what;
    SourceOperand from;
    DestinationOperand to;
    Regs regs;
    Files files;
    const char* went;
    Bytes r;  // register R after
    RL f;     // file F after
};

// Insert puts the data before the old contents and Append after them. A literal is stored as one
// byte per character: U+00E9 gives 0xE9 and U+20AC gives 0x80. Template T names Two twice and
// reads it from its first place, the first two bytes, while Csv reads up to ';': from "12abc;34"
// that gives "12" and "abc". Writing "7" to the fixed field pads it to "7 ". A variable field
// takes any length, and a field of an empty register pads what lies before it, giving "  ab".
TEST(RunCopy, OperandKindsAndWriteTypes) {
    // clang-format off
    const CopyCase cases[] = {
        {"literal overwrites", lit(u"abc"), regDst(u"R"), {{u"R", "old"}}, {}, "OnNext", "abc", {}},
        {"literal inserted before", lit(u"ab"), regDst(u"R", RW::Insert), {{u"R", "cd"}}, {}, "OnNext", "abcd", {}},
        {"literal appended", lit(u"ef"), regDst(u"R", RW::Append), {{u"R", "cd"}}, {}, "OnNext", "cdef", {}},
        {"Western literal as its byte", lit(u"\u00E9\u20AC"), regDst(u"R"), {}, {}, "OnNext", "\xE9\x80", {}},
        {"register to register", regSrc(u"N"), regDst(u"R"), {{u"N", "42"}}, {}, "OnNext", "42", {}},
        {"field read by template", regSrc(u"N", u"T", u"Csv"), regDst(u"R"), {{u"N", "12abc;34"}}, {}, "OnNext", "abc", {}},
        {"a field named twice reads its first place", regSrc(u"N", u"T", u"Two"), regDst(u"R"), {{u"N", "12abc;34"}}, {}, "OnNext", "12", {}},
        {"fixed field written padded", lit(u"7"), regDst(u"R", RW::Field, u"T", u"Two"), {{u"R", "12x;34"}}, {}, "OnNext", "7 x;34", {}},
        {"variable field replaced", lit(u"long"), regDst(u"R", RW::Field, u"T", u"Csv"), {{u"R", "12x;34"}}, {}, "OnNext", "12long;34", {}},
        {"field of an empty register", lit(u"ab"), regDst(u"R", RW::Field, u"T", u"Csv"), {}, {}, "OnNext", "  ab", {}},
        {"field not in the template", lit(u"a"), regDst(u"R", RW::Field, u"T", u"Year"), {{u"R", "keep"}}, {}, "OnError", "keep", {}},
        {"over the register size", lit(std::u16string(129, u'x')), regDst(u"R"), {{u"R", "keep"}}, {}, "OnError", "keep", {}},
        {"append over the size", lit(std::u16string(100, u'x')), regDst(u"R", RW::Append), {{u"R", Bytes(29, 'y')}}, {}, "OnError", Bytes(29, 'y'), {}},
        {"no destination", lit(u"a"), regDst(u""), {}, {}, "OnError", "", {}},
        {"the none register", lit(u"a"), regDst(u"[ No Register ]"), {}, {}, "OnError", "", {}},
        {"undeclared register", regSrc(u"Nope"), regDst(u"R"), {}, {}, "OnError", "", {}},
        {"first record", fileSrc(fileRef(u"F", true)), regDst(u"R"), {}, {{u"F", {"a", "b", "c"}}}, "OnNext", "a", {"a", "b", "c"}},
        {"last record", fileSrc(fileRef(u"F", true, Loc::Last)), regDst(u"R"), {}, {{u"F", {"a", "b", "c"}}}, "OnNext", "c", {"a", "b", "c"}},
        {"record number 2", fileSrc(fileRef(u"F", true, Loc::Number, 2)), regDst(u"R"), {}, {{u"F", {"a", "b"}}}, "OnNext", "b", {"a", "b"}},
        {"record number 3 of 2", fileSrc(fileRef(u"F", true, Loc::Number, 3)), regDst(u"R"), {}, {{u"F", {"a", "b"}}}, "OnError", "", {"a", "b"}},
        {"record number 0", fileSrc(fileRef(u"F", true, Loc::Number, 0)), regDst(u"R"), {}, {{u"F", {"a"}}}, "OnError", "", {"a"}},
        {"first record of an empty file", fileSrc(fileRef(u"F", true)), regDst(u"R"), {}, {}, "OnError", "", {}},
        {"index register", fileSrc(fileRef(u"F", true, Loc::Index)), regDst(u"R"), {{u"N", "2"}}, {{u"F", {"a", "b"}}}, "OnNext", "b", {"a", "b"}},
        {"index not a number", fileSrc(fileRef(u"F", true, Loc::Index)), regDst(u"R"), {{u"N", "x"}}, {{u"F", {"a", "b"}}}, "OnError", "", {"a", "b"}},
        {"empty index", fileSrc(fileRef(u"F", true, Loc::Index)), regDst(u"R"), {}, {{u"F", {"a", "b"}}}, "OnError", "", {"a", "b"}},
        {"whole file to a register", fileSrc(fileRef(u"F", false)), regDst(u"R"), {}, {{u"F", {"a"}}}, "OnError", "", {"a"}},
        {"append to a file", lit(u"z"), fileDst(fileRef(u"F", false, Loc::First, 0, FW::Append)), {}, {{u"F", {"a"}}}, "OnNext", "", {"a", "z"}},
        {"insert at the start", lit(u"z"), fileDst(fileRef(u"F", false, Loc::First, 0, FW::Insert)), {}, {{u"F", {"a"}}}, "OnNext", "", {"z", "a"}},
        {"insert into an empty file", lit(u"z"), fileDst(fileRef(u"F", false, Loc::Last, 0, FW::Insert)), {}, {}, "OnNext", "", {"z"}},
        {"insert before record 2", lit(u"z"), fileDst(fileRef(u"F", true, Loc::Number, 2, FW::Insert)), {}, {{u"F", {"a", "b"}}}, "OnNext", "", {"a", "z", "b"}},
        {"overwrite the last record", lit(u"z"), fileDst(fileRef(u"F", true, Loc::Last, 0, FW::Overwrite)), {}, {{u"F", {"a", "b"}}}, "OnNext", "", {"a", "z"}},
        {"overwrite a missing record", lit(u"z"), fileDst(fileRef(u"F", true, Loc::Number, 5, FW::Overwrite)), {}, {{u"F", {"a"}}}, "OnError", "", {"a"}},
        {"sorted in byte order", lit(u"c"), fileDst(fileRef(u"F", false, Loc::First, 0, FW::Sorted)), {}, {{u"F", {"a", "d"}}}, "OnNext", "", {"a", "c", "d"}},
        {"sorted above 0x7F", lit(u"\u00E9"), fileDst(fileRef(u"F", false, Loc::First, 0, FW::Sorted)), {}, {{u"F", {"a", "z"}}}, "OnNext", "", {"a", "z", "\xE9"}},
        {"whole file appended", fileSrc(fileRef(u"G", false)), fileDst(fileRef(u"F", false, Loc::First, 0, FW::Append)), {}, {{u"F", {"a"}}, {u"G", {"x", "y"}}}, "OnNext", "", {"a", "x", "y"}},
        {"whole file overwrites", fileSrc(fileRef(u"G", false)), fileDst(fileRef(u"F", false, Loc::First, 0, FW::Overwrite)), {}, {{u"F", {"a"}}, {u"G", {"x"}}}, "OnNext", "", {"x"}},
        {"whole file to one record", fileSrc(fileRef(u"G", false)), fileDst(fileRef(u"F", true)), {}, {{u"F", {"a"}}, {u"G", {"x"}}}, "OnError", "", {"a"}},
        {"undeclared file", lit(u"z"), fileDst(fileRef(u"Nope", false)), {}, {}, "OnError", "", {}},
    };
    // clang-format on
    for (const CopyCase& c : cases) {
        // 129 bytes fail, and appending 100 bytes to 29 also makes 129, so a register holds at
        // most 128. On failure R keeps "keep" or its 29 bytes. An empty name, "[ No Register ]"
        // and an undeclared source register all take OnError.
        SCOPED_TRACE(c.what);
        // Record numbers count from 1: number 2 of {"a", "b"} is "b", while 0 and 3 fail, as does
        // the first record of an empty file. Loc::Index takes the number as text from register N,
        // so an N of "x" or an empty N fails. A whole file can go to a file, but not to a register
        // or to a single record.
        const NodeRun<CCopyNode> copy(
            u"C",
            [&](CCopyNode& n) {
                n.source = c.from;
                // Insert at Number 2 puts the record before the second one, Insert into an empty
                // file creates the file, and Overwrite of a missing record fails. Sorted insertion
                // compares unsigned bytes, so 0xE9 lands after "z".
                n.destination = c.to;
            },
            terminalWith(c.regs, c.files));
        EXPECT_EQ(copy.run.wentTo(), c.went);
        EXPECT_EQ(copy.run.reg(u"R"), c.r);
        // file gives an empty list when the terminal holds no F, which is what the cases without F
        // expect.
        EXPECT_EQ(copy.run.file(u"F"), c.f);
    }
}

// One Math run: operand1 op operand2 is written into R, which starts as "keep" so that a failure
// shows R unchanged.
struct MathCase {
    const char16_t* a;
    MathOperation op;
    const char16_t* b;
    const char* went;
    Bytes result;
};

// Division truncates toward zero and the remainder takes the dividend's sign: -7 / 2 is -3 and -7
// mod 2 is -1. An empty operand counts as zero. An operand must be an optional sign followed only
// by digits, so "1x", " 1" and a lone "-" fail.
TEST(RunMath, ComputesOrTakesTheErrorLink) {
    using M = MathOperation;
    // clang-format off
    const MathCase cases[] = {
        {u"2", M::Plus, u"40", "OnNext", "42"},
        {u"-7", M::Minus, u"+3", "OnNext", "-10"},
        {u"6", M::Multiply, u"-7", "OnNext", "-42"},
        {u"-7", M::Divide, u"2", "OnNext", "-3"},
        {u"-7", M::Mod, u"2", "OnNext", "-1"},
        {u"", M::Plus, u"5", "OnNext", "5"},
        {u"5", M::Divide, u"0", "OnError", "keep"},
        {u"5", M::Mod, u"0", "OnError", "keep"},
        {u"1x", M::Plus, u"1", "OnError", "keep"},
        {u" 1", M::Plus, u"1", "OnError", "keep"},
        {u"-", M::Plus, u"1", "OnError", "keep"},
        {u"9223372036854775807", M::Plus, u"1", "OnError", "keep"},
        {u"9223372036854775808", M::Plus, u"0", "OnError", "keep"},
        {u"-9223372036854775808", M::Plus, u"0", "OnNext", "-9223372036854775808"},
        {u"-9223372036854775808", M::Divide, u"-1", "OnError", "keep"},
        {u"-9223372036854775808", M::Mod, u"-1", "OnNext", "0"},
        {u"4294967296", M::Multiply, u"4294967296", "OnError", "keep"},
    };
    // clang-format on
    for (const MathCase& c : cases) {
        SCOPED_TRACE(narrowLatin1(c.a) + " op " + narrowLatin1(c.b));
        // Results must stay within the 64-bit signed range. INT64_MAX + 1 fails, and
        // 9223372036854775808 cannot be read, while the minimum value itself reads. Dividing the
        // minimum by -1 fails, but its mod -1 gives 0. 4294967296 squared is 2 to the 64th, so it
        // fails.
        const NodeRun<CMathNode> math(
            u"M",
            [&](CMathNode& m) {
                m.operand1 = lit(c.a);
                m.operation = c.op;
                m.operand2 = lit(c.b);
                m.result = regDst(u"R");
            },
            terminalWith({{u"R", "keep"}}));
        EXPECT_EQ(math.run.wentTo(), c.went);
        EXPECT_EQ(math.run.reg(u"R"), c.result);
    }
}

TEST(RunMath, EmptyRegisterIsZeroAndAWholeFileIsNoNumber) {
    TinyApp app;
    auto& math = app.add<CMathNode>(u"M");
    math.operand1 = regSrc(u"N");
    math.operand2 = lit(u"3");
    math.result = regDst(u"R");
    // N is given no value and counts as zero: 0 + 3 stores "3".
    OneNode run(app, math);
    EXPECT_EQ(run.reg(u"R"), "3");

    TinyApp app2;
    auto& whole = app2.add<CMathNode>(u"M");
    whole.operand1 = fileSrc(fileRef(u"F", false));
    whole.operand2 = lit(u"3");
    whole.result = regDst(u"R");
    // A whole file is no number even when its only record is "1", so the node takes its error
    // link.
    OneNode run2(app2, whole, terminalWith({}, {{u"F", {"1"}}}));
    EXPECT_EQ(run2.wentTo(), "OnError");
}

// No expected link is stored, because every modify case must take OnNext; only R and F are checked
// afterwards.
struct ModifyCase {
    const char* what;
    ModifyOperation op;
    SourceOperand data;
    DestinationOperand to;
    Bytes r;
    RL f;
};

// The bytes of R cover Western letters above 0x7F. Upper case maps 0xE9 to 0xC9, 0xFF to 0x9F and
// 0x9A to 0x8A, and clearing bit 8 gives 0x69 ("i"), 0x7F and 0x1A. The reversed literal is split
// after 0xE9 so that "b" is not read as part of the hex escape. A case with no destination writes
// back into its data: a record in place, a whole file record by record, or only field Two of R,
// where "Ab" becomes "AB" and the rest stays.
TEST(RunModify, OperationsIntoDestinationOrBackIntoTheData) {
    using Op = ModifyOperation;
    const Regs regs{{u"R", "Ab\xE9\xFF\x9A z"}};
    const Files files{{u"F", {"one", "Two"}}};
    // clang-format off
    const ModifyCase cases[] = {
        {"upper case, Western letters too", Op::ToUpper, regSrc(u"R"), {}, "AB\xC9\x9F\x8A Z", {"one", "Two"}},
        {"lower case", Op::ToLower, regSrc(u"R"), {}, "ab\xE9\xFF\x9A z", {"one", "Two"}},
        {"reverse", Op::Reverse, regSrc(u"R"), {}, "z \x9A\xFF\xE9" "bA", {"one", "Two"}},
        {"clear bit 8", Op::ClearBit8, regSrc(u"R"), {}, "Abi\x7F\x1A z", {"one", "Two"}},
        {"delete a register", Op::Delete, regSrc(u"R"), {}, "", {"one", "Two"}},
        {"delete a record", Op::Delete, fileSrc(fileRef(u"F", true, Loc::Last)), {}, regs.at(u"R"), {"one"}},
        {"delete a whole file", Op::Delete, fileSrc(fileRef(u"F", false)), {}, regs.at(u"R"), {}},
        {"record into a register", Op::ToUpper, fileSrc(fileRef(u"F", true)), regDst(u"R"), "ONE", {"one", "Two"}},
        {"record changed in place", Op::ToUpper, fileSrc(fileRef(u"F", true, Loc::Number, 2)), {}, regs.at(u"R"), {"one", "TWO"}},
        {"whole file record by record", Op::Reverse, fileSrc(fileRef(u"F", false)), {}, regs.at(u"R"), {"eno", "owT"}},
        {"field in place", Op::ToUpper, regSrc(u"R", u"T", u"Two"), {}, "AB\xE9\xFF\x9A z", {"one", "Two"}},
    };
    // clang-format on
    for (const ModifyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const NodeRun<CModifyNode> modify(
            u"Mod",
            [&](CModifyNode& m) {
                m.operation = c.op;
                m.data = c.data;
                m.destination = c.to;
            },
            terminalWith(regs, files));
        EXPECT_EQ(modify.run.wentTo(), "OnNext");
        EXPECT_EQ(modify.run.reg(u"R"), c.r);
        EXPECT_EQ(modify.run.file(u"F"), c.f);
    }
}

// "ab" matches only itself unless case is ignored, when "AB" matches too; a lone "B" or "b" never
// matches, and every match is replaced.
TEST(RunModify, SearchReplaceEveryOccurrenceWithCaseOption) {
    const struct {
        bool ignoreCase;
        Bytes after;
    } cases[] = {{false, "x-B-AB-b"}, {true, "x-B-x-b"}};
    for (const auto& c : cases) {
        TinyApp app;
        auto& modify = app.add<CModifyNode>(u"Mod");
        modify.operation = ModifyOperation::SearchReplace;
        modify.data = regSrc(u"R");
        modify.searchText = u"ab";
        modify.replaceText = u"x";
        modify.replaceIgnoresCase = c.ignoreCase;
        OneNode run(app, modify, terminalWith({{u"R", "ab-B-AB-b"}}));
        EXPECT_EQ(run.reg(u"R"), c.after);
    }
}

// A Modify node has no error link, so a failure ends the run. The end text names the node by its
// path, "Frame1.Mod", and gives the reason.
TEST(RunModify, AFailureEndsTheRunForItHasNoErrorLink) {
    TinyApp app;
    auto& modify = app.add<CModifyNode>(u"Mod");
    // The first record of F is missing here, which the end text must report.
    modify.data = fileSrc(fileRef(u"F", true));
    OneNode run(app, modify);
    EXPECT_EQ(run.engine->state(), RunState::Ended);
    EXPECT_EQ(run.engine->endReason(), EndReason::FaultWithoutErrorLink);
    EXPECT_NE(run.engine->endText().find("Frame1.Mod"), std::string::npos);
    EXPECT_NE(run.engine->endText().find("missing record"), std::string::npos);
}

// One Verify run: the data type check and the chosen comparison applied to the source, then the
// link taken.
struct VerifyCase {
    const char* what;
    VerifyDataType type;
    ComparisonKind comparison;
    SourceOperand source;
    const char* went;
};

// What each comparison of the cases below compares with; the register R holds "same".
void compareWithTheCaseValues(CVerifyNode& v) {
    // Compared case by case unless ignoreCase is set, so "YES" fails against it.
    v.constant = u"Yes";
    v.low.text = u"9";  // 9 <= 10 as numbers, but "9" > "10" as bytes
    // With low at "9", the range passes "10" and fails "8".
    v.high.text = u"12";
    v.comparisonRegister = u"R";
}

TEST(RunVerify, DataTypesAndComparisons) {
    using T = VerifyDataType;
    using K = ComparisonKind;
    // clang-format off
    const VerifyCase cases[] = {
        {"ascii printable", T::Ascii, K::None, lit(u"a b~\u00E9\u20AC"), "OnNext"},
        {"ascii with a control byte", T::Ascii, K::None, lit(u"a\tb"), "OnError"},
        {"ascii empty passes", T::Ascii, K::None, lit(u""), "OnNext"},
        {"numeric digits", T::Numeric, K::None, lit(u"0123"), "OnNext"},
        {"numeric with a sign", T::Numeric, K::None, lit(u"-1"), "OnError"},
        {"numeric empty", T::Numeric, K::None, lit(u""), "OnError"},
        {"alpha letters", T::Alpha, K::None, lit(u"Ab\u00E9\u00DF"), "OnNext"},
        {"alpha with a digit", T::Alpha, K::None, lit(u"Ab1"), "OnError"},
        {"alpha empty", T::Alpha, K::None, lit(u""), "OnError"},
        {"constant equal", T::Ascii, K::Constant, lit(u"Yes"), "OnNext"},
        {"constant differs by case", T::Ascii, K::Constant, lit(u"YES"), "OnError"},
        {"range as numbers", T::Ascii, K::Range, lit(u"10"), "OnNext"},
        {"range below as numbers", T::Ascii, K::Range, lit(u"8"), "OnError"},
        {"register equal", T::Ascii, K::Register, lit(u"same"), "OnNext"},
        {"register differs", T::Ascii, K::Register, lit(u"other"), "OnError"},
        {"missing record", T::Ascii, K::None, fileSrc(fileRef(u"F", true)), "OnError"},
    };
    // clang-format on
    for (const VerifyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Ascii passes printable bytes, U+00E9 and U+20AC included, but fails on a tab. An empty
        // source passes Ascii yet fails Numeric and Alpha. Numeric takes digits only, so "-1"
        // fails; Alpha takes letters such as U+00E9 and U+00DF but no digit. A missing record
        // fails like bad data.
        const NodeRun<CVerifyNode> verify(
            u"V",
            [&](CVerifyNode& v) {
                compareWithTheCaseValues(v);
                v.source = c.source;
                v.dataType = c.type;
                v.comparison = c.comparison;
            },
            terminalWith({{u"R", "same"}}));
        EXPECT_EQ(verify.run.wentTo(), c.went);
    }
}

// Neither "k" nor "n" is a number, so the range compares bytes: "k" <= "m" <= "n" passes. The low
// end is read from register R.
TEST(RunVerify, RangeByBytesIgnoreCaseAndRegisterEnds) {
    TinyApp app;
    auto& verify = app.add<CVerifyNode>(u"V");
    verify.source = lit(u"m");
    verify.comparison = ComparisonKind::Range;
    verify.low.fromRegister = true;
    verify.low.registerName = u"R";
    verify.high.text = u"n";
    OneNode run(app, verify, terminalWith({{u"R", "k"}}));
    EXPECT_EQ(run.wentTo(), "OnNext");

    TinyApp app2;
    auto& constant = app2.add<CVerifyNode>(u"V");
    constant.source = lit(u"YES");
    constant.comparison = ComparisonKind::Constant;
    constant.constant = u"yes";
    // ignoreCase lets "YES" equal the constant "yes".
    constant.ignoreCase = true;
    OneNode run2(app2, constant);
    EXPECT_EQ(run2.wentTo(), "OnNext");
}

// The whole file passes if any record passes, and the index register gets the 1-based number of
// the first such record: of "ab", "12" and "34", that is 2. With no numeric record, or no record
// at all, the error link is taken and R keeps "old".
TEST(RunVerify, WholeFilePassesOnSomeRecordAndStoresItsNumber) {
    const struct {
        RL records;
        const char* went;
        Bytes index;
        // clang-format off
    } cases[] = {
        {{"ab", "12", "34"}, "OnNext", "2"},
        {{"ab", "cd"}, "OnError", "old"},
        {{}, "OnError", "old"},
    };
    // clang-format on
    for (const auto& c : cases) {
        TinyApp app;
        auto& verify = app.add<CVerifyNode>(u"V");
        verify.source = fileSrc(fileRef(u"F", false));
        verify.dataType = VerifyDataType::Numeric;
        verify.storeIndex = true;
        verify.indexRegister = u"R";
        OneNode run(app, verify, terminalWith({{u"R", "old"}}, {{u"F", c.records}}));
        EXPECT_EQ(run.wentTo(), c.went);
        EXPECT_EQ(run.reg(u"R"), c.index);
    }
}

// ESC[r;cf and ESC[r;cH put text at row r, column c, both counted from 0, so [1;3f puts "AB" at
// {1, 3} and the cursor at {1, 5}. ESC[K erases to the end of the line, and ESC[2J erases the
// screen and homes the cursor. ESC[nA, B, C and D move up, down, right and left by n, stopping at
// the edges: from {1, 5}, up 9 reaches row 0 and left 2 reaches column 3. An unknown sequence is
// written out as its 4 bytes.
TEST(RunOutput, DisplayInterpretsEscapesAndOtherDevicesLog) {
    const std::u16string esc(1, u'\x1B');
    const struct {
        const char* what;
        std::u16string literal;
        std::vector<std::string> rows;  // the first three visible rows
        Cursor cursor;
        // clang-format off
    } cases[] = {
        {"text at the cursor", u"Hi", {"Hi", "", ""}, {0, 2}},
        {"move within display", esc + u"[1;3fAB", {"", "   AB", ""}, {1, 5}},
        {"move in virtual screen", esc + u"[2;0HX", {"", "", "X"}, {2, 1}},
        {"erase to end of line", u"abcdef" + esc + u"[1;0f" + esc + u"[0;2f" + esc + u"[K", {"ab", "", ""}, {0, 2}},
        {"erase screen", u"abc" + esc + u"[2Jz", {"z", "", ""}, {0, 1}},
        {"down and right", esc + u"[2B" + esc + u"[3CX", {"", "", "   X"}, {2, 4}},
        {"up and left, clamped", esc + u"[1;5f" + esc + u"[9A" + esc + u"[2DY", {"   Y", "", ""}, {0, 4}},
        {"line ends", u"a\r\nb", {"a", "b", ""}, {1, 1}},
        {"an unknown sequence is printed", esc + u"[5q", {"\x1B[5q", "", ""}, {0, 4}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TinyApp app;
        auto& out = app.add<COutputNode>(u"O");
        out.source = lit(c.literal);
        OneNode run(app, out);
        ASSERT_EQ(run.wentTo(), "OnNext");
        for (int r = 0; r < 3; ++r) {
            std::string want = c.rows[static_cast<std::size_t>(r)];
            // screenRow returns 16 characters, so the wanted rows are padded with spaces.
            want.resize(16, ' ');
            EXPECT_EQ(screenRow(*run.engine, r), want) << "row " << r;
        }
        EXPECT_EQ(run.engine->terminal().screen.cursor(), c.cursor);
    }
}

TEST(RunOutput, SerialSystemWedgeAndUnreadableSource) {
    // Serial, System and Wedge each log the data rather than drawing it; a whole file goes out as
    // its records, each ended by "\r\n".
    for (OutputDevice device : {OutputDevice::Serial, OutputDevice::System, OutputDevice::Wedge}) {
        TinyApp app;
        auto& out = app.add<COutputNode>(u"O");
        out.device = device;
        out.source = fileSrc(fileRef(u"F", false));
        OneNode run(app, out, terminalWith({}, {{u"F", {"a", "b"}}}));
        EXPECT_EQ(run.wentTo(), "OnNext");
        // Each Device is taken as one below its OutputDevice, and this cast relies on that order.
        const auto logged = static_cast<Device>(static_cast<int>(device) - 1);
        EXPECT_EQ(run.engine->terminal().deviceLog(logged), "a\r\nb\r\n");
    }
    TinyApp app;
    auto& out = app.add<COutputNode>(u"O");
    out.device = OutputDevice::Serial;
    // Record 2 of a one-record file is missing, so the error link is taken and nothing reaches the
    // serial log.
    out.source = fileSrc(fileRef(u"F", true, Loc::Number, 2));
    OneNode run(app, out, terminalWith({}, {{u"F", {"a"}}}));
    EXPECT_EQ(run.wentTo(), "OnError");
    EXPECT_EQ(run.engine->terminal().deviceLog(Device::Serial), "");
}

TEST(RunDisplay, RowsCutToTheGeometryAndCursorHome) {
    TinyApp app;
    auto& display = app.add<CDisplayNode>(u"D");
    // Row 0 is cut to its first 16 characters, leaving column 16 a space. The text the Output
    // wrote before does not remain, so row 0 shows only the Display's text.
    display.text.setRow(0, u"0123456789abcdefXYZ", nullptr);
    display.text.setRow(5, u"last row", nullptr);
    auto& out = app.add<COutputNode>(u"Before");
    out.source = lit(u"junk everywhere");
    auto& stop = app.waitHere(u"Stop");
    // The Output is the start node and leads to the Display, which leads to the waiting "Stop";
    // these links are made after start() is called.
    app.start(out);
    TinyApp::link(out.next, display);
    TinyApp::link(display.next, stop);
    RunEngine stepped(*app.doc);
    stepped.runUntilWait();
    EXPECT_EQ(stepped.currentNode(), &stop);
    EXPECT_EQ(screenRow(stepped, 0), "0123456789abcdef");
    EXPECT_EQ(screenRow(stepped, 5), "last row        ");
    EXPECT_EQ(stepped.terminal().screen.at(0, 16), u' ');
    EXPECT_EQ(stepped.terminal().screen.cursor(), (Cursor{0, 0}));
}

TEST(RunMenu, OnlyEnabledKeysLeadOn) {
    TinyApp app;
    auto& menu = app.add<CMenuNode>(u"Main");
    menu.text.setRow(1, u"F2 = go", nullptr);
    auto& there = app.waitHere(u"There");
    // keys is indexed from 0, so keys[1] is F2; since it is linked and enabled, it is the only key
    // that waitsFor lists.
    TinyApp::link(menu.keys[1].link, there);
    menu.keys[1].enabled = true;
    app.start(menu);
    RunEngine engine(*app.doc);
    engine.runUntilWait();
    ASSERT_EQ(engine.state(), RunState::Waiting);
    EXPECT_EQ(engine.waitsFor(), std::vector<std::string>{"F2"});
    EXPECT_EQ(screenRow(engine, 1), "F2 = go         ");
    // F1, data keys and a wait are not taken: the run stays at the menu until F2 arrives.
    EXPECT_EQ(engine.deliver(RunEvent::functionKey(1)), Delivery::Ignored);
    EXPECT_EQ(engine.deliver(RunEvent::keys("x")), Delivery::Ignored);
    EXPECT_EQ(engine.deliver(RunEvent::wait(5)), Delivery::TimePassed);
    EXPECT_EQ(engine.currentNode(), &menu);
    EXPECT_EQ(engine.deliver(RunEvent::functionKey(2)), Delivery::Accepted);
    engine.runUntilWait();
    EXPECT_EQ(engine.currentNode(), &there);
}

}  // namespace
}  // namespace tarvo::run::testing
