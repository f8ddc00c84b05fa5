// Bytecode assembler for test fixtures: turns a readable instruction list
// into CODE entries and the VARI/FUNC reference chains that link them,
// written through a DataFileWriter.
//
// Source: one instruction per line; ';' starts a comment; "name:" binds a
// label. Type suffixes are letters d f i l b v s ds ~ u e (type 1 first, then
// type 2 where the instruction has two).
//
//   .locals N / .args N      the entry's locals count and argument count
//   .entry                   the entry offset is the current position
//   .var NAME TYPE ID        the VARI instance type and id of NAME (default:
//                            instance type of its first use, id -1)
//   push.d 1.5 | push.f 2 | push.i 7 | push.l -3 | push.b true
//   push.s "text"            string-table index of the text (\" \\ \n)
//   push.v VAR | pushl VAR | pushg VAR | pushb VAR | pop.T1.T2 VAR
//   pushi -1                 0x84, 16-bit immediate
//   pushv.T INST | popv.T1.T2 INST   no operand, instance code in the word
//   add.T1.T2 (mul div rem mod sub and or xor shl shr)   neg.T  not.T
//   conv.SRC.DST [MODE]      set.T1.T2 lt|le|eq|ne|ge|gt|N
//   dup.T N | popz.T | ret.T | exit.T
//   b L | bt L | bf L | pushenv L | popenv L | popenv.drop
//   call NAME ARGC           0xD9, function index through the FUNC chain
//   callv ARGC               0x99, call of a function value
//   chkindex pushaf popaf pushac setowner isstaticok setstatic savearef
//   restorearef isnullish breakpoint | pushref N
//   word 0xXXXXXXXX          a raw 32-bit word (damaged programs)
//
// VAR is SCOPE.NAME with optional suffixes: "[]" pops an array index, "+w"
// sets the array-write bit, "+chain" marks a chained access (bits 31 and
// 28). SCOPE: self other all noone global builtin local stack arg static or
// a number (an object index or instance id); "stack" pops the instance.
// INST is a scope word or number.
//
// Errors in the source throw AssemblyError naming the entry and line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

class AssemblyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One assembled entry. Operands that a chain links hold only their flag bits
// (variables) or 0 (functions) until the writer patches the chain distances.
struct AssembledCode {
    struct Use {
        std::string name;
        int32_t instanceType = -1;  // variables
        uint32_t offset = 0;        // byte offset of the instruction
    };
    std::string name;
    std::vector<uint8_t> bytecode;
    uint16_t localsCount = 0;
    uint16_t argumentCount = 0;
    uint32_t entryOffset = 0;
    std::vector<Use> variables;
    std::vector<Use> functions;
    std::vector<std::string> localNames;  // variables of scope "local", first use order
};

class BytecodeAssembler {
public:
    // Strings of push.s are added to `writer`'s string table.
    explicit BytecodeAssembler(DataFileWriter& writer);

    // Assembles one code entry (appended after the earlier ones).
    const AssembledCode& Add(const std::string& name, const std::string& source);
    const std::vector<AssembledCode>& Entries() const { return entries_; }

    // CODE chunk of every entry; returns a label on each entry's bytecode.
    std::vector<Label> WriteCode();
    // The chain tables for the labels WriteCode returned (the caller may add
    // to them before writing them).
    VariableTable Variables(const std::vector<Label>& code) const;
    FunctionTable Functions(const std::vector<Label>& code) const;
    // CODE, VARI and FUNC, in that order.
    void WriteAll();

private:
    struct VarDecl {
        std::string name;
        int32_t instanceType;
        int32_t id;
        bool declared;
    };

    DataFileWriter& writer_;
    std::vector<AssembledCode> entries_;
    std::vector<VarDecl> vars_;  // first use order
    friend class AssemblyPass;
    void NoteVariable(const std::string& name, int32_t instanceType);
    void DeclareVariable(const std::string& name, int32_t instanceType, int32_t id);
};

}  // namespace datafile
