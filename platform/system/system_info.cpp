// uname and getifaddrs behind the system-information layer.
#include "platform/system/system_info.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>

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
    return static_cast<int64_t>(resident - shared) * page;
}
