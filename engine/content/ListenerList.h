#pragma once

#include "engine/content/ComponentOperations.h"
#include "engine/content/ContentLookup.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace floorbound {

// An authored listener list: calls that content names as (object path, operation) pairs, resolved
// against the registered component operations once the hierarchy exists, and made in the authored
// order by Invoke. A call whose component has been destroyed is skipped.
//
// Content: [{"object": "Canvas/Tutorial/Hand", "operation": "Hide"}, ...]; a call may pass a whole
// number to an operation that takes one: {"object": ".", "operation": "AddScore", "argument": 100}. A
// missing object, or an object with no component that has the operation (with or without an argument,
// as the call is written), is a content error naming the file and the field.
class ListenerList {
public:
    struct Call {
        std::string object;
        std::string operation;
        std::optional<int> argument;
        BoundOperation bound;
    };

    void Invoke() const {
        for (const Call& call : calls) {
            call.bound();
        }
    }
    bool Empty() const { return calls.empty(); }
    const std::vector<Call>& Calls() const { return calls; }
    // For code that wires a list itself; the operation must already be bound.
    void Add(Call call) { calls.push_back(std::move(call)); }

private:
    std::vector<Call> calls;

    friend void ReadContentValue(const nlohmann::json& value, ListenerList& member, ContentContext& context,
                                 const std::string& fieldPath);
};

void ReadContentValue(const nlohmann::json& value, ListenerList& member, ContentContext& context,
                      const std::string& fieldPath);

} // namespace floorbound
