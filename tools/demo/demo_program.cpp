// The shorthand of the demonstration programs: "invoke NAME ARG..." becomes
// the pushes of a builtin call, the call and the drop of its result.
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/demo/demo_data.h"

namespace demo {
namespace {

// The instructions that push one argument as a variable.
std::string PushArgument(const std::string& arg) {
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') return "push.s " + arg + "\nconv.s.v\n";
    char* end = nullptr;
    std::strtod(arg.c_str(), &end);
    if (!arg.empty() && end == arg.c_str() + arg.size()) return "push.d " + arg + "\nconv.d.v\n";
    const size_t dot = arg.find('.');
    if (dot != std::string::npos && dot > 0 && std::isalpha(static_cast<unsigned char>(arg[0])) != 0 &&
        dot + 1 < arg.size())
        return "push.v " + arg + "\n";
    throw std::invalid_argument("invoke: argument '" + arg + "' is not a number, a text or SCOPE.VAR");
}

std::string ExpandInvoke(const std::string& line) {
    std::istringstream words(line.substr(0, line.find(';')));
    std::string keyword, name, arg;
    words >> keyword >> name;
    if (name.empty()) throw std::invalid_argument("invoke: no builtin name in '" + line + "'");
    std::vector<std::string> args;
    while (words >> arg) args.push_back(arg);
    std::string out;
    for (auto it = args.rbegin(); it != args.rend(); ++it) out += PushArgument(*it);
    out += "call " + name + " " + std::to_string(args.size()) + "\npopz.v\n";
    return out;
}

}  // namespace

std::string DemoProgram_Expand(const std::string& source) {
    std::istringstream lines(source);
    std::string line, out;
    while (std::getline(lines, line)) {
        std::string first;
        std::istringstream(line) >> first;
        out += first == "invoke" ? ExpandInvoke(line) : line + "\n";
    }
    return out;
}

}  // namespace demo
