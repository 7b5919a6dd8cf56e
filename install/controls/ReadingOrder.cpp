#include "install/controls/ReadingOrder.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Column members may lean by a few pixels: templates are laid out in dialog units.
constexpr int kColumnSlack = 4;

int Middle(const ControlPlace& place) {
    return (place.top + place.bottom) / 2;
}

bool OneLine(const ControlPlace& first, const ControlPlace& other) {
    return other.top < Middle(first) && first.top < Middle(other);
}

bool OneColumn(const ControlPlace& upper, const ControlPlace& lower) {
    return std::abs(upper.left - lower.left) <= kColumnSlack && lower.top >= Middle(upper);
}

} // namespace

std::vector<size_t> ReadingOrder(const std::vector<ControlPlace>& places) {
    std::vector<size_t> byTop(places.size());
    for (size_t i = 0; i < byTop.size(); ++i)
        byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](size_t a, size_t b) { return places[a].top < places[b].top; });
    std::vector<size_t> order;
    for (size_t start = 0; start < byTop.size();) {
        const ControlPlace& first = places[byTop[start]];
        size_t end = start + 1;
        while (end < byTop.size() && places[byTop[end]].top < Middle(first))
            ++end;
        std::stable_sort(byTop.begin() + static_cast<long>(start), byTop.begin() + static_cast<long>(end),
                         [&](size_t a, size_t b) { return places[a].left < places[b].left; });
        order.insert(order.end(), byTop.begin() + static_cast<long>(start),
                     byTop.begin() + static_cast<long>(end));
        start = end;
    }
    return order;
}

std::vector<int> ArrowGroups(const std::vector<ControlPlace>& places, const std::vector<size_t>& order) {
    std::vector<int> groups(order.size());
    int group = 0;
    for (size_t i = 1; i < order.size(); ++i) {
        const ControlPlace& previous = places[order[i - 1]];
        const ControlPlace& current = places[order[i]];
        const bool together =
            previous.kind == current.kind && (OneLine(previous, current) || OneColumn(previous, current));
        groups[i] = together ? group : ++group;
    }
    return groups;
}

size_t StepInOrder(const std::vector<int>& groups, size_t at, int step, bool wholeOrder) {
    const size_t count = groups.size();
    if (at >= count)
        return step < 0 && count ? count - 1 : 0;
    size_t first = 0, last = count - 1;
    if (!wholeOrder) {
        first = at;
        while (first > 0 && groups[first - 1] == groups[at])
            --first;
        last = at;
        while (last + 1 < count && groups[last + 1] == groups[at])
            ++last;
    }
    if (step > 0)
        return at == last ? first : at + 1;
    return at == first ? last : at - 1;
}
