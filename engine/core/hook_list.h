// A list of plain hooks that several subsystems add themselves to: each
// hook is kept once however often its subsystem installs, and they run in
// the order they were first added.
#pragma once

#include <algorithm>
#include <vector>

struct HookList {
    using Hook = void (*)();
    void Add(Hook hook) {
        if (hook != nullptr && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
    }
    void Run() const {
        const std::vector<Hook> snapshot = hooks;  // a hook may add another
        for (Hook hook : snapshot) hook();
    }
    std::vector<Hook> hooks;
};
