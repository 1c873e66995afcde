#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

// The content errors of one load, each "file: field.path: what is wrong". A load that collected any
// error must not be run.
class ContentErrors {
public:
    void Add(std::string_view file, std::string_view fieldPath, std::string_view message);
    bool Empty() const { return messages.empty(); }
    std::size_t Count() const { return messages.size(); }
    const std::vector<std::string>& Messages() const { return messages; }
    // Every message on its own line.
    std::string Text() const;

private:
    std::vector<std::string> messages;
};

} // namespace floorbound
