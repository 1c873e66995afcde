/*
 * Turns analytics calls into small JSON objects and passes them to the transport, which stamps and
 * delivers them. The user-property methods differ in the operation they name and share Identify
 * for the rest. Each client has its own initialized flag, and calls made before it is set are
 * dropped, not kept for later.
 */
#include "game/analytics/EventServiceClient.h"

#include "engine/core/DevLog.h"

namespace floorbound {

void EventServiceClient::Initialize(std::string_view apiKey) {
    // The key itself is not kept, only whether there was one; calling again with an empty key
    // switches the client off.
    initialized = !apiKey.empty();
}

void EventServiceClient::LogEvent(std::string_view name) {
    LogEvent(name, AmpDic::object());
}

void EventServiceClient::LogEvent(std::string_view name, const AmpDic& properties) {
    if (!initialized) {
        return;
    }
    if (logging) {
        DevLog::Log("[Amplitude] event {0}", name);
    }
    // A list of pairs that each start with a string becomes a JSON object, and AmpDic keeps their
    // order, so "type" stays first and the stamps added by Send follow.
    transport.Send({{"type", "event"}, {"name", name}, {"properties", properties}});
}

void EventServiceClient::Identify(std::string_view operation, std::string_view property,
                                  const AmpDic* value) {
    if (!initialized) {
        return;
    }
    AmpDic event = {{"type", "identify"}, {"operation", operation}};
    // Members that do not apply are left out rather than sent empty: unsetting "coins" gives an
    // operation and a property but no "value".
    if (!property.empty()) {
        event["property"] = property;
    }
    if (value) {
        event["value"] = *value;
    }
    transport.Send(std::move(event));
}

void EventServiceClient::SetUserProperty(std::string_view property, const AmpDic& value) {
    Identify("set", property, &value);
}
void EventServiceClient::SetOnceUserProperty(std::string_view property, const AmpDic& value) {
    Identify("setOnce", property, &value);
}
void EventServiceClient::AddUserProperty(std::string_view property, const AmpDic& value) {
    Identify("add", property, &value);
}
void EventServiceClient::AppendUserProperty(std::string_view property, const AmpDic& value) {
    Identify("append", property, &value);
}
void EventServiceClient::UnsetUserProperty(std::string_view property) {
    Identify("unset", property, nullptr);
}
void EventServiceClient::ClearUserProperties() {
    Identify("clearAll", "", nullptr);
}

// Without a value the member is absent, which a reader can tell apart from a value of 0.
void DesignEventServiceClient::NewDesignEvent(std::string_view eventId) {
    if (initialized) {
        transport.Send({{"type", "design"}, {"eventId", eventId}});
    }
}

void DesignEventServiceClient::NewDesignEvent(std::string_view eventId, double value) {
    if (initialized) {
        transport.Send({{"type", "design"}, {"eventId", eventId}, {"value", value}});
    }
}

bool DesignEventServiceClient::NewResourceEvent(ResourceFlow flow, std::string_view currency, double amount,
                                                std::string_view itemType, std::string_view itemId) {
    if (!initialized) {
        return false;
    }
    transport.Send({{"type", "resource"},
                    {"flow", flow == ResourceFlow::Sink ? "sink" : "source"},
                    {"currency", currency},
                    {"amount", amount},
                    {"itemType", itemType},
                    {"itemId", itemId}});
    return true;
}

} // namespace floorbound
