#pragma once

#include <string_view>

namespace floorbound {

// Rules an authored field must keep, given after the member where the type lists the field:
//
//     visit("fireRate", fireRate, Above(0));
//     visit("levelTemplates", levelTemplates, NotEmpty(), RootComponent<LevelSettings>("LevelSettings"));
//
// Content loading checks every rule once the field is read, whether the file sets it or leaves the
// default, and refuses the file naming the field. On a list, a number or template rule applies to each
// item; NotEmpty and Ascending are about the list itself. Numbers read from content are always finite
// and fit their type; that needs no rule. Rules are for content: record types take none.
//
// A rule that ties several fields together goes in the type's CheckFields, which loading calls once
// every field of the record has read cleanly:
//
//     template <class Check> void CheckFields(Check& check) const {
//         check.Ordered("min", min, "max", max);
//     }
//
// (the checker's operations are those of FieldCheck, engine/content/FieldCheck.h).

// At least `minimum`.
struct AtLeast {
    double minimum;
};
// Greater than `minimum`.
struct Above {
    double minimum;
};
// From `minimum` to `maximum`, both included.
struct InRange {
    double minimum;
    double maximum;
};
// A list with at least one item.
struct NotEmpty {};
// A list whose items never decrease.
struct Ascending {};
// A reference that the content must set (not missing, not null).
struct Required {};
// A template (or a list of them) whose root object has a component of type T, the type registered for
// content as `typeName`.
template <class T> struct RootComponent { std::string_view typeName; };

} // namespace floorbound
