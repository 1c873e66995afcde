#pragma once

#include "engine/content/FieldRules.h"
#include "engine/core/Fields.h"

#include <string>

namespace floorbound {

// The game settings' "analytics" record: sessions, and where the events go.
struct AnalyticsSettings {
    // Minutes: an absence longer than this starts a new session.
    int sessionTimeout = 3;

    // Every event is written to a JSON-lines file in the data folder; it is rotated once it holds this
    // many bytes (the one before is kept as events.1.jsonl).
    int localFileMaxBytes = 4 * 1024 * 1024;
    // Where batches of events are posted; empty posts nothing (the command line's --analytics-url wins).
    std::string networkUrl;
    // Events a posted batch holds at most.
    int batchSize = 100;
    // Events the durable queue keeps at most; the oldest not yet in a batch give way.
    int queueMaxEvents = 100000;
    // Milliseconds: a post that takes longer fails, and the first wait after a failure, doubled after each
    // further one up to retryMaxMilliseconds.
    int requestTimeoutMilliseconds = 10000;
    int retryStartMilliseconds = 1000;
    int retryMaxMilliseconds = 300000;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("sessionTimeout", sessionTimeout, AtLeast(0));
        visit("localFileMaxBytes", localFileMaxBytes, AtLeast(1024));
        visit("networkUrl", networkUrl);
        visit("batchSize", batchSize, AtLeast(1));
        visit("queueMaxEvents", queueMaxEvents, AtLeast(1));
        visit("requestTimeoutMilliseconds", requestTimeoutMilliseconds, AtLeast(1));
        visit("retryStartMilliseconds", retryStartMilliseconds, AtLeast(1));
        visit("retryMaxMilliseconds", retryMaxMilliseconds, AtLeast(1));
    }
};

} // namespace floorbound
