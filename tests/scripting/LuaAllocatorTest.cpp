/*
 * Drives the allocator behind a Lua state through its realloc-style entry point, where a null
 * block asks for memory and a new size of zero gives it back. The first three tests call Realloc
 * directly with byte patterns and address comparisons, and the last runs a whole Lua state on it.
 * Checks on block addresses and chunk counts hold only while kPools is true, so those are guarded
 * or skipped otherwise. The caller passes the old size on every resize or free, and it must match
 * what the block was last given.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "scripting/lua/Allocator.h"

namespace {

using lua::Allocator;

// Byte i gets seed + 7i modulo 256, so seed 3 starts 3, 10, 17. As 7 is odd, the pattern repeats
// only after 256 bytes, and a copy shifted by less than that is caught by Holds with the same
// seed.
void Fill(void* block, std::size_t size, uint8_t seed) {
    auto* bytes = static_cast<uint8_t*>(block);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
}

bool Holds(const void* block, std::size_t size, uint8_t seed) {
    const auto* bytes = static_cast<const uint8_t*>(block);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != static_cast<uint8_t>(seed + i * 7)) return false;
    return true;
}

TEST(LuaAllocatorTest, ResizingKeepsTheBytesWithinAndAcrossClassesAndThePool) {
    struct Case {
        std::size_t from, to;
        enum { kMoves, kStays, kEither } place;  // when pooling: the same class keeps its block
    };
    // The small cases fit classes that step by 16 bytes: 16 to 1 stays in one, 16 to 17 crosses
    // into the next. In the two kEither cases both sizes lie above the pooled ones, where the
    // block may grow in place or move, so the address is not checked.
    for (Case c : {Case{100, 110, Case::kStays}, Case{16, 1, Case::kStays}, Case{16, 17, Case::kMoves},
                   Case{200, 16, Case::kMoves}, Case{16, 256, Case::kMoves}, Case{256, 257, Case::kMoves},
                   Case{250, 4000, Case::kMoves}, Case{4000, 250, Case::kMoves}, Case{1, 70000, Case::kMoves},
                   Case{300, 5000, Case::kEither}, Case{5000, 300, Case::kEither}}) {
        Allocator alloc;
        void* block = alloc.Realloc(nullptr, LUA_TSTRING, c.from);  // a new block: osize is a type code
        ASSERT_NE(block, nullptr);
        Fill(block, c.from, 3);
        void* resized = alloc.Realloc(block, c.from, c.to);
        ASSERT_NE(resized, nullptr) << c.from << " -> " << c.to;
        // Only the smaller of the two sizes has defined contents: 4000 to 250 compares 250 bytes,
        // 1 to 70000 just one.
        EXPECT_TRUE(Holds(resized, std::min(c.from, c.to), 3)) << c.from << " -> " << c.to;
        if (Allocator::kPools && c.place != Case::kEither) {
            EXPECT_EQ(resized == block, c.place == Case::kStays) << c.from << " -> " << c.to;
        }
        Fill(resized, c.to, 5);  // all of it is usable
        EXPECT_EQ(alloc.Realloc(resized, c.to, 0), nullptr);
    }
}

TEST(LuaAllocatorTest, AFreedBlockServesTheNextRequestOfItsClass) {
    if (!Allocator::kPools) GTEST_SKIP() << "every block goes to the heap under AddressSanitizer";
    struct Case {
        std::size_t freed, asked;
        bool reused;
    };
    for (Case c : {Case{16, 1, true}, Case{48, 33, true}, Case{33, 48, true}, Case{48, 49, false},
                   Case{64, 48, false}, Case{256, 241, true}}) {
        Allocator alloc;
        void* keep =
            alloc.Realloc(nullptr, 0, c.freed);  // a neighbour, so the freed block is not the chunk's end
        void* block = alloc.Realloc(nullptr, 0, c.freed);
        alloc.Realloc(block, c.freed, 0);
        void* next = alloc.Realloc(nullptr, 0, c.asked);
        // Reuse goes by class, not by fit: a freed 48 serves a request for 33, but a freed 64 does
        // not serve one for 48, though it is large enough.
        EXPECT_EQ(next == block, c.reused) << c.freed << " then " << c.asked;
        EXPECT_NE(next, keep);
        alloc.Realloc(next, c.asked, 0);
        alloc.Realloc(keep, c.freed, 0);
    }
}

TEST(LuaAllocatorTest, ChunksAreTakenAsBlocksFillThemAndReusedOnceFreed) {
    if (!Allocator::kPools) GTEST_SKIP() << "every block goes to the heap under AddressSanitizer";
    Allocator alloc;
    std::vector<void*> blocks;
    while (alloc.chunks() < 3) blocks.push_back(alloc.Realloc(nullptr, 0, Allocator::kMaxPooled));
    // Blocks never overlap, whichever chunk they came from.
    std::vector<uintptr_t> at;
    for (void* b : blocks) at.push_back(reinterpret_cast<uintptr_t>(b));
    std::sort(at.begin(), at.end());
    for (std::size_t i = 1; i < at.size(); ++i) ASSERT_GE(at[i] - at[i - 1], Allocator::kMaxPooled);
    // The blocks are filled first and checked in a second pass, so a write that spills into a
    // neighbour filled earlier is seen.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        Fill(blocks[i], Allocator::kMaxPooled, static_cast<uint8_t>(i));
    for (std::size_t i = 0; i < blocks.size(); ++i)
        ASSERT_TRUE(Holds(blocks[i], Allocator::kMaxPooled, static_cast<uint8_t>(i))) << i;

    for (void* b : blocks) alloc.Realloc(b, Allocator::kMaxPooled, 0);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        blocks[i] = alloc.Realloc(nullptr, 0, Allocator::kMaxPooled);
    // As many blocks were taken again as were freed, so a count still at 3 shows that freed blocks
    // served them and no new chunk was opened.
    EXPECT_EQ(alloc.chunks(), 3u);
    for (void* b : blocks) alloc.Realloc(b, Allocator::kMaxPooled, 0);
}

TEST(LuaAllocatorTest, AStateOnItRunsAndItsGarbageIsReused) {
    Allocator alloc;
    // The state keeps a pointer to alloc and frees through it, so alloc must outlive lua_close.
    lua_State* L = lua_newstate(Allocator::Alloc, &alloc);
    ASSERT_NE(L, nullptr);
    luaL_openlibs(L);
    const char* churn =
        "local keep, s = {}, 0 "
        "for i = 1, 200000 do local t = {tostring(i), i * 0.5} s = s + #t[1] if i % 1000 == 0 then "
        "keep[#keep + 1] = t end end "
        "return s, #keep, keep[200][1]";
    ASSERT_EQ(luaL_dostring(L, churn), LUA_OK) << lua_tostring(L, -1);
    // The digits of 1 to 200000 added up: 9 + 180 + 2700 + 36000 + 450000 + 600006 = 1088895. A
    // block handed out twice or damaged would be likely to upset this sum.
    EXPECT_EQ(lua_tointeger(L, -3), 1088895);
    EXPECT_EQ(lua_tointeger(L, -2), 200);
    EXPECT_STREQ(lua_tostring(L, -1), "200000");
    // Some 20 MB went through the state; what was freed came back.
    EXPECT_LT(alloc.chunks(), 32u);
    lua_close(L);
}

}  // namespace
