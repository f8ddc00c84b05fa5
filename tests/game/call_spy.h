// Records the calls that game code makes to chosen builtins and scripts while
// the spy lives: the arguments of each call, in call order. Every call still
// runs the builtin or script it was meant for, unless the test gives an
// answer of its own for that name. One spy at a time.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/code/link_record.h"
#include "engine/code/script_value.h"

struct CScript;
class ZMObjectBase;

class CallSpy {
public:
    using Args = std::vector<CValue>;

    // Builtin and script names; each must exist.
    explicit CallSpy(std::initializer_list<const char*> names) : CallSpy(std::vector<const char*>(names)) {}
    explicit CallSpy(const std::vector<const char*>& names);
    ~CallSpy();
    CallSpy(const CallSpy&) = delete;
    CallSpy& operator=(const CallSpy&) = delete;

    // The calls of `name` since the spy began or since Clear.
    const std::vector<Args>& Calls(const std::string& name) const;
    size_t Count(const std::string& name) const { return Calls(name).size(); }
    // The calls of `name` made with `self` as the calling instance.
    size_t CountBy(const std::string& name, const ZMObjectBase* self) const;
    // The arguments of the calls of `name` made with `self` as the calling instance.
    std::vector<Args> CallsBy(const std::string& name, const ZMObjectBase* self) const;
    // The objects of the calling instances of `name`, in call order (-1 for a call without one).
    const std::vector<int32_t>& CallerObjects(const std::string& name) const;
    // Every call recorded so far by name, in the order of the calls.
    const std::vector<std::string>& Order() const;
    void Clear();
    // From now on calls of `name` return `answer(args)` instead of running.
    void Answer(const std::string& name, std::function<CValue(const Args&)> answer);

    // What the spy keeps of one name: its calls with their calling
    // instances, and the test's answer.
    struct Entry {
        std::string name;
        bool listed = false;  // spied on or called; an answer alone does not list a name
        std::vector<Args> calls;
        std::vector<ZMObjectBase*> selves;
        std::vector<int32_t> selfObjects;  // read when the call is made: the instance may go
        std::function<CValue(const Args&)> answer;
    };
    // Records a call; true with `*result` set when the test answers it.
    bool Record(Entry& entry, ZMObjectBase* self, Args&& args, CValue* result);
    // The same for a name that may not be spied on.
    bool Record(const std::string& name, ZMObjectBase* self, Args&& args, CValue* result);

private:
    struct ScriptHook {
        CScript* script;
        const CodeTableEntry* original;
        CodeTableEntry replacement;
    };
    std::map<std::string, Entry> m_entries;  // a map's entries stay where they are
    std::vector<const std::string*> m_sequence;  // the names of the calls, in order
    mutable std::vector<std::string> m_order;     // the same as text, made up to date by Order()
    std::vector<std::string> m_builtins;
    std::vector<ScriptHook> m_scripts;
};
