#include <RuzezeRev/IssueDate.h>

#include <gtest/gtest.h>

namespace {

using namespace RuzezeRev;
using namespace std::chrono;
using namespace std::chrono_literals;

Instant day(year_month_day date) { return Instant(sys_days(date)); }

TEST(IssueDateTest, DateFromText) {
    struct Case {
        const char* text;
        std::optional<Instant> expected;
    };
    const Case cases[] = {
        {"2025-03-07", day(2025y / 3 / 7)},
        {" \t2025-03-07\xC2\xA0 ", day(2025y / 3 / 7)},
        {"2024-02-29", day(2024y / 2 / 29)},
        {"", std::nullopt},
        {"2025/03/07", std::nullopt},
        {"07.03.2025", std::nullopt},
        {"2025-02-30", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2025-13-01", std::nullopt},
        {"2025-3-7", std::nullopt},
        {"2025-03-07\n", std::nullopt},
        {"2025-03-07T00:00:00Z", std::nullopt},
        {"+025-03-07", std::nullopt},
        {"0999-01-01", day(999y / 1 / 1)},
        {"0000-01-01", day(0y / 1 / 1)},
        {"0000-02-29", day(0y / 2 / 29)}, // year 0 is a leap year in the proleptic calendar
        {"1677-09-21", day(1677y / 9 / 21)},
        {"2262-04-12", day(2262y / 4 / 12)},
        {"9999-12-31", day(9999y / 12 / 31)},
        {"1900-02-29", std::nullopt},
        {"10000-01-01", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(IssueDate::dateFrom(c.text), c.expected) << c.text;
}

TEST(IssueDateTest, StringFromInstantIsTheUtcDay) {
    EXPECT_EQ(IssueDate::stringFrom(day(2025y / 3 / 7) + 23h + 59min + 59s), "2025-03-07");
    EXPECT_EQ(IssueDate::stringFrom(day(2025y / 3 / 8)), "2025-03-08");
    // 22:00 on 7 March in a zone five hours behind UTC is 03:00 UTC on the 8th.
    EXPECT_EQ(IssueDate::stringFrom(day(2025y / 3 / 7) + 22h + 5h), "2025-03-08");
    EXPECT_EQ(IssueDate::stringFrom(day(1969y / 12 / 31) + 12h), "1969-12-31");
    EXPECT_EQ(IssueDate::stringFrom(day(1700y / 1 / 1)), "1700-01-01");
    for (const char* text : {"2025-03-07", "2000-02-29", "1970-01-01", "0000-01-01", "0001-01-01", "0999-12-31",
                             "1677-09-21", "2262-04-12", "9999-12-31"})
        EXPECT_EQ(IssueDate::stringFrom(*IssueDate::dateFrom(text)), text);
    // Beyond the years of a file, as code may compute them: at least four year digits.
    EXPECT_EQ(IssueDate::stringFrom(day(9999y / 12 / 31) + 24h), "10000-01-01");
    EXPECT_EQ(IssueDate::stringFrom(day(0y / 1 / 1) - 1s), "-0001-12-31");
}

TEST(IssueDateTest, StartOfDayAndToday) {
    // 23:30 on 7 March in a zone five hours behind UTC is 04:30 UTC on the 8th.
    EXPECT_EQ(IssueDate::startOfDay(day(2025y / 3 / 7) + 23h + 30min + 5h), day(2025y / 3 / 8));
    EXPECT_EQ(IssueDate::startOfDay(day(1969y / 12 / 31) + 1s), day(1969y / 12 / 31));
    const Instant today = IssueDate::today();
    EXPECT_LE(today, now());
    EXPECT_GT(today + 24h, now());
    EXPECT_EQ(IssueDate::startOfDay(today), today);
}

} // namespace
