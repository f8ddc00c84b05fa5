#!/usr/bin/env bash
# Fails, listing each offending line, when code outside platform/ includes an
# operating-system or system-library header: those calls belong behind the
# small interfaces under platform/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# Headers only platform/ may include (a C++ wrapper such as <csignal> counts
# as its C header).
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]('
pattern+='SDL[^>"]*|SDL2/[^>"]*|X11/[^>"]*|GL/[^>"]*|GLES[0-9]*/[^>"]*|EGL/[^>"]*|KHR/[^>"]*|AL/[^>"]*|curl/[^>"]*'
pattern+='|dlfcn\.h|pthread\.h|spawn\.h|signal\.h|csignal|sys/[^>"]*|dirent\.h|ffi\.h|fcntl\.h|unistd\.h'
pattern+='|poll\.h|ftw\.h|glob\.h|ifaddrs\.h|net/[^>"]*|netinet/[^>"]*|arpa/[^>"]*|malloc\.h'
pattern+=')[>"]'

dirs=()
for dir in engine game; do
    [[ -d "$dir" ]] && dirs+=("$dir")
done

offenders="$(grep -rnE --include='*.c' --include='*.cc' --include='*.cpp' --include='*.h' --include='*.hpp' \
    "$pattern" "${dirs[@]}" || true)"
if [[ -n "$offenders" ]]; then
    echo "Operating-system headers outside platform/ (move the calls behind a platform/ interface):" >&2
    echo "$offenders" >&2
    exit 1
fi
echo "check_layers: no operating-system headers outside platform/"
