/*
 * Keeps a name and a 32-bit collision mask for each layer, and fills both from a JSON list. A new
 * object lets every pair collide, and IgnoreCollision edits the masks of both layers in a pair,
 * which keeps the matrix symmetric. The JSON reader fills a fresh object in two passes, names and
 * then ignores, and hands it to the caller only when the list added no errors. A faulty list
 * therefore leaves the caller's layers as they were.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/content/JsonFieldReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace floorbound {

namespace {

constexpr std::uint32_t everyLayer = 0xFFFFFFFFu;

bool IsLayer(int layer) {
    return layer >= 0 && layer < PhysicsLayers::count;
}

std::uint32_t Bit(int layer) {
    // The shifted one is unsigned so that layer 31 gives 0x80000000 without overflowing a signed
    // int. Callers check the layer first, because a shift by a negative amount or by 32 is
    // undefined.
    return std::uint32_t{1} << layer;
}

// One entry of an "ignores" list: a layer name or a layer number, resolved once every entry is read.
struct LayerReference {
    std::int64_t number = -1;
    std::string name;
};

void ReadContentValue(const nlohmann::json& value, LayerReference& reference, ContentContext& context,
                      const std::string& fieldPath) {
    if (value.is_string()) {
        reference.name = value.get<std::string>();
    } else if (value.is_number_integer()) {
        // Capping an unsigned value at 32 before the cast keeps it out of range without wrapping:
        // 18446744073709551615 becomes 32, not -1.
        reference.number = value.is_number_unsigned() ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                            value.get<std::uint64_t>(), PhysicsLayers::count))
                                                      : value.get<std::int64_t>();
    } else {
        detail::WrongType(context, fieldPath, "a layer name or number", value);
    }
}

struct LayerDefinition {
    // Stays -1 when the entry gives no usable number, which makes both passes of the reader skip
    // the entry.
    std::int64_t number = -1;
    std::string name;
    std::vector<LayerReference> ignores;
    template <class Visitor> void Fields(Visitor& visit) {
        visit("number", number);
        visit("name", name);
        visit("ignores", ignores);
    }
};

const char* const notALayer = "a layer is a number from 0 to 31";

} // namespace

PhysicsLayers::PhysicsLayers() {
    masks.fill(everyLayer);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < count; ++layer) {
        if (names[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) const {
    // The view points into the stored name, so it must not be kept past a SetName on that layer or
    // the end of this object.
    return IsLayer(layer) ? std::string_view(names[static_cast<std::size_t>(layer)]) : std::string_view();
}

std::int32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> layerNames) const {
    std::uint32_t mask = 0;
    for (std::string_view name : layerNames) {
        if (const int layer = NameToLayer(name); layer >= 0) {
            mask |= Bit(layer);
        }
    }
    // Layers 8 and 12 give 0x1100, which is 4352. With layer 31 in the mask the signed result is
    // negative, but its bits are the same.
    return static_cast<std::int32_t>(mask);
}

bool PhysicsLayers::Collide(int first, int second) const {
    // Looking at one side is enough because IgnoreCollision changes both masks together.
    return IsLayer(first) && IsLayer(second) && (masks[static_cast<std::size_t>(first)] & Bit(second)) != 0;
}

std::int32_t PhysicsLayers::CollisionMask(int layer) const {
    return IsLayer(layer) ? static_cast<std::int32_t>(masks[static_cast<std::size_t>(layer)]) : 0;
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (IsLayer(layer)) {
        names[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

void PhysicsLayers::IgnoreCollision(int first, int second, bool ignore) {
    if (!IsLayer(first) || !IsLayer(second)) {
        return;
    }
    auto& firstMask = masks[static_cast<std::size_t>(first)];
    auto& secondMask = masks[static_cast<std::size_t>(second)];
    if (ignore) {
        // Ignoring 8 and 11 clears bit 11 in the mask of 8 and bit 8 in the mask of 11. For a
        // layer paired with itself both references are the same mask, and clearing the bit twice
        // does no harm.
        firstMask &= ~Bit(second);
        secondMask &= ~Bit(first);
    } else {
        firstMask |= Bit(second);
        secondMask |= Bit(first);
    }
}

void ReadContentValue(const nlohmann::json& value, PhysicsLayers& layers, ContentContext& context,
                      const std::string& fieldPath) {
    if (!value.is_array()) {
        detail::WrongType(context, fieldPath, "an array of layers", value);
        return;
    }
    // The context may already hold errors from other content, so only an increase from here on
    // counts against this list.
    const std::size_t errorsBefore = context.errors.Count();
    PhysicsLayers read;
    // One definition per JSON entry, skipped ones included, so that an index means the same entry
    // in both passes and in error paths.
    std::vector<LayerDefinition> definitions(value.size());
    auto entryPath = [&](std::size_t index) { return fieldPath + "[" + std::to_string(index) + "]"; };

    // Names first, so that an "ignores" entry may name a layer defined further down the list.
    for (std::size_t index = 0; index < definitions.size(); ++index) {
        LayerDefinition& definition = definitions[index];
        ReadValue(value[index], definition, context, entryPath(index));
        // Without this check an entry that is not an object would also be reported as missing its
        // number.
        if (!value[index].is_object()) {
            continue;
        }
        if (!value[index].contains("number")) {
            context.errors.Add(context.file, entryPath(index) + ".number",
                               "missing: give the layer's number");
            continue;
        }
        if (definition.number < 0 || definition.number >= PhysicsLayers::count) {
            // The range message is for whole numbers such as 32 or -1; a value of another type
            // gets none here.
            if (value[index]["number"].is_number_integer()) {
                context.errors.Add(context.file, entryPath(index) + ".number", notALayer);
            }
            continue;
        }
        const int number = static_cast<int>(definition.number);
        // Every earlier entry with the same number is reported, so a third listing of a layer adds
        // two errors.
        for (std::size_t earlier = 0; earlier < index; ++earlier) {
            if (definitions[earlier].number == definition.number) {
                context.errors.Add(context.file, entryPath(index) + ".number",
                                   "layer " + std::to_string(number) + " is already listed at " +
                                       entryPath(earlier));
            }
        }
        if (definition.name.empty()) {
            continue;
        }
        // Only a name held by a different layer is a clash. SetName does not look for duplicates
        // itself, and NameToLayer would find just the lowest layer of that name.
        if (const int named = read.NameToLayer(definition.name); named >= 0 && named != number) {
            context.errors.Add(context.file, entryPath(index) + ".name",
                               "\"" + definition.name + "\" already names layer " + std::to_string(named));
            continue;
        }
        read.SetName(number, definition.name);
    }

    for (std::size_t index = 0; index < definitions.size(); ++index) {
        const LayerDefinition& definition = definitions[index];
        // Entries whose name was refused above still get their ignores checked, so one load
        // reports as many mistakes as it can.
        if (definition.number < 0 || definition.number >= PhysicsLayers::count) {
            continue;
        }
        for (std::size_t entry = 0; entry < definition.ignores.size(); ++entry) {
            const LayerReference& reference = definition.ignores[entry];
            const std::string path = entryPath(index) + ".ignores[" + std::to_string(entry) + "]";
            int other = -1;
            if (!reference.name.empty()) {
                other = read.NameToLayer(reference.name);
                if (other < 0) {
                    context.errors.Add(context.file, path, "no layer named \"" + reference.name + "\"");
                    continue;
                }
            } else if (reference.number >= 0 && reference.number < PhysicsLayers::count) {
                other = static_cast<int>(reference.number);
            } else {
                // Indexing the JSON again relies on the ignores list having one reference for each
                // JSON element, in the same order.
                if (value[index]["ignores"][entry].is_number_integer()) {
                    context.errors.Add(context.file, path, notALayer);
                }
                continue;
            }
            read.IgnoreCollision(static_cast<int>(definition.number), other);
        }
    }

    if (context.errors.Count() == errorsBefore) {
        layers = std::move(read);
    }
}

} // namespace floorbound
