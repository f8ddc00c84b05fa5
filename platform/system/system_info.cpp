// uname and getifaddrs behind the system-information layer.
#include "platform/system/system_info.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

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
