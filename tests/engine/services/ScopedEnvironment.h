#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace floorbound {

// Sets or unsets environment variables for the scope and restores their earlier values at its end.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (auto saved = savedValues.rbegin(); saved != savedValues.rend(); ++saved) {
            Apply(saved->name, saved->value);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // Sets name to value, or unsets it when value is empty.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        const char* current = std::getenv(name.c_str());
        savedValues.push_back(
            {name, current != nullptr ? std::optional<std::string>(current) : std::nullopt});
        Apply(name, value);
    }

private:
    struct SavedValue {
        std::string name;
        std::optional<std::string> value;
    };

    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    std::vector<SavedValue> savedValues;
};

} // namespace floorbound
