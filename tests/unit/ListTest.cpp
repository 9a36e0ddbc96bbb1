#include <gtest/gtest.h>
#include <oru/List.h>

using Oru::List;
using Oru::String;

TEST(List, NewListIsEmpty) {
    List<int> list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
}

TEST(List, GrowsInStepsOfEight) {
    List<int> list;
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
    for (int index : {-1, 2, 8}) {
        try {
            (void)list[index];
            ADD_FAILURE() << "index " << index << " did not raise";
        } catch (const Oru::Exception& error) {
            EXPECT_STREQ(error.GetMessageText().GetData(), "Index out of bounds");
            EXPECT_STREQ(error.GetFile().GetData(), "oru\\include\\Oru/List");
            EXPECT_EQ(error.GetLine(), 147);
        }
    }
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list[0], 1);
}

TEST(List, StringsStaySharedAcrossGrowth) {
    String word("word");
    {
        List<String> list;
        for (int i = 0; i < 9; ++i) list.Add(word);
        EXPECT_EQ(list.GetCapacity(), 16);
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
