/*
 * Defines the issue vocabularies and gives each a constexpr table of rows that pair a case with
 * its raw value and display name. `TableTraits` adapts a table to the `EnumTraits` interface, so
 * the generic look-ups in EnumTraits.h work for every enum. Each specialisation adds a default
 * case where the enum has one. Lookups index rows by the case's underlying value, so the rows must
 * follow the enumerators' declaration order. The static asserts at the end check at compile time
 * which enums offer a default and which do not.
 */
#pragma once

#include "RuzezeRev/EnumTraits.h"

#include <array>
#include <string_view>

namespace RuzezeRev {

enum class IssueType { bug, feature, task, question };
enum class IssuePriority { low, medium, high, critical };
enum class IssueStatus { open, inProgress, blocked, resolved };
enum class ResolutionKind { fixed, wontFix, duplicate, cannotReproduce, byDesign };
enum class RelationKind { blocks, blockedBy, duplicateOf, relatedTo, parent, child };

namespace detail {
// One row of a vocabulary: the case, its raw value and its display name.
template <typename E>
struct EnumRow {
    E value;
    std::string_view raw;
    std::string_view display;
};

template <typename E, std::size_t N>
struct EnumTable {
    std::array<EnumRow<E>, N> rows;
    std::array<E, N> cases;

    // Collects the cases out of the rows into their own array, in row order, so `allCases` can
    // span a plain array of cases.
    constexpr explicit EnumTable(const std::array<EnumRow<E>, N>& r) : rows(r), cases{} {
        for (std::size_t i = 0; i < N; ++i) cases[i] = r[i].value;
    }
    // The case's underlying value is the row index. For example, `IssueStatus::blocked` is 2, so
    // this reads rows[2] and gets "blocked". A table whose rows are out of declaration order would
    // return another case's names.
    constexpr std::string_view raw(E e) const { return rows[static_cast<std::size_t>(e)].raw; }
    constexpr std::string_view display(E e) const { return rows[static_cast<std::size_t>(e)].display; }
};

// Four rows, one per `IssueType` enumerator, in declaration order; the count in the template must
// match the row count.
inline constexpr EnumTable<IssueType, 4> issueTypeTable{{{
    {IssueType::bug, "bug", "Bug"},
    {IssueType::feature, "feature", "Feature"},
    {IssueType::task, "task", "Task"},
    {IssueType::question, "question", "Question"},
}}};
inline constexpr EnumTable<IssuePriority, 4> issuePriorityTable{{{
    {IssuePriority::low, "low", "Low"},
    {IssuePriority::medium, "medium", "Medium"},
    {IssuePriority::high, "high", "High"},
    {IssuePriority::critical, "critical", "Critical"},
}}};
// Only `inProgress` has a raw value that differs from its display name beyond capital letters,
// since its display name holds a space.
inline constexpr EnumTable<IssueStatus, 4> issueStatusTable{{{
    {IssueStatus::open, "open", "Open"},
    {IssueStatus::inProgress, "inProgress", "In Progress"},
    {IssueStatus::blocked, "blocked", "Blocked"},
    {IssueStatus::resolved, "resolved", "Resolved"},
}}};
inline constexpr EnumTable<ResolutionKind, 5> resolutionKindTable{{{
    {ResolutionKind::fixed, "fixed", "Fixed"},
    {ResolutionKind::wontFix, "wontFix", "Won't Fix"},
    {ResolutionKind::duplicate, "duplicate", "Duplicate"},
    {ResolutionKind::cannotReproduce, "cannotReproduce", "Cannot Reproduce"},
    {ResolutionKind::byDesign, "byDesign", "By Design"},
}}};
inline constexpr EnumTable<RelationKind, 6> relationKindTable{{{
    {RelationKind::blocks, "blocks", "Blocks"},
    {RelationKind::blockedBy, "blockedBy", "Blocked By"},
    {RelationKind::duplicateOf, "duplicateOf", "Duplicate Of"},
    {RelationKind::relatedTo, "relatedTo", "Related To"},
    {RelationKind::parent, "parent", "Parent"},
    {RelationKind::child, "child", "Child"},
}}};

// The table is passed by reference to a static constexpr object, so the `allCases` span points
// into that table's `cases` array for the whole program.
template <typename E, const auto& Table>
struct TableTraits {
    static constexpr std::span<const E> allCases{Table.cases};
    static constexpr std::string_view rawValue(E e) { return Table.raw(e); }
    static constexpr std::string_view displayName(E e) { return Table.display(e); }
};
} // namespace detail

template <>
struct EnumTraits<IssueType> : detail::TableTraits<IssueType, detail::issueTypeTable> {
    // `fromRawValueOrDefault` turns unknown raw text into this case; for example, "epic" reads as
    // `task`.
    static constexpr IssueType defaultCase = IssueType::task;
};
template <>
struct EnumTraits<IssuePriority> : detail::TableTraits<IssuePriority, detail::issuePriorityTable> {
    static constexpr IssuePriority defaultCase = IssuePriority::medium;
};
template <>
struct EnumTraits<IssueStatus> : detail::TableTraits<IssueStatus, detail::issueStatusTable> {
    static constexpr IssueStatus defaultCase = IssueStatus::open;
};
// Display names only: no default, so it is read strictly on its own.
template <>
struct EnumTraits<ResolutionKind> : detail::TableTraits<ResolutionKind, detail::resolutionKindTable> {};
template <>
struct EnumTraits<RelationKind> : detail::TableTraits<RelationKind, detail::relationKindTable> {
    // Unknown raw text for a relation kind reads as `relatedTo`.
    static constexpr RelationKind defaultCase = RelationKind::relatedTo;
};

// Compilation fails if a specialisation loses its table members or its default case.
static_assert(DefaultingEnum<IssueType> && DefaultingEnum<IssuePriority> && DefaultingEnum<IssueStatus> &&
              DefaultingEnum<RelationKind>);
// Also fails to compile if `ResolutionKind` gains a default case.
static_assert(DisplayNamedEnum<ResolutionKind> && !DefaultingEnum<ResolutionKind>);

} // namespace RuzezeRev
