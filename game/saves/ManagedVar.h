#pragma once

#include "game/persistence/RecordXmlReader.h"
#include "game/persistence/RecordXmlWriter.h"

#include <memory>
#include <string_view>
#include <utility>

namespace floorbound {

// One variable held by a manager. Callers keep the variable they were handed across a reload of the
// manager's map, so the map shares it rather than owning it by value; in the stored map it is just the
// variable's own record.
template <class Variable> class ManagedVar {
public:
    static constexpr std::string_view RecordName = Variable::RecordName;

    ManagedVar() : variable(std::make_shared<Variable>()) {}
    explicit ManagedVar(std::shared_ptr<Variable> held) : variable(std::move(held)) {}

    // Never null.
    const std::shared_ptr<Variable>& Get() const { return variable; }

    void WriteXml(RecordXmlWriter& writer) const { variable->WriteXml(writer); }
    void ReadXml(const RecordXmlReader& reader) { variable->ReadXml(reader); }

private:
    std::shared_ptr<Variable> variable;
};

} // namespace floorbound
