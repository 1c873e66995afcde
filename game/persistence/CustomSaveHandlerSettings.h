#pragma once

#include <string>

namespace floorbound {

struct ContentContext;

// The keys of the encrypted save store, authored once for the life of the product: changing either
// makes every existing save unreadable. Made by tools/create-app-key; never logged or shown.
struct CustomSaveHandlerSettings {
    // The scrambling text for AppKey: 10 ASCII letters.
    std::string SaveKey;
    // The cipher key's text form, scrambled with SaveKey, in Base64.
    std::string AppKey;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("SaveKey", SaveKey);
        visit("AppKey", AppKey);
        // Loaded as content: a store without a usable key would save nothing, or save in the clear.
        if constexpr (requires { visit.Context(); }) {
            CheckKeys(visit.Context());
        }
    }

    // Reports an empty AppKey, or one that does not unscramble with SaveKey, as a content error.
    void CheckKeys(ContentContext& context) const;
};

} // namespace floorbound
