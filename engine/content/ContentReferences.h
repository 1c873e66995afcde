#pragma once

#include <string>

namespace floorbound {

struct Template;

// An authored reference to an object template, by name ("enemies/grunt" for
// templates/enemies/grunt.json). Resolved when the content is loaded; null when authored as null.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const Template* target) : target(target) {}
    const Template* Get() const { return target; }
    explicit operator bool() const { return target != nullptr; }
    const Template& operator*() const { return *target; }
    const Template* operator->() const { return target; }

private:
    const Template* target = nullptr;
};

// An authored reference to a settings record, by name ("game" for settings/game.json). The record is
// shared by everything that names it and lives as long as the content library.
template <class T> class SettingsRef {
public:
    using Settings = T;
    SettingsRef() = default;
    explicit SettingsRef(T* target) : target(target) {}
    T* Get() const { return target; }
    explicit operator bool() const { return target != nullptr; }
    T& operator*() const { return *target; }
    T* operator->() const { return target; }

private:
    T* target = nullptr;
};

} // namespace floorbound
