#include "game/analytics/AnalyticsTransport.h"

#include <utility>

namespace floorbound {

AnalyticsTransport::AnalyticsTransport(std::string installationIdValue, Clock clockValue)
    : installationId(std::move(installationIdValue)), clock(std::move(clockValue)) {}

void AnalyticsTransport::AddSink(std::unique_ptr<AnalyticsSink> sink) {
    if (sink) {
        sinks.push_back(std::move(sink));
    }
}

void AnalyticsTransport::Send(AmpDic event) {
    event["time"] = clock();
    event["installationId"] = installationId;
    event["sessionId"] = sessionId;
    // Text that is not valid UTF-8 (a name from a file, say) is replaced, not thrown.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    for (const std::unique_ptr<AnalyticsSink>& sink : sinks) {
        sink->Deliver(line);
    }
}

} // namespace floorbound
