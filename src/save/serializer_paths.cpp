// Route nodes as record text, so a character saved mid-walk walks the same route after a load.

#include "save/serializer.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace Tovel {

std::string Serializer::CreatePathData(const std::vector<Platform::Vector3>& nodes) {
    std::string text;
    for (size_t i = 0; i < nodes.size(); i++) {
        if (i > 0) {
            text += '|';
        }
        // The shortest text that reads back to the same float, whatever the locale.
        text += fmt::format("{}:{}:{}", nodes[i].x, nodes[i].y, nodes[i].z);
    }
    return text;
}

std::vector<Platform::Vector3> Serializer::RestorePathData(std::string_view text) {
    std::vector<Platform::Vector3> nodes;
    while (!text.empty()) {
        size_t end = text.find('|');
        std::string_view node = text.substr(0, end);
        Platform::Vector3 point{0.0f};
        for (int axis = 0; axis < 3; axis++) {
            size_t colon = node.find(':');
            if ((axis < 2) != (colon != std::string_view::npos)) {
                return {};
            }
            std::string_view number = node.substr(0, colon);
            float value = 0.0f;
            auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
            if (error != std::errc() || rest != number.data() + number.size() || !std::isfinite(value)) {
                return {};
            }
            point[axis] = value;
            node = colon == std::string_view::npos ? std::string_view() : node.substr(colon + 1);
        }
        nodes.push_back(point);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return nodes;
}

} // namespace Tovel
