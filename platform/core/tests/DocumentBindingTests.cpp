/*
 * Tests the local document store behind a binding. Part changes with the same label and key merge
 * into one undo step, and observers learn which change ran and whether it was undone. Value
 * versions return to earlier values only through undo and redo, and history stays within a byte
 * budget by dropping the oldest steps. The last test covers KeyedTask and ChangeObserver, which
 * react only to new values.
 */
#include "PlatformCore/ChangeObserver.h"
#include "PlatformCore/DocumentBinding.h"
#include "PlatformCore/KeyedTask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Doc {
    std::vector<std::string> items;
    friend bool operator==(const Doc&, const Doc&) = default;
};

auto itemAt(std::size_t index) {
    // Returns an accessor for one item; index must be within items, since operator[] checks
    // nothing.
    return [index](Doc& d) -> std::string& { return d.items[index]; };
}

TEST(DocumentBinding, TypingInOneFieldIsOneUndoStep) {
    Platform::LocalDocumentStore<Doc> store(Doc{{"a", "b"}});
    auto binding = store.binding();
    int notified = 0;
    auto subscription = binding.onChange([&] { ++notified; });

    std::string text = "b";
    for (char c : std::string("cde")) {
        const std::string old = text;
        text += c;
        // All three keystrokes share "Typing" and key "item1", so they merge; the edit of item0
        // has another key and makes a second step, hence two.
        binding.apply(Platform::makePartChange<Doc, std::string>("Typing", itemAt(1), old, text, "item1"));
    }
    binding.apply(Platform::makePartChange<Doc, std::string>("Typing", itemAt(0), "a", "z", "item0"));
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"z", "bcde"}));
    EXPECT_EQ(store.undoCount(), 2u);
    // One notice per apply gives 4; the two undos and the redo below raise it to 7 before the
    // subscription is reset, so the set is not counted.
    EXPECT_EQ(notified, 4);

    ASSERT_TRUE(store.undo());
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"a", "bcde"}));
    ASSERT_TRUE(store.undo());
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(store.undo());
    ASSERT_TRUE(store.redo());
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"a", "bcde"}));

    subscription.reset();
    // Replacing the whole value is its own step, and one undo brings back the state before it.
    binding.set(Doc{{"whole"}});
    EXPECT_EQ(notified, 7);
    ASSERT_TRUE(store.undo());
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"a", "bcde"}));
}

TEST(DocumentBinding, ChangesWithoutKeyOrOfAnotherKindStayApart) {
    Platform::LocalDocumentStore<Doc> store(Doc{{"a"}});
    auto binding = store.binding();
    // Same label but no key, so the two edits stay two steps, and the function change makes a
    // third.
    binding.apply(Platform::makePartChange<Doc, std::string>("Edit", itemAt(0), "a", "b"));
    binding.apply(Platform::makePartChange<Doc, std::string>("Edit", itemAt(0), "b", "c"));
    binding.apply(Platform::makeFunctionChange<Doc>(
        "Append", [](Doc& d) { d.items.push_back("x"); }, [](Doc& d) { d.items.pop_back(); }));
    EXPECT_EQ(store.undoCount(), 3u);
    store.undo();
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"c"}));
}

// A document whose size is its payload, for the undo budget.
struct Blob {
    std::string payload;
};
// Counts capacity, the bytes the string holds, rather than its length.
std::size_t heldBytes(const Blob& blob) { return blob.payload.capacity(); }

TEST(DocumentBinding, ObserversAreToldWhichChangeRanAndVersionsFollowUndo) {
    Platform::LocalDocumentStore<Doc> store(Doc{{"a"}});
    auto binding = store.binding();
    std::vector<std::pair<const Platform::DocumentChange<Doc>*, bool>> told;
    auto subscription = binding.onChange([&] { told.emplace_back(binding.notice().change, binding.notice().undone); });

    const std::uint64_t start = binding.valueVersion();
    binding.apply(Platform::makePartChange<Doc, std::string>("Typing", itemAt(0), "a", "ab", "k"));
    const std::uint64_t typed = binding.valueVersion();
    binding.apply(
        Platform::makePartChange<Doc, std::string>("Typing", itemAt(0), "ab", "a", "k")); // merges, back to "a"
    // The text is as it was, but it is a new value: only undo brings back an earlier one.
    EXPECT_NE(binding.valueVersion(), typed);
    EXPECT_NE(binding.valueVersion(), start);
    const std::uint64_t merged = binding.valueVersion();
    store.undo();
    EXPECT_EQ(binding.valueVersion(), start);
    store.redo();
    EXPECT_EQ(binding.valueVersion(), merged);
    store.undo();
    binding.apply(Platform::makePartChange<Doc, std::string>("Edit", itemAt(0), "a", "z"));
    EXPECT_NE(binding.valueVersion(), merged); // the redone value is gone for good

    // Six notices: two applies that merged, undo, redo, undo, then the new edit; only the third
    // and fifth are undos.
    ASSERT_EQ(told.size(), 6u);
    EXPECT_EQ(told[0].first, told[1].first); // the merged step
    EXPECT_FALSE(told[1].second);
    EXPECT_TRUE(told[2].second);
    EXPECT_FALSE(told[3].second);
    EXPECT_NE(told[5].first, nullptr);
    EXPECT_EQ(binding.notice().change, nullptr); // nothing is being told now
}

TEST(DocumentBinding, UndoKeepsWithinItsBudgetDroppingTheOldestSteps) {
    constexpr std::size_t mebibyte = std::size_t{1} << 20;
    Platform::LocalDocumentStore<Blob> store(Blob{std::string(4 * mebibyte, 'a')});
    auto binding = store.binding();
    for (int i = 0; i < 40; ++i) binding.set(Blob{std::string(4 * mebibyte, static_cast<char>('b' + i % 20))});
    // Forty whole values of 4 MiB would hold 160 MiB; the floor of the budget is far less.
    EXPECT_LE(store.undoBytes(), Platform::UndoBudget::minimumBytes);
    EXPECT_LT(store.undoCount(), 40u);
    EXPECT_GE(store.undoCount(), 10u);
    const char last = binding.value().payload[0];
    ASSERT_TRUE(store.undo());
    EXPECT_NE(binding.value().payload[0], last); // the newest change still undoes

    // A document larger than the floor may keep one step of its own size: the last reload stays undoable.
    Platform::LocalDocumentStore<Blob> large(Blob{std::string(70 * mebibyte, 'a')});
    for (char c : std::string("bcd")) large.binding().set(Blob{std::string(70 * mebibyte, c)});
    // Three 70 MiB sets keep only the newest step, so one undo turns 'd' back into 'c'.
    EXPECT_EQ(large.undoCount(), 1u);
    ASSERT_TRUE(large.undo());
    EXPECT_EQ(large.value().payload[0], 'c');
}

TEST(UndoBudget, DropsTheOldestDownToThreeQuartersAndKeepsTheNewest) {
    using Platform::UndoBudget;
    // A tiny document gets the floor, and a document of three times the floor gets a budget of its
    // own size.
    EXPECT_EQ(UndoBudget::forDocument(10), UndoBudget::minimumBytes);
    EXPECT_EQ(UndoBudget::forDocument(UndoBudget::minimumBytes * 3), UndoBudget::minimumBytes * 3);
    struct Case {
        std::vector<std::size_t> steps;
        std::size_t budget;
        std::size_t dropped;
    };
    // Once over budget, the oldest steps go until the rest is at most three quarters of it or only
    // the newest is left: {10, 10, 90} totals 110, and dropping both tens leaves 90, above 75 but
    // the newest alone.
    const Case cases[] = {
        {{}, 100, 0},
        {{50, 50}, 100, 0},         // at the budget: nothing goes
        {{30, 30, 30, 30}, 100, 2}, // 120 → 60, under 75
        {{10, 10, 90}, 100, 2},     // down to the newest
        {{500}, 100, 0},            // the newest stays, however large
        {{1, 1, 1, 200}, 100, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(UndoBudget::oldestToDrop(c.steps, c.budget), c.dropped) << c.steps.size();
}

TEST(KeyedTask, RunsFirstAndOnEachNewKey) {
    std::vector<int> runs;
    // KeyedTask runs on its first key and on each different one, so 1, 1, 2 runs twice;
    // ChangeObserver takes its first value silently and reports only changes, so 1, 1, 3 reports
    // 3.
    Platform::KeyedTask<int> task([&](const int& key) { runs.push_back(key); });
    task.update(1);
    task.update(1);
    task.update(2);
    EXPECT_EQ(runs, (std::vector<int>{1, 2}));

    std::vector<int> changes;
    Platform::ChangeObserver<int> observer([&](const int& value) { changes.push_back(value); });
    observer.observe(1);
    observer.observe(1);
    observer.observe(3);
    EXPECT_EQ(changes, (std::vector<int>{3}));
}

} // namespace
