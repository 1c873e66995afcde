#pragma once

#include "engine/core/DevLog.h"
#include "engine/core/Event.h"
#include "game/persistence/RecordXmlReader.h"
#include "game/persistence/RecordXmlWriter.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace floorbound {

// A named value that grows by iterations: from a base value, an increment and a multiplier per
// iteration, its current value follows from its current iteration by the formula of the concrete
// type. Every write of a property recalculates the value; every recalculation tells the value
// listeners, every change of the iteration then tells the iteration listeners.
//
// Stored as a record of its own (the element named after the concrete type) holding BaseValue,
// IncrementValue, MultiplyValue, CurrentValue and CurrentIteration, in that order. The name is not
// stored: the map that holds the variable keeps it as the key.
template <class T> class BaseUpgradeVar {
public:
    using Value = T;

    BaseUpgradeVar() = default;
    virtual ~BaseUpgradeVar() = default;
    BaseUpgradeVar(const BaseUpgradeVar&) = default;
    BaseUpgradeVar(BaseUpgradeVar&&) noexcept = default;
    BaseUpgradeVar& operator=(const BaseUpgradeVar&) = default;
    BaseUpgradeVar& operator=(BaseUpgradeVar&&) noexcept = default;

    // Told the new value at every recalculation, and a new listener once at once.
    Event<T> OnVarChanged;
    // Told the new iteration after every change of it (and its recalculation).
    Event<int> OnIterationChanged;

    // Empty for a variable read back from a stored map.
    const std::string& UniqueID() const { return uniqueID; }
    T BaseValue() const { return baseValue; }
    void BaseValue(T value) {
        baseValue = std::move(value);
        RecalculateCurrentValue();
    }
    T IncrementValue() const { return incrementValue; }
    void IncrementValue(T value) {
        incrementValue = std::move(value);
        RecalculateCurrentValue();
    }
    T MultiplyValue() const { return multiplyValue; }
    void MultiplyValue(T value) {
        multiplyValue = std::move(value);
        RecalculateCurrentValue();
    }
    T CurrentValue() const { return currentValue; }
    int CurrentIteration() const { return currentIteration; }

    // Adds the listener and calls it at once with the current value; the id removes it again.
    ListenerId AddValueListener(std::function<void(T)> listener) {
        const ListenerId id = OnVarChanged.AddListener(listener);
        listener(currentValue);
        return id;
    }
    // The same for a listener that lives only as long as `owner`.
    ListenerId AddValueListener(const Tracked& owner, std::function<void(T)> listener) {
        const ListenerId id = OnVarChanged.AddListener(owner, listener);
        listener(currentValue);
        return id;
    }
    void RemoveValueListener(ListenerId id) { OnVarChanged.RemoveListener(id); }
    void RemoveAllValueListeners() { OnVarChanged.RemoveAllListeners(); }

    // Adds the listener and calls it at once with the current iteration; the id removes it again.
    ListenerId AddIterationListener(std::function<void(int)> listener) {
        const ListenerId id = OnIterationChanged.AddListener(listener);
        listener(currentIteration);
        return id;
    }
    ListenerId AddIterationListener(const Tracked& owner, std::function<void(int)> listener) {
        const ListenerId id = OnIterationChanged.AddListener(owner, listener);
        listener(currentIteration);
        return id;
    }
    void RemoveIterationListener(ListenerId id) { OnIterationChanged.RemoveListener(id); }
    void RemoveAllIterationListeners() { OnIterationChanged.RemoveAllListeners(); }

    void AddIteration() { AddIterations(1); }
    // `iterations` may be negative.
    void AddIterations(int iterations) {
        // Wraps like the stored 32-bit counter it is, instead of being undefined at the limit.
        CurrentIteration(
            static_cast<int>(static_cast<unsigned>(currentIteration) + static_cast<unsigned>(iterations)));
    }
    void SetIteration(int iteration) { CurrentIteration(iteration); }
    // Sets all three and recalculates once; the iteration stays.
    void SetBaseValues(T base, T increment, T multiply) {
        baseValue = std::move(base);
        incrementValue = std::move(increment);
        multiplyValue = std::move(multiply);
        RecalculateCurrentValue();
    }

    // The value the formula gives with the power taken at `iterations` and the rest at the current
    // iteration.
    virtual T GetIteration(int iterations) const = 0;
    virtual void RecalculateCurrentValue() = 0;

    void WriteXml(RecordXmlWriter& writer) const {
        writer("BaseValue", baseValue);
        writer("IncrementValue", incrementValue);
        writer("MultiplyValue", multiplyValue);
        writer("CurrentValue", currentValue);
        writer("CurrentIteration", currentIteration);
    }

    // Applies the stored children in document order through the properties, so each one recalculates
    // and a record in the written order ends with the formula's value at the stored iteration.
    void ReadXml(const RecordXmlReader& reader) {
        for (RecordXmlReader child = reader.FirstChildElement(); child; child = child.NextSiblingElement()) {
            const std::string_view name = child.Name();
            if (name == "BaseValue") {
                BaseValue(ReadElement<T>(child));
            } else if (name == "IncrementValue") {
                IncrementValue(ReadElement<T>(child));
            } else if (name == "MultiplyValue") {
                MultiplyValue(ReadElement<T>(child));
            } else if (name == "CurrentValue") {
                CurrentValue(ReadElement<T>(child));
            } else if (name == "CurrentIteration") {
                CurrentIteration(ReadElement<int>(child));
            }
        }
    }

protected:
    BaseUpgradeVar(std::string id, T base, T increment, T multiply, int iteration)
        : uniqueID(std::move(id)), baseValue(std::move(base)), incrementValue(std::move(increment)),
          multiplyValue(std::move(multiply)), currentIteration(iteration) {}

    // Stores the value and tells the value listeners.
    void CurrentValue(T value) {
        currentValue = std::move(value);
        OnVarChanged.Invoke(currentValue);
    }
    // Stores the iteration, recalculates, then tells the iteration listeners.
    void CurrentIteration(int iteration) {
        currentIteration = iteration;
        RecalculateCurrentValue();
        OnIterationChanged.Invoke(currentIteration);
    }

    std::string uniqueID;
    T baseValue{};
    T incrementValue{};
    T multiplyValue{};
    T currentValue{};
    int currentIteration = 0;

private:
    template <class Stored> static Stored ReadElement(const RecordXmlReader& element) {
        Stored value{};
        element.ReadContent(value);
        return value;
    }
};

} // namespace floorbound
