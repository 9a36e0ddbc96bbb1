/*
 * Checks how Oru::List grows, guards its index and handles the lifetime of its elements. Shared
 * strings reveal through their reference counts how many copies the list holds. Marked elements
 * record destroyed addresses and can fail on demand, which exposes copies from dead elements and
 * shows what a failed growth leaves behind.
 */
#include <gtest/gtest.h>
#include <oru/List.h>

#include <new>
#include <set>

#include "ExpectRaises.h"

using Oru::List;
using Oru::String;

TEST(List, NewListIsEmpty) {
    List<int> list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
}

TEST(List, GrowsInStepsOfEight) {
    List<int> list;
    // Entry i is the capacity after i + 1 additions: the 9th and the 17th each find the list full
    // and add eight places.
    const int expected[] = {8, 8, 8, 8, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 24};
    for (int i = 0; i < 17; ++i) {
        list.Add(i * 10);
        EXPECT_EQ(list.GetCapacity(), expected[i]) << "after " << i + 1 << " additions";
    }
    for (int i = 0; i < 17; ++i) EXPECT_EQ(list[i], i * 10);
}

TEST(List, IndexOutsideTheCountRaisesAndLeavesTheListUnchanged) {
    List<int> list;
    list.Add(1);
    list.Add(2);
    EXPECT_EQ(list[1], 2);
    // 2 equals the count and still lies within the capacity of 8, so the check must use the count
    // and not the allocated size.
    for (int index : {-1, 2, 8})
        ExpectRaises([&] { (void)list[index]; }, "Index out of bounds", "oru\\include\\Oru/List", 147);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list[0], 1);
}

TEST(List, StringsStaySharedAcrossGrowth) {
    String word("word");
    {
        List<String> list;
        for (int i = 0; i < 9; ++i) list.Add(word);
        EXPECT_EQ(list.GetCapacity(), 16);
        // Nine elements and the local variable share one buffer. A count above 10 would mean that
        // growth left references behind in the old array.
        EXPECT_EQ(word.GetReferenceCount(), 10);
        EXPECT_EQ(list[8].GetData(), word.GetData());
    }
    EXPECT_EQ(word.GetReferenceCount(), 1);
}

TEST(List, DestructionReleasesEveryStringReference) {
    String a("a"), b("b"), c("c");
    {
        List<String> list;
        list.Add(a);
        list.Add(b);
        list.Add(c);
        // Each string is held once by its local variable and once by the list, so 3 * 2 = 6, and 3
        // once the list is gone.
        EXPECT_EQ(a.GetReferenceCount() + b.GetReferenceCount() + c.GetReferenceCount(), 6);
    }
    EXPECT_EQ(a.GetReferenceCount() + b.GetReferenceCount() + c.GetReferenceCount(), 3);
}

TEST(List, PointerElementsAreNotOwned) {
    int target = 5;
    {
        List<int*> list;
        list.Add(&target);
        *list[0] = 6;
    }
    EXPECT_EQ(target, 6);
}

namespace {

// An element that knows which elements have been destroyed, so that a copy
// made from one shows, and whose construction fails while failNext is set.
struct Marked {
    static std::set<const Marked*> destroyed;
    static bool copiedFromDestroyed;
    static bool failNext;

    Marked() {
        // Only default construction can fail. The value and copy constructors ignore failNext, so
        // a test can still build the element it adds.
        if (failNext) throw std::bad_alloc();
        // A new element may reuse the address of a destroyed one, so each constructor takes its
        // own address out of the set.
        destroyed.erase(this);
    }
    explicit Marked(int value) : value(value) { destroyed.erase(this); }
    Marked(const Marked& other) : value(other.value) {
        destroyed.erase(this);
        Check(other);
    }
    Marked& operator=(const Marked& other) {
        Check(other);
        value = other.value;
        return *this;
    }
    ~Marked() { destroyed.insert(this); }

    // The flag is only ever raised, so one bad copy still shows when the test ends.
    static void Check(const Marked& source) { copiedFromDestroyed |= destroyed.count(&source) > 0; }

    int value = 0;
};
std::set<const Marked*> Marked::destroyed;
bool Marked::copiedFromDestroyed = false;
bool Marked::failNext = false;

}  // namespace

TEST(List, AddingAnElementOfTheSameListAcrossGrowthCopiesItsValue) {
    List<Marked> list;
    for (int i = 0; i < 8; ++i) list.Add(Marked(100 + i));
    ASSERT_EQ(list.GetCapacity(), 8);
    // The argument is an element of the full array that this call replaces. Were the old array
    // destroyed before the value was copied, the copy would come from a dead element.
    list.Add(list[3]);
    EXPECT_EQ(list.GetCapacity(), 16);
    EXPECT_EQ(list[8].value, 103);
    EXPECT_FALSE(Marked::copiedFromDestroyed);
}

TEST(List, FailedGrowthLeavesTheListAsItWas) {
    List<Marked> list;
    for (int i = 0; i < 8; ++i) list.Add(Marked(i));
    Marked::failNext = true;
    // Marked(8) itself is built without failing, so the exception comes from default construction
    // while the list grows.
    EXPECT_THROW(list.Add(Marked(8)), std::bad_alloc);
    Marked::failNext = false;
    EXPECT_EQ(list.GetCount(), 8);
    EXPECT_EQ(list.GetCapacity(), 8);
    EXPECT_THROW((void)list[8], Oru::Exception);
    EXPECT_EQ(list[7].value, 7);
}
