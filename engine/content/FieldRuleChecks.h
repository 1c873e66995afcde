/*
 * Holds a loaded member against the rules listed with its field and records an error for each
 * breach it finds. CheckRule is the entry: its overloads for NotEmpty, Ascending and Required
 * judge the field as a whole, while the general one goes through CheckItems to the CheckValue of
 * that rule. Breaches are added to the shared error list, not thrown, so one pass can report
 * several. A RootComponent rule is not decided on the spot: it queues a check that runs later.
 */
#pragma once

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLookup.h"
#include "engine/content/ContentReferences.h"
#include "engine/content/FieldPath.h"
#include "engine/content/FieldRules.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

// How content loading checks the rules of FieldRules.h; used by JsonFieldReader.

namespace floorbound::detail {

std::string NumberText(double value);

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

// Where a rule reports, and what the file authored for the field (null when it is missing).
struct RuleSite {
    ContentContext& context;
    const FieldPath& path;
    const nlohmann::json* authored;
    // Takes the place apart from `path`, because a broken list item is reported under its own
    // index and not under the list.
    void Refuse(const FieldPath& at, const std::string& message) const {
        context.errors.Add(context.file, at.Text(), message);
    }
};

template <class T> std::string FoundText(const T& value) {
    if constexpr (std::is_arithmetic_v<T>) {
        return ", found " + NumberText(static_cast<double>(value));
    } else {
        (void)value;
        return "";
    }
}

// A type that is not arithmetic is compared by building a T from the bound, so it needs a
// constructor that takes a double, and operator<.
template <class T> bool IsBelow(const T& value, double bound) {
    if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<double>(value) < bound;
    } else {
        return value < T(bound);
    }
}

// Applies a rule to one value, or to each item of a list for the rules about values.
template <class T, class Rule> void CheckItems(const T& member, const Rule& rule, const RuleSite& site);

template <class T>
void CheckValue(const T& value, const AtLeast& rule, const RuleSite& site, const FieldPath& at) {
    if (IsBelow(value, rule.minimum)) {
        site.Refuse(at, "must be at least " + NumberText(rule.minimum) + FoundText(value));
    }
}
template <class T>
void CheckValue(const T& value, const Above& rule, const RuleSite& site, const FieldPath& at) {
    if (!(T(rule.minimum) < value)) {
        site.Refuse(at, "must be above " + NumberText(rule.minimum) + FoundText(value));
    }
}
template <class T>
void CheckValue(const T& value, const InRange& rule, const RuleSite& site, const FieldPath& at) {
    if (IsBelow(value, rule.minimum) || T(rule.maximum) < value) {
        site.Refuse(at, "must be from " + NumberText(rule.minimum) + " to " + NumberText(rule.maximum) +
                            FoundText(value));
    }
}
// Only queues the check, since the named template may not have been checked yet. The place is
// turned into text now, because the path steps live on the reader's stack. `typeName` is captured
// as a view, so it must refer to text that outlives the check, such as a literal.
template <class Component>
void CheckValue(const TemplateRef& value, const RootComponent<Component>& rule, const RuleSite& site,
                const FieldPath& at) {
    ContentContext& context = site.context;
    // A null reference passes here; refusing it takes a Required rule as well.
    if (!value || !context.templateChecks || !context.lookup) {
        return;
    }
    // The context is gone by the time the check runs; the errors and the library are not.
    context.templateChecks->push_back([&errors = context.errors, lookup = context.lookup, file = context.file,
                                       objectTemplate = value.Get(), path = at.Text(),
                                       typeName = rule.typeName] {
        const bool built = lookup->InspectTemplate(*objectTemplate, [&](SceneObject& root) {
            if (!root.GetComponent<Component>()) {
                errors.Add(file, path,
                           "the template \"" + objectTemplate->name + "\" has no " + std::string(typeName) +
                               " on its root");
            }
        });
        (void)built; // a template that does not build is reported as broken itself
    });
}

// Unwraps one level of list. An empty list has no item to break a value rule, so it passes unless
// NotEmpty is listed too.
template <class T, class Rule> void CheckItems(const T& member, const Rule& rule, const RuleSite& site) {
    if constexpr (IsVector<T>::value) {
        for (std::size_t index = 0; index < member.size(); ++index) {
            CheckValue(member[index], rule, site, site.path.Item(index));
        }
    } else {
        CheckValue(member, rule, site, site.path);
    }
}

template <class T> void CheckRule(const T& member, const NotEmpty&, const RuleSite& site) {
    if (member.empty()) {
        site.Refuse(site.path, "must not be empty");
    }
}
// Equal neighbours are allowed: in 1, 3, 2, 2 only item [2] is refused. Lists of no or one item
// never enter the loop.
template <class T> void CheckRule(const T& member, const Ascending&, const RuleSite& site) {
    for (std::size_t index = 1; index < member.size(); ++index) {
        if (member[index] < member[index - 1]) {
            site.Refuse(site.path.Item(index), "is smaller than the item before it; the list ascends");
        }
    }
}
// Looks at the authored JSON and not at the member, because an object reference is still unset at
// this point and is filled in later.
template <class T> void CheckRule(const T&, const Required&, const RuleSite& site) {
    if (!site.authored || site.authored->is_null()) {
        site.Refuse(site.path, "must be set");
    }
}
// Overload resolution prefers the more specialised versions above, so this one takes the remaining
// rules.
template <class T, class Rule> void CheckRule(const T& member, const Rule& rule, const RuleSite& site) {
    CheckItems(member, rule, site);
}

} // namespace floorbound::detail
