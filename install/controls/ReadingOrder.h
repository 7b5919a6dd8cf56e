// The order in which the keyboard visits a screen's controls: as they stand on the picture, line by
// line from the top, each line from the left, whatever order the template lists them in.
#pragma once

#include <cstddef>
#include <vector>

struct ControlPlace {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int kind = 0; // controls of different kinds never share an arrow-key group
};

// Indexes of places in reading order. A place whose top lies above the middle of a line's first
// place stands on that line.
std::vector<size_t> ReadingOrder(const std::vector<ControlPlace>& places);

// For each position of `order`, the number of its arrow-key group: neighbours in reading order of
// one kind share a group when they stand on one line or one above the other in a column.
std::vector<int> ArrowGroups(const std::vector<ControlPlace>& places, const std::vector<size_t>& order);

// The position that `steps` (+1 next, -1 previous) from position `at` reaches, wrapping around
// within the positions of at's group, or within all positions when wholeOrder.
size_t StepInOrder(const std::vector<int>& groups, size_t at, int step, bool wholeOrder);
