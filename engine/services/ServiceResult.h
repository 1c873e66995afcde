#pragma once

#include <string>
#include <utility>

namespace floorbound {

// The outcome of a service operation that can fail in an expected way (a folder that cannot be created, a
// commit the disk refused): a success, or a failure with a message that names what failed and why.
class [[nodiscard]] ServiceResult {
public:
    static ServiceResult Success() { return ServiceResult(true, {}); }
    // message names the file or folder concerned and the reason.
    static ServiceResult Failure(std::string message) { return ServiceResult(false, std::move(message)); }

    bool Succeeded() const { return succeeded; }
    explicit operator bool() const { return succeeded; }
    // Empty on success.
    const std::string& Error() const { return error; }

private:
    ServiceResult(bool succeededValue, std::string message)
        : succeeded(succeededValue), error(std::move(message)) {}

    bool succeeded;
    std::string error;
};

} // namespace floorbound
