// Bytecode assembler: parsing, encoding, branch fixups and chain tables.
#include "tools/datafile/bytecode_assembler.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

namespace datafile {

namespace {

// Opcode bytes and word layout of the bytecode.
enum : uint8_t {
    kPopv = 0x05, kConv = 0x07, kMul = 0x08, kDiv = 0x09, kRem = 0x0A, kMod = 0x0B, kAdd = 0x0C, kSub = 0x0D,
    kAnd = 0x0E, kOr = 0x0F, kXor = 0x10, kNeg = 0x11, kNot = 0x12, kShl = 0x13, kShr = 0x14, kSet = 0x15,
    kPop = 0x45, kPushv = 0x80, kPushi = 0x84, kDup = 0x86, kCallv = 0x99, kRet = 0x9C, kExit = 0x9D,
    kPopz = 0x9E, kB = 0xB6, kBt = 0xB7, kBf = 0xB8, kPushenv = 0xBA, kPopenv = 0xBB, kPush = 0xC0,
    kPushl = 0xC1, kPushg = 0xC2, kPushb = 0xC3, kCall = 0xD9, kBreak = 0xFF,
};
constexpr uint32_t kTypeDouble = 0, kTypeFloat = 1, kTypeInt = 2, kTypeLong = 3, kTypeBool = 4, kTypeVar = 5,
                   kTypeString = 6, kTypeImmediate = 15;

// Packs one instruction word: opcode in bits 24 to 31, type2 in bits 20 to 23, type1 in bits 16 to
// 19, immediate below. A pop.v.i on self has op 0x45, type1 5, type2 2 and immediate 0xFFFF, which
// gives 0x4525FFFF.
uint32_t Word(uint8_t op, uint32_t type1, uint32_t type2, uint16_t immediate) {
    return (uint32_t(op) << 24) | ((type2 & 0xF) << 20) | ((type1 & 0xF) << 16) | immediate;
}

// Each code must fit in four bits, because Word masks off anything higher. Where a kType constant
// exists the numbers must agree with it, since Line compares looked-up suffixes with those
// constants.
const std::map<std::string, uint32_t>& TypeSuffixes() {
    static const std::map<std::string, uint32_t> types = {
        {"d", 0}, {"f", 1}, {"i", 2}, {"l", 3}, {"b", 4}, {"v", 5}, {"s", 6}, {"ds", 7}, {"~", 8}, {"u", 9},
        {"e", 15}};
    return types;
}

const std::map<std::string, int32_t>& Scopes() {
    static const std::map<std::string, int32_t> scopes = {
        {"self", -1},   {"other", -2}, {"all", -3},   {"noone", -4}, {"global", -5},
        {"builtin", -6}, {"local", -7}, {"stack", -9}, {"arg", -15},  {"static", -16}};
    return scopes;
}

// VARI instance type of a use in a scope.
int32_t InstanceTypeOf(int32_t scope) {
    // Scopes such as self, other and an object index all collapse to -1, so self.x and other.x
    // share one variable entry, while global.x keeps its own under -5. A .var line has to give
    // this collapsed type to match such a use.
    switch (scope) {
        case -5: case -6: case -7: case -16: return scope;
        default: return -1;
    }
}

// These instructions share opcode byte 0xFF and differ only in the immediate, stored as 16 bits:
// isnullish is -10, so its word is 0xFF0FFFF6. The number -11 is taken by pushref, which has an
// operand and is encoded separately in Line.
const std::map<std::string, int16_t>& BreakOps() {
    static const std::map<std::string, int16_t> ops = {
        {"breakpoint", 0}, {"chkindex", -1},    {"pushaf", -2},    {"popaf", -3},
        {"pushac", -4},    {"setowner", -5},    {"isstaticok", -6}, {"setstatic", -7},
        {"savearef", -8},  {"restorearef", -9}, {"isnullish", -10}};
    return ops;
}

const std::map<std::string, uint8_t>& BinaryOps() {
    static const std::map<std::string, uint8_t> ops = {
        {"mul", kMul}, {"div", kDiv}, {"rem", kRem}, {"mod", kMod}, {"add", kAdd}, {"sub", kSub},
        {"and", kAnd}, {"or", kOr},   {"xor", kXor}, {"shl", kShl}, {"shr", kShr}};
    return ops;
}

}  // namespace

// One entry's assembly.
class AssemblyPass {
public:
    AssemblyPass(BytecodeAssembler& owner, AssembledCode& code) : owner_(owner), code_(code) {}

    // Emits all lines first while collecting labels and fixups, then patches the branches, so a
    // branch may name a label further down. Labels live in the pass, so another entry can reuse
    // the same name.
    void Run(const std::string& source) {
        std::istringstream in(source);
        std::string line;
        while (std::getline(in, line)) {
            ++lineNumber_;
            Line(StripComment(line));
        }
        for (const Fixup& fixup : fixups_) {
            auto it = labels_.find(fixup.label);
            if (it == labels_.end()) {
                // By now the counter stands at the last line, so it is set back to the branch's
                // own line for the error message.
                lineNumber_ = fixup.line;
                Fail("unknown label '" + fixup.label + "'");
            }
            // The distance is counted in words from the branch instruction itself. A bf at offset
            // 8 to a label at offset 0 gives -2, kept in the low 23 bits as 0x7FFFFE, so the word
            // becomes 0xB87FFFFE. The division is exact because all output is emitted in 4-byte
            // words.
            const int64_t words = (int64_t(it->second) - int64_t(fixup.at)) / 4;
            const uint32_t word = ReadWord(fixup.at);
            PatchWord(fixup.at, (word & 0xFF800000u) | (uint32_t(words) & 0x7FFFFFu));
        }
    }

private:
    struct Fixup {
        uint32_t at;
        std::string label;
        int line;
    };

    [[noreturn]] void Fail(const std::string& what) const {
        throw AssemblyError("code " + code_.name + ", line " + std::to_string(lineNumber_) + ": " + what);
    }

    static std::string StripComment(const std::string& line) {
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            // Inside quotes a backslash takes the next character with it, so \" does not end the
            // string and a ';' after it still belongs to the text.
            if (line[i] == '\\' && quoted) { ++i; continue; }
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == ';' && !quoted) return line.substr(0, i);
        }
        return line;
    }

    static std::string Trim(const std::string& s) {
        // The '\r' matters for sources with CRLF line ends, because getline removes only the '\n'.
        const size_t first = s.find_first_not_of(" \t\r");
        if (first == std::string::npos) return "";
        return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
    }

    uint32_t Offset() const { return uint32_t(code_.bytecode.size()); }
    // Shifting the bytes out lowest first makes the output little-endian whatever the host's byte
    // order; ReadWord and PatchWord rely on the same layout.
    void Emit32(uint32_t v) {
        for (int i = 0; i < 4; ++i) code_.bytecode.push_back(uint8_t(v >> (8 * i)));
    }
    void Emit64(uint64_t v) {
        Emit32(uint32_t(v));
        Emit32(uint32_t(v >> 32));
    }
    uint32_t ReadWord(uint32_t at) const {
        const uint8_t* p = code_.bytecode.data() + at;
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    void PatchWord(uint32_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) code_.bytecode[at + i] = uint8_t(v >> (8 * i));
    }

    int64_t Integer(const std::string& text, int64_t lo, int64_t hi) const {
        if (text.empty()) Fail("missing number");
        // strtoll reports overflow through errno but does not clear it on success, so an older
        // error would otherwise reject a good number. Base 0 accepts 0x1F as hexadecimal and reads
        // 010 as 8; anything left after the digits fails.
        errno = 0;
        char* end = nullptr;
        const long long v = strtoll(text.c_str(), &end, 0);
        if (errno != 0 || *end != '\0' || v < lo || v > hi) Fail("bad number '" + text + "'");
        return v;
    }
    uint32_t Type(const std::string& suffix) const {
        auto it = TypeSuffixes().find(suffix);
        if (it == TypeSuffixes().end()) Fail("unknown type suffix '" + suffix + "'");
        return it->second;
    }
    int32_t Scope(const std::string& text) const {
        auto it = Scopes().find(text);
        if (it != Scopes().end()) return it->second;
        return int32_t(Integer(text, INT16_MIN, INT32_MAX));
    }

    // "op.t1.t2" split into the name and its type suffixes ("ds" and "~"
    // included).
    static std::vector<std::string> SplitDots(const std::string& s) {
        std::vector<std::string> parts;
        size_t start = 0;
        for (;;) {
            const size_t dot = s.find('.', start);
            // For the last part dot is npos, and substr clamps the huge count to the end of the
            // text. ".locals" yields an empty first part and "locals", which is how Line
            // recognises a directive.
            parts.push_back(s.substr(start, dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return parts;
    }

    // SCOPE.NAME[suffixes]: emits the word (with instance code) and operand.
    void EmitVariable(uint8_t op, uint32_t type1, uint32_t type2, const std::string& ref) {
        std::string text = ref;
        // The operand word starts as 0xA0000000. An array access clears bit 31, leaving
        // 0x20000000, and a stack scope clears bit 29 further down.
        uint32_t flags = (1u << 31) | (1u << 29);
        auto strip = [&](const std::string& suffix) {
            if (text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
                text.resize(text.size() - suffix.size());
                return true;
            }
            return false;
        };
        // Suffixes are peeled off the right end until a round finds none, so they can be combined
        // in different orders: x[]+w loses "+w" first and then "[]".
        bool changed = true;
        while (changed) {
            changed = false;
            if (strip("+chain")) { flags |= (1u << 31) | (1u << 28); changed = true; }
            if (strip("+w")) { flags |= 1u << 28; changed = true; }
            if (strip("[]")) { flags &= ~(1u << 31); changed = true; }
        }
        // The first dot ends the scope, so any further dots stay in the name.
        const size_t dot = text.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
            Fail("variable reference '" + ref + "' is not SCOPE.NAME");
        const int32_t scope = Scope(text.substr(0, dot));
        const std::string name = text.substr(dot + 1);
        uint16_t immediate = uint16_t(scope);
        if (scope == -9) flags &= ~(1u << 29);  // instance popped from the stack
        // A number from 100000 up is stored as its distance from 100000 with bit 30 set: 100005
        // becomes immediate 5. Numbers from 32768 to 99999 fit neither form and are rejected.
        if (scope >= 100000) {
            flags |= 1u << 30;
            immediate = uint16_t(scope - 100000);
        } else if (scope > INT16_MAX) {
            Fail("instance code " + std::to_string(scope) + " does not fit the word");
        }
        const int32_t instanceType = InstanceTypeOf(scope);
        // The use has to be recorded before the two words are emitted, while Offset() is still the
        // start of this instruction. Variables() later finds it by name and instance type.
        code_.variables.push_back(AssembledCode::Use{name, instanceType, Offset()});
        owner_.NoteVariable(name, instanceType);
        if (scope == -7) {
            // A local is listed once per entry however often it is used; the length of this list
            // feeds maxLocals, independently of the count given by .locals.
            bool known = false;
            for (const std::string& local : code_.localNames) known = known || local == name;
            if (!known) code_.localNames.push_back(name);
        }
        Emit32(Word(op, type1, type2, immediate));
        Emit32(flags);
    }

    std::string Quoted(const std::string& text) const {
        if (text.size() < 2 || text.front() != '"' || text.back() != '"') Fail("string must be quoted");
        std::string out;
        for (size_t i = 1; i + 1 < text.size(); ++i) {
            char c = text[i];
            if (c == '\\') {
                // A backslash directly before the last quote has nothing left to escape, so the
                // string is not properly closed. Apart from \n, an escape yields the character
                // itself, so \t gives a plain t.
                if (i + 2 >= text.size()) Fail("bad escape");
                c = text[++i];
                if (c == 'n') c = '\n';
            }
            out.push_back(c);
        }
        return out;
    }

    void Branch(uint8_t op, const std::string& label) {
        if (label.empty()) Fail("branch without a label");
        // The target may not be bound yet, so only the opcode is emitted and the distance bits
        // stay zero until Run patches them.
        fixups_.push_back(Fixup{Offset(), label, lineNumber_});
        Emit32(uint32_t(op) << 24);
    }

    void Line(const std::string& raw) {
        std::string line = Trim(raw);
        if (line.empty()) return;
        // A label binds to the offset of whatever is emitted next, or to the end of the bytecode
        // when nothing follows. It needs a line to itself, and binding a name twice within an
        // entry is an error.
        if (line.back() == ':' && line.find(' ') == std::string::npos) {
            const std::string label = line.substr(0, line.size() - 1);
            if (!labels_.emplace(label, Offset()).second) Fail("label '" + label + "' bound twice");
            return;
        }
        const size_t space = line.find_first_of(" \t");
        const std::string mnemonic = line.substr(0, space);
        const std::string args = space == std::string::npos ? "" : Trim(line.substr(space));
        std::vector<std::string> argv;
        {
            std::istringstream split(args);
            std::string a;
            while (split >> a) argv.push_back(a);
        }
        auto need = [&](size_t n) {
            if (argv.size() != n) Fail(mnemonic + " takes " + std::to_string(n) + " operand(s)");
        };
        std::vector<std::string> parts = SplitDots(mnemonic);
        const std::string& op = parts[0];
        // parts[0] is the mnemonic, so n suffixes mean n + 1 parts. Callers run this before
        // emitting, so a wrong suffix count is reported before any word is written.
        auto types = [&](size_t n) {
            if (parts.size() != n + 1) Fail(op + " takes " + std::to_string(n) + " type suffix(es)");
            std::vector<uint32_t> t;
            for (size_t i = 1; i < parts.size(); ++i) t.push_back(Type(parts[i]));
            return t;
        };

        // Directives set properties of the entry or the assembler and emit no bytecode, so they do
        // not move the offsets of labels around them.
        if (op.empty() && parts.size() > 1) {  // directives
            const std::string& d = parts[1];
            if (d == "locals") { need(1); code_.localsCount = uint16_t(Integer(argv[0], 0, 0xFFFF)); }
            else if (d == "args") { need(1); code_.argumentCount = uint16_t(Integer(argv[0], 0, 0x1FFF)); }
            else if (d == "entry") { need(0); code_.entryOffset = Offset(); }
            else if (d == "var") {
                need(3);
                // The declaration goes to the assembler rather than the entry, so it also applies
                // to uses in other entries.
                owner_.DeclareVariable(argv[0], int32_t(Integer(argv[1], INT32_MIN, INT32_MAX)),
                                       int32_t(Integer(argv[2], INT32_MIN, INT32_MAX)));
            } else Fail("unknown directive ." + d);
            return;
        }
        if (op == "word") { need(1); Emit32(uint32_t(Integer(argv[0], 0, UINT32_MAX))); return; }
        if (op == "push" && parts.size() == 2) {
            const uint32_t t = Type(parts[1]);
            if (t == kTypeVar) { need(1); EmitVariable(kPush, kTypeVar, 0, argv[0]); return; }
            if (t == kTypeString) {
                // Takes the whole argument text instead of argv, because splitting at whitespace
                // would break up a string that contains spaces.
                const std::string text = Quoted(args);
                Emit32(Word(kPush, t, 0, 0));
                Emit32(owner_.writer_.AddString(text).index);
                return;
            }
            need(1);
            Emit32(Word(kPush, t, 0, 0));
            switch (t) {
                case kTypeDouble: {
                    char* end = nullptr;
                    const double v = strtod(argv[0].c_str(), &end);
                    if (*end != '\0') Fail("bad real '" + argv[0] + "'");
                    uint64_t bits;
                    // Copies the bit pattern without converting the value. 1.5 is
                    // 0x3FF8000000000000, so Emit64 writes the low word 0 first and then
                    // 0x3FF80000.
                    memcpy(&bits, &v, 8);
                    Emit64(bits);
                    return;
                }
                case kTypeFloat: {
                    char* end = nullptr;
                    const float v = strtof(argv[0].c_str(), &end);
                    if (*end != '\0') Fail("bad real '" + argv[0] + "'");
                    uint32_t bits;
                    memcpy(&bits, &v, 4);
                    Emit32(bits);
                    return;
                }
                case kTypeInt: Emit32(uint32_t(Integer(argv[0], INT32_MIN, INT32_MAX))); return;
                case kTypeLong: Emit64(uint64_t(Integer(argv[0], INT64_MIN, INT64_MAX))); return;
                case kTypeBool:
                    Emit32(argv[0] == "true" ? 1u : argv[0] == "false" ? 0u : uint32_t(Integer(argv[0], 0, 1)));
                    return;
                default: Fail("push of type ." + parts[1] + " has no operand form");
            }
        }
        if (op == "pushl" || op == "pushg" || op == "pushb") {
            need(1);
            const uint8_t code = op == "pushl" ? kPushl : op == "pushg" ? kPushg : kPushb;
            EmitVariable(code, kTypeVar, 0, argv[0]);
            return;
        }
        if (op == "pop") {
            need(1);
            const auto t = types(2);
            EmitVariable(kPop, t[0], t[1], argv[0]);
            return;
        }
        if (op == "pushi") {
            need(1);
            // The range covers both signed and unsigned spellings of the 16 bits: -1 and 65535
            // both give 0xFFFF.
            Emit32(Word(kPushi, kTypeImmediate, 0, uint16_t(Integer(argv[0], INT16_MIN, UINT16_MAX))));
            return;
        }
        if (op == "pushv" || op == "popv") {
            need(1);
            const int32_t scope = Scope(argv[0]);
            // There is no second word to carry the instance-id bit that EmitVariable uses, so the
            // code itself must fit in 16 signed bits.
            if (scope < INT16_MIN || scope > INT16_MAX) Fail("instance code does not fit the word");
            if (op == "pushv") { const auto t = types(1); Emit32(Word(kPushv, t[0], 0, uint16_t(scope))); }
            else { const auto t = types(2); Emit32(Word(kPopv, t[0], t[1], uint16_t(scope))); }
            return;
        }
        if (BinaryOps().count(op)) {
            need(0);
            const auto t = types(2);
            Emit32(Word(BinaryOps().at(op), t[0], t[1], 0));
            return;
        }
        if (op == "conv") {
            const auto t = types(2);
            if (argv.size() > 1) Fail("conv takes at most a mode");
            const uint32_t mode = argv.empty() ? 0 : uint32_t(Integer(argv[0], 0, 15));
            // The mode sits in bits 8 to 11 of the word, the same place set uses for its
            // comparison kind.
            Emit32(Word(kConv, t[0], t[1], uint16_t(mode << 8)));
            return;
        }
        if (op == "set") {
            need(1);
            const auto t = types(2);
            static const std::map<std::string, uint32_t> kinds = {{"lt", 1}, {"le", 2}, {"eq", 3},
                                                                  {"ne", 4}, {"ge", 5}, {"gt", 6}};
            auto it = kinds.find(argv[0]);
            // A comparison can be named or given as a number from 0 to 15, which also allows kinds
            // without a name. le is 2, so the immediate becomes 0x0200.
            const uint32_t kind = it != kinds.end() ? it->second : uint32_t(Integer(argv[0], 0, 15));
            Emit32(Word(kSet, t[0], t[1], uint16_t(kind << 8)));
            return;
        }
        if (op == "neg" || op == "not" || op == "popz" || op == "ret" || op == "exit") {
            need(0);
            const auto t = types(1);
            const uint8_t code = op == "neg" ? kNeg : op == "not" ? kNot : op == "popz" ? kPopz : op == "ret" ? kRet : kExit;
            Emit32(Word(code, t[0], 0, 0));
            return;
        }
        if (op == "dup") {
            need(1);
            const auto t = types(1);
            Emit32(Word(kDup, t[0], 0, uint16_t(Integer(argv[0], 0, 0xFFFF))));
            return;
        }
        // popenv qualifies only without a suffix, so that popenv.drop falls through to its own
        // case below instead of being taken for a branch that lacks a label.
        if (op == "b" || op == "bt" || op == "bf" || op == "pushenv" || (op == "popenv" && parts.size() == 1)) {
            need(1);
            const uint8_t code = op == "b" ? kB : op == "bt" ? kBt : op == "bf" ? kBf : op == "pushenv" ? kPushenv : kPopenv;
            Branch(code, argv[0]);
            return;
        }
        if (op == "popenv" && parts.size() == 2 && parts[1] == "drop") {
            need(0);
            // This form has no target, so it records no fixup and the finished word is 0xBBF00000.
            Emit32((uint32_t(kPopenv) << 24) | (0xF0u << 16));
            return;
        }
        if (op == "call") {
            need(2);
            const uint16_t argc = uint16_t(Integer(argv[1], 0, 0xFFFF));
            // Recorded at the instruction's offset, before emitting; Functions() moves it on to
            // the operand word where the format needs that. A call with two arguments is
            // 0xD9020002 followed by the zero word.
            code_.functions.push_back(AssembledCode::Use{argv[0], -1, Offset()});
            Emit32(Word(kCall, kTypeInt, 0, argc));
            Emit32(0);
            return;
        }
        if (op == "callv") {
            need(1);
            Emit32(Word(kCallv, kTypeVar, 0, uint16_t(Integer(argv[0], 0, 0xFFFF))));
            return;
        }
        if (op == "pushref") {
            need(1);
            Emit32(Word(kBreak, kTypeInt, 0, uint16_t(int16_t(-11))));
            // Accepts the operand as signed or unsigned, so -1 and 0xFFFFFFFF produce the same
            // word.
            Emit32(uint32_t(Integer(argv[0], INT32_MIN, UINT32_MAX)));
            return;
        }
        if (BreakOps().count(op)) {
            need(0);
            Emit32(Word(kBreak, kTypeImmediate, 0, uint16_t(BreakOps().at(op))));
            return;
        }
        Fail("unknown instruction '" + mnemonic + "'");
    }

    BytecodeAssembler& owner_;
    AssembledCode& code_;
    int lineNumber_ = 0;
    std::map<std::string, uint32_t> labels_;
    std::vector<Fixup> fixups_;
};

BytecodeAssembler::BytecodeAssembler(DataFileWriter& writer) : writer_(writer) {}

// The entry is built in a local and appended only after Run returns, so a source that throws adds
// no entry, though variables and strings it had already registered remain. The returned reference
// points into entries_, and a later Add may reallocate that vector, so use it before adding more.
const AssembledCode& BytecodeAssembler::Add(const std::string& name, const std::string& source) {
    AssembledCode code;
    code.name = name;
    AssemblyPass pass(*this, code);
    pass.Run(source);
    entries_.push_back(std::move(code));
    return entries_.back();
}

void BytecodeAssembler::NoteVariable(const std::string& name, int32_t instanceType) {
    // Name and instance type together form the key, so local.x and global.x are separate
    // variables. A repeated use changes nothing, which keeps the list in order of first appearance
    // and preserves an id that .var has already set.
    for (const VarDecl& v : vars_)
        if (v.name == name && v.instanceType == instanceType) return;
    vars_.push_back(VarDecl{name, instanceType, -1, false});
}

void BytecodeAssembler::DeclareVariable(const std::string& name, int32_t instanceType, int32_t id) {
    // A .var may come before or after the uses it describes: it updates an existing entry or
    // creates one for later uses to find. If the same variable is declared twice, the last id
    // wins.
    for (VarDecl& v : vars_) {
        if (v.name == name && v.instanceType == instanceType) {
            v.id = id;
            v.declared = true;
            return;
        }
    }
    vars_.push_back(VarDecl{name, instanceType, id, true});
}

// Entries are passed on in the order of entries_. Variables() and Functions() pair label i with
// entry i, so no entry may be added between this call and theirs.
std::vector<Label> BytecodeAssembler::WriteCode() {
    std::vector<CodeEntry> code;
    for (const AssembledCode& entry : entries_) {
        CodeEntry e;
        e.name = entry.name;
        e.bytecode = entry.bytecode;
        e.localsCount = entry.localsCount;
        e.argumentWord = entry.argumentCount;
        e.entryOffset = entry.entryOffset;
        code.push_back(std::move(e));
    }
    return writer_.WriteCode(code);
}

VariableTable BytecodeAssembler::Variables(const std::vector<Label>& code) const {
    // A list of another length would pair uses with the wrong bytecode or read past its end, so it
    // is refused.
    if (code.size() != entries_.size()) throw std::logic_error("Variables: one label per code entry expected");
    VariableTable table;
    uint32_t maxLocals = 0;
    // Each variable collects its uses entry by entry, in code order, as label plus instruction
    // offset. One that was only declared still gets a table entry, with no occurrences.
    for (const VarDecl& v : vars_) {
        VariableEntry entry;
        entry.name = v.name;
        entry.instanceType = v.instanceType;
        entry.variableId = v.id;
        for (size_t i = 0; i < entries_.size(); ++i)
            for (const AssembledCode::Use& use : entries_[i].variables)
                if (use.name == v.name && use.instanceType == v.instanceType)
                    entry.occurrences.push_back(code[i].Plus(int32_t(use.offset)));
        // Locals (-7) count in neither total; builtin and static variables are counted with the
        // instance ones.
        if (v.instanceType == -5) ++table.globalCount;
        else if (v.instanceType != -7) ++table.instanceCount;
        table.variables.push_back(std::move(entry));
    }
    for (const AssembledCode& entry : entries_)
        maxLocals = std::max(maxLocals, uint32_t(entry.localNames.size()));
    table.maxLocals = maxLocals;
    return table;
}

FunctionTable BytecodeAssembler::Functions(const std::vector<Label>& code) const {
    if (code.size() != entries_.size()) throw std::logic_error("Functions: one label per code entry expected");
    // From format 15 on the chain word is the call's operand, else the
    // occurrence is the instruction (its operand 4 bytes on).
    const int32_t toWord = writer_.FormatVersion() >= kFirstCurrentLayoutVersion ? 4 : 0;
    FunctionTable table;
    std::map<std::string, size_t> index;
    for (size_t i = 0; i < entries_.size(); ++i) {
        for (const AssembledCode::Use& use : entries_[i].functions) {
            auto it = index.find(use.name);
            // The first call of a name creates its table entry and later calls join it through the
            // index map, so functions are listed in order of first call across all entries.
            if (it == index.end()) {
                it = index.emplace(use.name, table.functions.size()).first;
                table.functions.push_back(FunctionEntry{use.name, {}});
            }
            table.functions[it->second].occurrences.push_back(code[i].Plus(int32_t(use.offset) + toWord));
        }
    }
    if (toWord == 0) return table;  // no code locals before format 15
    // Every entry gets a record here, even one without locals, so the records line up with the
    // code entries.
    for (const AssembledCode& entry : entries_) {
        CodeLocals locals;
        locals.codeName = entry.name;
        for (const std::string& name : entry.localNames) locals.locals.push_back(CodeLocal{0, name});
        table.codeLocals.push_back(std::move(locals));
    }
    return table;
}

void BytecodeAssembler::WriteAll() {
    // The code has to be written first, because the labels it returns are what both chain tables
    // use to locate their occurrences.
    const std::vector<Label> code = WriteCode();
    writer_.WriteVariables(Variables(code));
    writer_.WriteFunctions(Functions(code));
}

}  // namespace datafile
