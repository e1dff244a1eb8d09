#pragma once
#include <string_view>

namespace platform {

// A name that, joined to a folder, stays inside it: not rooted, no drive, no
// ".." part, no NUL. The empty name is the folder itself.
inline bool IsConfinedRelativePath(std::string_view name) {
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return name.find('\0') == std::string_view::npos;
}

}  // namespace platform
