/*
 * Checks that the dictionary passes through its key and value lists: OnBeforeSerialize fills them
 * in key order, and OnAfterDeserialize rebuilds the entries from them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/SerializableDictionary.h"

namespace {

using Dict = SerializableDictionary<std::string, int>;

TEST(SerializableDictionary, StoresAndLoadsThroughItsLists) {
    Dict stored;
    stored["b"] = 2;
    stored["a"] = 1;
    stored["c"] = 3;
    stored.OnBeforeSerialize();
    EXPECT_EQ(stored.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(stored.Values(), (std::vector<int>{1, 2, 3}));

    Dict loaded;
    // This entry is in neither list, so it must be gone after loading: the lists replace the
    // content, they are not merged into it.
    loaded["stale"] = 9;
    loaded.Keys() = stored.Keys();
    loaded.Values() = stored.Values();
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.ToString(), "count:3\na:1\nb:2\nc:3\n");

    // Lists of unequal length: only the pairs that are complete.
    loaded.Values() = {7, 8};
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.ToString(), "count:2\na:7\nb:8\n");

    // A repeated key is an error and does not overwrite the earlier entry.
    loaded.Keys() = {"x", "x"};
    EXPECT_THROW(loaded.OnAfterDeserialize(), std::invalid_argument);
}

}  // namespace
