// Parsing WebSocket addresses.
#include "engine/net/websocket_url.h"

// Reads the text from left to right as scheme, host, port and path, building a local result that
// is copied to out only on success. The error text is set first and cleared last, so every early
// return already carries it. A null text is parsed as empty and fails on the empty host.
bool WebSocketUrl_Parse(const char* text, bool secureByDefault, WebSocketUrl* out, std::string* error) {
    const std::string all = text != nullptr ? text : "";
    *error = "Invalid WebSocket URL '" + all + "'";
    WebSocketUrl url;
    url.secure = secureByDefault;
    size_t at = 0;
    const size_t scheme = all.find("://");
    if (all.size() >= 3 && scheme != std::string::npos) {
        const std::string name = all.substr(0, scheme);
        if (name == "ws") url.secure = false;
        else if (name == "wss") url.secure = true;
        else return false;
        at = scheme + 3;
    }
    const size_t hostEnd = all.find_first_of(":/", at);
    url.host = all.substr(at, hostEnd == std::string::npos ? std::string::npos : hostEnd - at);
    if (url.host.empty()) return false;
    at = hostEnd == std::string::npos ? all.size() : hostEnd;
    url.port = url.secure ? 443 : 80;
    if (at < all.size() && all[at] == ':') {
        ++at;
        int64_t number = 0;
        size_t digits = 0;
        // Stopping once the number passes 65535 keeps a long run of digits from overflowing:
        // 700001 leaves the loop at 70000 and is rejected below.
        while (at < all.size() && all[at] >= '0' && all[at] <= '9' && number <= 65535) {
            number = number * 10 + (all[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0 || number > 65535) return false;
        url.port = static_cast<int32_t>(number);
    }
    if (at < all.size()) {
        if (all[at] != '/') return false;
        url.path = all.substr(at);
    }
    *out = url;
    error->clear();
    return true;
}
