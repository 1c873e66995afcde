#pragma once

#include "game/analytics/AnalyticsSink.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace floorbound {

// A property dictionary: names to values, in the order they were added.
using AmpDic = nlohmann::ordered_json;

// The one way out of the game for analytics: stamps each event with the time, the installation and the
// session, writes it as one JSON line and hands it to every sink. The two service clients sit on it.
class AnalyticsTransport {
public:
    // Milliseconds since 1970-01-01 UTC.
    using Clock = std::function<std::int64_t()>;

    AnalyticsTransport(std::string installationId, Clock clock);

    // The transport owns its sinks; events go to each in the order they were added.
    void AddSink(std::unique_ptr<AnalyticsSink> sink);
    // Marks the events that follow; a session id is the session's start in milliseconds.
    void SetSessionId(std::int64_t value) { sessionId = value; }
    std::int64_t SessionId() const { return sessionId; }
    const std::string& InstallationId() const { return installationId; }

    // Adds "time", "installationId" and "sessionId" to `event` (whose first member is its "type") and
    // delivers it.
    void Send(AmpDic event);

private:
    std::string installationId;
    Clock clock;
    std::int64_t sessionId = -1;
    std::vector<std::unique_ptr<AnalyticsSink>> sinks;
};

} // namespace floorbound
