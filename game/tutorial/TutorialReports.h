#pragma once

#include <string_view>

namespace floorbound {

// Where the tutorial reports each tutorial room started and completed, by its template's name; the
// analytics fill it in. Without one the reports are dropped.
class TutorialReports {
public:
    virtual void LogTutorialStarted(std::string_view levelName) = 0;
    virtual void LogTutorialCompleted(std::string_view levelName) = 0;

protected:
    ~TutorialReports() = default;
};

} // namespace floorbound
