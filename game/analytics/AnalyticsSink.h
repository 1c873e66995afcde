#pragma once

#include <string_view>

namespace floorbound {

// Where the transport hands each event: one complete JSON object, without a line break.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Keeps the event (or drops it, logged); never waits on the network and never throws.
    virtual void Deliver(std::string_view event) = 0;
};

} // namespace floorbound
