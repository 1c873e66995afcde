#pragma once

#include "engine/content/JsonFieldReader.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace floorbound {

// The component and settings types that content may name, each under its type name. Registered once
// at start-up, before any content loads.
class ContentTypes {
public:
    struct ComponentType {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        std::function<void(Component&, JsonFieldReader&)> readFields;
    };
    struct SettingsType {
        std::string name;
        std::type_index type = std::type_index(typeid(void));
        std::function<std::shared_ptr<void>()> create;
        std::function<void(void*, JsonFieldReader&)> readFields;
    };

    // Registers a component type; T must be default-constructible. Its Fields list, if any, is read.
    template <class T> void RegisterComponent(std::string name) {
        ComponentType type{name, [] { return std::make_unique<T>(); },
                           [](Component& component, JsonFieldReader& reader) {
                               if constexpr (HasFields<T, JsonFieldReader>) {
                                   reader.ReadFields(static_cast<T&>(component));
                               } else {
                                   (void)component;
                                   (void)reader;
                               }
                           }};
        components[std::move(name)] = std::move(type);
    }

    // Registers a settings record type (a plain type with a Fields list).
    template <class T> void RegisterSettings(std::string name) {
        SettingsType type{
            name, std::type_index(typeid(T)),
            [] { return std::static_pointer_cast<void>(std::make_shared<T>()); },
            [](void* record, JsonFieldReader& reader) { reader.ReadFields(*static_cast<T*>(record)); }};
        settings[std::move(name)] = std::move(type);
    }

    const ComponentType* FindComponent(std::string_view name) const {
        const auto found = components.find(name);
        return found == components.end() ? nullptr : &found->second;
    }
    const SettingsType* FindSettings(std::string_view name) const {
        const auto found = settings.find(name);
        return found == settings.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, ComponentType, std::less<>> components;
    std::map<std::string, SettingsType, std::less<>> settings;
};

} // namespace floorbound
