/*
 * Turns a chain of path steps into the text that errors show, such as "objects[0].scale". The text
 * is built anew on each call and never kept.
 */
#include "engine/content/FieldPath.h"

#include <vector>

namespace floorbound {

void FieldPath::AppendTo(std::string& text) const {
    // Iterative, so that a long chain never costs stack.
    std::vector<const FieldPath*> steps;
    // The links lead from the innermost step outwards, so the steps are collected first and
    // written in reverse: "components", "[0]", "(Walker)" gives "components[0](Walker)".
    for (const FieldPath* step = this; step; step = step->parent) {
        steps.push_back(step);
    }
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        const FieldPath& current = **step;
        switch (current.kind) {
        case Kind::text:
            text += current.prefix;
            break;
        case Kind::field:
            // The file's own step adds an empty prefix, so a first field gets no leading dot.
            if (!text.empty()) {
                text += '.';
            }
            text += current.name;
            break;
        case Kind::item:
            text += '[';
            text += std::to_string(current.index);
            text += ']';
            break;
        case Kind::typed:
            text += '(';
            text += current.name;
            text += ')';
            break;
        }
    }
}

std::string FieldPath::Text() const {
    std::string text;
    AppendTo(text);
    return text;
}

std::string FieldPath::TextOrRoot() const {
    std::string text = Text();
    return text.empty() ? "(root)" : text;
}

} // namespace floorbound
