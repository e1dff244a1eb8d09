#include "assets/ResObjUtil.h"

#include <stdexcept>

#include "platform/text/Format.h"

ResObjUtil::Cache& ResObjUtil::CacheOf(EObjType otype) {
    auto i = static_cast<size_t>(otype);
    if (i >= _resPathCache.size()) throw std::out_of_range("EObjType has no folder");
    if (!_resPathCache[i]) _resPathCache[i] = std::make_unique<Cache>();
    return *_resPathCache[i];
}

std::string ResObjUtil::GetCommonObjPath(EObjType otype, const std::string& res) {
    if (res.empty()) return res;
    Cache& cache = CacheOf(otype);
    auto [it, added] = cache.try_emplace({std::nullopt, res});
    if (added) it->second = platform::Format("artres/{0}{1}", OBJ_R_PATHS[static_cast<size_t>(otype)], res);
    return it->second;
}

std::string ResObjUtil::GetWorldObjPath(int world, EObjType otype, const std::string& res) {
    if (res.empty()) return res;
    Cache& cache = CacheOf(otype);
    auto [it, added] = cache.try_emplace({world, res});
    if (added) it->second = platform::Format("world{0}/{1}{2}", world, OBJ_R_PATHS[static_cast<size_t>(otype)], res);
    return it->second;
}

void ResObjUtil::ResetForTests() {
    for (auto& c : _resPathCache) c.reset();
}
