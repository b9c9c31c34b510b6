#include "Platform/ChangeObserver.h"
#include "Platform/DocumentBinding.h"
#include "Platform/KeyedTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Doc {
    std::vector<std::string> items;
    friend bool operator==(const Doc&, const Doc&) = default;
};

auto itemAt(std::size_t index) {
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
        binding.apply(Platform::makePartChange<Doc, std::string>("Typing", itemAt(1), old, text, "item1"));
    }
    binding.apply(Platform::makePartChange<Doc, std::string>("Typing", itemAt(0), "a", "z", "item0"));
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"z", "bcde"}));
    EXPECT_EQ(store.undoCount(), 2u);
    EXPECT_EQ(notified, 4);

    ASSERT_TRUE(store.undo());
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"a", "bcde"}));
    ASSERT_TRUE(store.undo());
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(store.undo());
    ASSERT_TRUE(store.redo());
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"a", "bcde"}));

    subscription.reset();
    binding.set(Doc{{"whole"}});
    EXPECT_EQ(notified, 7);
    ASSERT_TRUE(store.undo());
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"a", "bcde"}));
}

TEST(DocumentBinding, ChangesWithoutKeyOrOfAnotherKindStayApart) {
    Platform::LocalDocumentStore<Doc> store(Doc{{"a"}});
    auto binding = store.binding();
    binding.apply(Platform::makePartChange<Doc, std::string>("Edit", itemAt(0), "a", "b"));
    binding.apply(Platform::makePartChange<Doc, std::string>("Edit", itemAt(0), "b", "c"));
    binding.apply(Platform::makeFunctionChange<Doc>("Append", [](Doc& d) { d.items.push_back("x"); },
                                                   [](Doc& d) { d.items.pop_back(); }));
    EXPECT_EQ(store.undoCount(), 3u);
    store.undo();
    EXPECT_EQ(binding.value().items, (std::vector<std::string>{"c"}));
}

TEST(KeyedTask, RunsFirstAndOnEachNewKey) {
    std::vector<int> runs;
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
