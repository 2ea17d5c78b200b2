#pragma once
// A location's chapter border: a chain of segments with the chapter above it and the chapter on
// or under it. Set by the designer on the scene's meta links.

#include <span>
#include <string>
#include <vector>

#include "core/helpers/Line.h"
#include "platform/scene/Component.h"

namespace game {

class LocationChapterBorder : public platform::Behaviour {
public:
    LocationChapterBorder() = default;
    LocationChapterBorder(const LocationChapterBorder& o) = default;

    std::vector<Line> borderLines;
    std::string chapterAboveLine;
    std::string chapterUnderLine;

    const std::string& ChapterAboveLine() const noexcept { return chapterAboveLine; }
    const std::string& ChapterUnderLine() const noexcept { return chapterUnderLine; }
    // The lines in order; a view over the current array, taken afresh at each call.
    std::span<const Line> GetLines() const noexcept { return borderLines; }
};

}  // namespace game
