/*
 * Maps issue type, priority and status to a symbol name and tint for rows and detail metadata.
 * Each switch lists every known value; a value outside them falls through to the icon of task,
 * medium priority or open status.
 */
#include "SnagwellViews/IssueIcons.h"

namespace Snagwell {

using Platform::NamedColor;
using namespace RuzezeRev;

IssueIcon IssueIcons::type(IssueType type) {
    switch (type) {
    case IssueType::bug: return {"ladybug.fill", NamedColor::pink};
    case IssueType::feature: return {"sparkles", NamedColor::purple};
    case IssueType::task: return {"checklist", NamedColor::blue};
    case IssueType::question: return {"questionmark.circle.fill", NamedColor::teal};
    }
    // Same icon as a task.
    return {"checklist", NamedColor::blue};
}

IssueIcon IssueIcons::priority(IssuePriority priority) {
    switch (priority) {
    case IssuePriority::low: return {"arrow.down.circle.fill", NamedColor::secondary};
    case IssuePriority::medium: return {"equal.circle.fill", NamedColor::yellow};
    case IssuePriority::high: return {"exclamationmark.triangle.fill", NamedColor::orange};
    case IssuePriority::critical: return {"exclamationmark.octagon.fill", NamedColor::red};
    }
    // Same icon as medium priority.
    return {"equal.circle.fill", NamedColor::yellow};
}

IssueIcon IssueIcons::status(IssueStatus status) {
    switch (status) {
    case IssueStatus::open: return {"circle", NamedColor::secondary};
    case IssueStatus::inProgress: return {"clock", NamedColor::blue};
    case IssueStatus::blocked: return {"hand.raised.fill", NamedColor::orange};
    case IssueStatus::resolved: return {"checkmark.circle.fill", NamedColor::green};
    }
    // Same icon as an open issue.
    return {"circle", NamedColor::secondary};
}

} // namespace Snagwell
