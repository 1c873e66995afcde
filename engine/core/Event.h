#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace floorbound {

using ListenerId = std::uint64_t;

// A listener list. Listeners run in the order they were added; a listener bound to an owner is skipped
// (and dropped) once that owner is destroyed. Adding or removing listeners while the list is being
// invoked is safe: listeners added during an invocation run from the next one on, listeners removed
// during it are not called any more.
template <class... Args> class Event {
public:
    // Adds a listener; the returned id removes it again.
    ListenerId AddListener(std::function<void(Args...)> callback) {
        return Add(std::move(callback), nullptr);
    }
    // Adds a listener that lives only as long as `owner` (usually the component that listens).
    ListenerId AddListener(const Tracked& owner, std::function<void(Args...)> callback) {
        return Add(std::move(callback), owner.LifeToken());
    }
    // Removes one listener; unknown ids are ignored.
    void RemoveListener(ListenerId id) {
        for (Listener& listener : listeners) {
            if (listener.id == id && !listener.removed) {
                listener.removed = true;
                needsCompaction = true;
            }
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (Listener& listener : listeners) {
            listener.removed = true;
        }
        needsCompaction = true;
        Compact();
    }

    // Calls every live listener in order with the arguments.
    void Invoke(Args... args) {
        ++invokeDepth;
        const std::size_t count = listeners.size();
        for (std::size_t index = 0; index < count; ++index) {
            if (listeners[index].removed) {
                continue;
            }
            if (listeners[index].owner && !listeners[index].owner->alive) {
                listeners[index].removed = true;
                needsCompaction = true;
                continue;
            }
            // A deque keeps this element in place while the listener adds others.
            listeners[index].callback(args...);
        }
        --invokeDepth;
        Compact();
    }

    // Listeners that would still be called (owners alive, not removed).
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const Listener& listener : listeners) {
            if (!listener.removed && (!listener.owner || listener.owner->alive)) {
                ++count;
            }
        }
        return count;
    }

private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> callback;
        std::shared_ptr<const LifeState> owner;
        bool removed = false;
    };

    ListenerId Add(std::function<void(Args...)> callback, std::shared_ptr<const LifeState> owner) {
        // A list that is seldom invoked (a state dump, the application quitting) would otherwise keep
        // a dead entry for every short-lived owner that ever listened: each time the list has doubled,
        // the listeners of destroyed owners are dropped, which keeps adding amortised constant time.
        if (invokeDepth == 0 && listeners.size() >= 2 * std::max<std::size_t>(sizeAfterPruning, 8)) {
            for (Listener& listener : listeners) {
                if (listener.owner && !listener.owner->alive) {
                    listener.removed = true;
                    needsCompaction = true;
                }
            }
            Compact();
            sizeAfterPruning = listeners.size();
        }
        const ListenerId id = nextId++;
        listeners.push_back(Listener{id, std::move(callback), std::move(owner)});
        return id;
    }

    void Compact() {
        if (invokeDepth > 0 || !needsCompaction) {
            return;
        }
        std::erase_if(listeners, [](const Listener& listener) { return listener.removed; });
        needsCompaction = false;
    }

    std::deque<Listener> listeners;
    ListenerId nextId = 1;
    int invokeDepth = 0;
    bool needsCompaction = false;
    std::size_t sizeAfterPruning = 0;
};

} // namespace floorbound
