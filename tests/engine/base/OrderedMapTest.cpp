#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/OrderedMap.h"

namespace {

using Engine::OrderedMap;

// Short keys live inside their strings and move when the entries do; long ones live on the heap. Both kinds,
// across the size where the map starts to index its keys and across reallocations.
std::string Key(int i) {
    return i % 2 == 0 ? "k" + std::to_string(i) : std::string(40, 'x') + std::to_string(i);
}

void ExpectHoldsInOrder(const OrderedMap<int>& map, int count) {
    ASSERT_EQ(map.Size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("key " + Key(i));
        EXPECT_EQ(map.At(static_cast<std::size_t>(i)).first, Key(i));
        const int* found = map.Find(Key(i));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, i);
    }
    EXPECT_EQ(map.Find("absent"), nullptr);
}

TEST(OrderedMapTest, FindsEveryKeyInInsertionOrderAtEverySizeAndAfterCopiesAndMoves) {
    OrderedMap<int> map;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(map.TryAdd(Key(i), i));
        if (i == 15 || i == 16 || i == 17 || i == 63 || i == 199) {
            ExpectHoldsInOrder(map, i + 1);
        }
    }
    OrderedMap<int> copy = map;
    map = OrderedMap<int>();  // the copy's index must not point into the original
    ExpectHoldsInOrder(copy, 200);
    OrderedMap<int> moved = std::move(copy);
    ExpectHoldsInOrder(moved, 200);

    OrderedMap<int> small;
    for (int i = 0; i < 5; ++i) {
        small.TryAdd(Key(i), i);
    }
    OrderedMap<int> smallCopy;
    smallCopy = small;
    ExpectHoldsInOrder(smallCopy, 5);
}

TEST(OrderedMapTest, SetReplacesInPlaceAndTryAddRefusesAKnownKey) {
    for (int size : {3, 40}) {
        SCOPED_TRACE("size " + std::to_string(size));
        OrderedMap<int> map;
        map.Reserve(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) {
            EXPECT_TRUE(map.Set(Key(i), i));
        }
        EXPECT_FALSE(map.Set(Key(1), 100));
        EXPECT_FALSE(map.TryAdd(Key(2), 200));
        EXPECT_EQ(map.Size(), static_cast<std::size_t>(size));
        EXPECT_EQ(map.At(1).first, Key(1));
        EXPECT_EQ(*map.Find(Key(1)), 100);
        EXPECT_EQ(*map.Find(Key(2)), 2);
        EXPECT_TRUE(map.Set("new", -1));
        EXPECT_EQ(map.At(map.Size() - 1).first, "new");
    }
}

}  // namespace
