/*
 * Turns an authored JSON array into the calls of a listener list, in two stages. The first runs
 * while content is being read: it checks the shape of each item and stores its object path,
 * operation name and optional argument, with nothing bound yet. The second runs later, through
 * callbacks queued on the context's deferred list, when a resolver can find objects by path and
 * the named operation can be bound. A malformed item is reported and left out, and reading goes on
 * with the next.
 */
#include "engine/content/ListenerList.h"

#include "engine/content/ContentErrors.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>

namespace floorbound {

void ReadContentValue(const nlohmann::json& value, ListenerList& member, ContentContext& context,
                      const std::string& fieldPath) {
    // Cleared before any check, so null gives an empty list and a refused value leaves no earlier
    // calls behind.
    member.calls.clear();
    if (value.is_null()) {
        return;
    }
    if (!value.is_array()) {
        context.errors.Add(context.file, fieldPath, "expected an array of {\"object\", \"operation\"} calls");
        return;
    }
    // Comes after the null check, so an explicit null passes even where the context has no
    // deferred list to queue on.
    if (!context.deferred) {
        context.errors.Add(context.file, fieldPath, "listener lists are not allowed here");
        return;
    }
    member.calls.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
        const std::string itemPath = fieldPath + "[" + std::to_string(index) + "]";
        const nlohmann::json& item = value[index];
        const auto object = item.is_object() ? item.find("object") : item.end();
        const auto operation = item.is_object() ? item.find("operation") : item.end();
        const auto argument = item.is_object() ? item.find("argument") : item.end();
        // The exact size catches stray keys: an item with "object", "operation" and "extra" has 3
        // members but no argument, so 2 are expected and it is refused.
        const std::size_t expectedSize = argument == item.end() ? 2 : 3;
        if (!item.is_object() || item.size() != expectedSize || object == item.end() ||
            operation == item.end() || !object->is_string() || !operation->is_string()) {
            context.errors.Add(context.file, itemPath,
                               "expected {\"object\": path, \"operation\": name}, optionally with "
                               "\"argument\": a whole number, and nothing else");
            continue;
        }
        std::optional<int> passed;
        if (argument != item.end()) {
            if (!argument->is_number_integer() || argument->get<std::int64_t>() < INT32_MIN ||
                argument->get<std::int64_t>() > INT32_MAX) {
                context.errors.Add(context.file, itemPath + ".argument", "expected a whole number");
                continue;
            }
            passed = argument->get<int>();
        }
        member.calls.push_back({object->get<std::string>(), operation->get<std::string>(), passed, {}});
    }
    // Resolved once the whole hierarchy exists; the list is not resized after this point, so the
    // deferred calls may hold on to its entries.
    for (std::size_t index = 0; index < member.calls.size(); ++index) {
        // The list and the context are captured by reference, so both must stay alive and in place
        // until the callback has run.
        context.deferred->push_back(
            [&member, &context, index,
             itemPath = fieldPath + "[" + std::to_string(index) + "]"](const ReferenceResolver& resolver) {
                ListenerList::Call& call = member.calls[index];
                SceneObject* object = resolver.Find(call.object);
                if (!object) {
                    context.errors.Add(context.file, itemPath + ".object",
                                       "no object at \"" + call.object + "\"");
                    return;
                }
                BoundOperation bound = call.argument ? FindOperation(*object, call.operation, *call.argument)
                                                     : FindOperation(*object, call.operation);
                // Only the named object's own components: a parent's operation of the same name would be
                // called silently on the wrong thing.
                if (!bound || &bound.Target()->Object() != object) {
                    context.errors.Add(context.file, itemPath + ".operation",
                                       "the object at \"" + call.object + "\" has no operation \"" +
                                           call.operation + "\"" +
                                           (call.argument ? " that takes an argument" : ""));
                    return;
                }
                // Reached only when both lookups succeed; a call that fails stays in the list with
                // `bound` still default-constructed.
                call.bound = std::move(bound);
            });
    }
}

} // namespace floorbound
