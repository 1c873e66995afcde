#pragma once

#include "game/analytics/AnalyticsTransport.h"

#include <string>
#include <string_view>

namespace floorbound {

// The event service's client: events with property dictionaries and the user-property operations, each
// sent over the transport as {"type": "event", "name", "properties"} or {"type": "identify",
// "operation", "property", "value"}. Nothing is sent before Initialize.
class EventServiceClient {
public:
    explicit EventServiceClient(AnalyticsTransport& transport) : transport(transport) {}

    void SetLogging(bool value) { logging = value; }
    void TrackSessionEvents(bool value) { trackSessionEvents = value; }
    void Initialize(std::string_view apiKey);
    bool IsInitialized() const { return initialized; }
    bool TracksSessionEvents() const { return trackSessionEvents; }

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const AmpDic& properties);
    void SetUserProperty(std::string_view property, const AmpDic& value);
    void SetOnceUserProperty(std::string_view property, const AmpDic& value);
    void AddUserProperty(std::string_view property, const AmpDic& value);
    void AppendUserProperty(std::string_view property, const AmpDic& value);
    void UnsetUserProperty(std::string_view property);
    void ClearUserProperties();

private:
    void Identify(std::string_view operation, std::string_view property, const AmpDic* value);

    AnalyticsTransport& transport;
    bool logging = false;
    bool trackSessionEvents = true;
    bool initialized = false;
};

// The game-analytics client: design and resource events, sent as {"type": "design", "eventId",
// "value"?} and {"type": "resource", "flow", "currency", "amount", "itemType", "itemId"}.
class DesignEventServiceClient {
public:
    enum class ResourceFlow { Sink, Source };

    explicit DesignEventServiceClient(AnalyticsTransport& transport) : transport(transport) {}

    void Initialize() { initialized = true; }
    bool IsInitialized() const { return initialized; }
    void NewDesignEvent(std::string_view eventId);
    void NewDesignEvent(std::string_view eventId, double value);
    // False when not initialised (nothing is sent).
    bool NewResourceEvent(ResourceFlow flow, std::string_view currency, double amount,
                          std::string_view itemType, std::string_view itemId);

private:
    AnalyticsTransport& transport;
    bool initialized = false;
};

} // namespace floorbound
