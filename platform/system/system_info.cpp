// uname, getifaddrs and /proc behind the system-information layer.
#include "platform/system/system_info.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sched.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Answers each query from uname, the interface list or /proc, and reports trouble through the
// return value. Files and lists are opened and released within the call, so nothing carries over
// to the next one. The version needs both numbers to parse: a release that yields fewer than two
// gives false.
bool System_KernelVersion(int* major, int* minor) {
    if (major == nullptr || minor == nullptr) return false;
    struct utsname info {};
    if (uname(&info) != 0) return false;
    return std::sscanf(info.release, "%d.%d", major, minor) == 2;
}

bool System_HasNetworkConnection() {
    struct ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (struct ifaddrs* entry = list; entry != nullptr && !up; entry = entry->ifa_next) {
        // An entry may come without an address and then does not count; loopback is left out
        // because it can be up on a machine with no network.
        up = entry->ifa_addr != nullptr && (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
             !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

int64_t System_ProcessPrivateBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return -1;
    long long size = 0, resident = 0, shared = 0;
    const int read = std::fscanf(f, "%lld %lld %lld", &size, &resident, &shared);
    std::fclose(f);
    const long page = sysconf(_SC_PAGESIZE);
    if (read != 3 || page <= 0 || resident < shared) return -1;
    // statm counts pages: 5000 resident and 2000 shared with 4096-byte pages give 3000 * 4096 =
    // 12288000 bytes.
    return static_cast<int64_t>(resident - shared) * page;
}

bool System_LocalTimerInterrupts(int* cpu, int64_t* count) {
    if (cpu == nullptr || count == nullptr) return false;
    const int current = sched_getcpu();
    if (current < 0) return false;
    std::FILE* f = std::fopen("/proc/interrupts", "r");
    if (f == nullptr) return false;
    char* line = nullptr;
    size_t capacity = 0;
    // The header names the online processors' columns ("CPU0 CPU1 ..."); a
    // counter line gives its name and then one count per column.
    int column = -1;
    bool found = false;
    if (getline(&line, &capacity, f) > 0) {
        int index = 0;
        char* rest = nullptr;
        for (char* word = strtok_r(line, " \t\n", &rest); word != nullptr;
             word = strtok_r(nullptr, " \t\n", &rest), ++index) {
            char* end = nullptr;
            if (std::strncmp(word, "CPU", 3) == 0 && std::strtol(word + 3, &end, 10) == current && *end == '\0') {
                // The position in the header, not the processor number, picks the count: with
                // processor 1 offline the header reads CPU0 CPU2, and processor 2 has column 1.
                column = index;
                break;
            }
        }
    }
    while (column >= 0 && getline(&line, &capacity, f) > 0) {
        const char* p = line;
        while (*p == ' ') ++p;
        if (std::strncmp(p, "LOC:", 4) != 0) continue;
        p += 4;
        for (int index = 0; index <= column; ++index) {
            char* end = nullptr;
            const long long value = std::strtoll(p, &end, 10);
            // No number left means the line has fewer counts than the header has columns; both
            // outputs stay untouched.
            if (end == p) break;
            p = end;
            if (index == column) {
                *cpu = current;
                *count = static_cast<int64_t>(value);
                found = true;
            }
        }
        break;
    }
    // getline may allocate the buffer even when it reads nothing, so every path past the open
    // comes through here.
    std::free(line);
    std::fclose(f);
    return found;
}
