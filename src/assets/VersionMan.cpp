#include "assets/VersionMan.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "framework/EzDebug.h"

bool VersionMan::LoadVersions(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        EzDebug::Log("LoadVersions {0} not exist", path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        EzDebug::Log("LoadVersions {0}:err {1}", path, "read failed");
        return false;
    }
    return ParseVersions(text.str());
}

bool VersionMan::ParseVersions(const std::string& text) {
    _versionPairs.clear();
    bool loaded = false;
    std::istringstream lines(text);
    std::string line;
    auto starts = [&](std::string_view prefix) { return line.rfind(prefix, 0) == 0; };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (starts("Version:")) {
            X_VER v;
            if (!v.FromStr(std::string_view(line).substr(8))) break;
            _verLatest = v;
            loaded = loaded || !v.IsInvalid();
        } else if (starts("Disable:")) {
            std::string_view rest = std::string_view(line).substr(8);
            if (rest.empty()) continue;
            std::vector<std::string> list;
            for (size_t start = 0; start <= rest.size();) {
                size_t bar = std::min(rest.find('|', start), rest.size());
                if (bar > start) list.emplace_back(rest.substr(start, bar - start));
                start = bar + 1;
            }
            _disableVers = std::move(list);
        } else if (starts("Extra:")) {
            extra = line.substr(6);
        } else {
            VER_PAIR p;
            if (p.FromStr(line)) _versionPairs.push_back(std::move(p));
        }
    }
    return loaded;
}

int VersionMan::FindLatestBundlePacker(const X_VER& v) const {
    int best = -1;
    for (size_t i = 0; i < _versionPairs.size(); ++i) {
        const VER_PAIR& p = _versionPairs[i];
        if (p.isBundle && p.verTo > v &&
            (best < 0 || p.verTo > _versionPairs[static_cast<size_t>(best)].verTo))
            best = static_cast<int>(i);
    }
    return best;
}

const VER_PAIR* VersionMan::FindVersionPair(const X_VER& v) const {
    if (_versionPairs.empty() || v == _verLatest || !(v < _verLatest)) return nullptr;
    if (int b = FindLatestBundlePacker(v); b >= 0) return &_versionPairs[static_cast<size_t>(b)];
    std::optional<X_VER> start;
    for (const VER_PAIR& p : _versionPairs)
        if (p.verFrom == v && p.verTo > v) start = v;
    if (!start)
        for (const VER_PAIR& p : _versionPairs)
            if (p.verTo > v && p.verFrom < v && (!start || p.verFrom > *start)) start = p.verFrom;
    if (!start) return nullptr;
    const VER_PAIR* best = nullptr;
    for (const VER_PAIR& p : _versionPairs)
        if (p.verFrom == *start && (!best || p.verTo > best->verTo)) best = &p;
    return best;
}

int64_t VersionMan::CalcSize(const X_VER& from, const X_VER& to) const {
    if (!(from < to)) return 0;
    int64_t total = 0;
    for (X_VER cur = from;;) {
        const VER_PAIR* p = FindVersionPair(cur);
        if (!p) return -1;
        total += p->size;
        if (!(p->verTo < to)) return total;
        cur = p->verTo;
    }
}

bool VersionMan::IsVersionUpdateDisable(const std::string& version) const {
    return _disableVers &&
           std::find(_disableVers->begin(), _disableVers->end(), version) != _disableVers->end();
}
