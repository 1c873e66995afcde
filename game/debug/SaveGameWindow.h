#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace floorbound {

// A development window over the game listing the save game as the save inspector's dump does: each
// key with its value, a stored record as its XML. The listing is read when the window opens.
class SaveGameWindow : public Component {
public:
    template <class Visitor> void Fields(Visitor&) {}

    static void RegisterOperations();
    void Show();
    void Hide();
    bool IsShown() const { return drawListener.has_value(); }
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries; }

private:
    void Draw();

    std::vector<std::pair<std::string, std::string>> entries;
    std::optional<ListenerId> drawListener;
};

} // namespace floorbound
