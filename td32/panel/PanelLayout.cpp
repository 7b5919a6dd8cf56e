#include "td32/panel/PanelLayout.h"

#include "td32/registry/CommaList.h"

#include <cstdlib>

PanelMetrics ComputePanelMetrics(size_t buttonCount, int baseUnitX, int baseUnitY) {
    PanelMetrics metrics = {};
    metrics.hx = (baseUnitX + 1) / 2;
    metrics.hy = (baseUnitY + 1) / 2;
    int count = static_cast<int>(buttonCount);
    metrics.clientWidth = PanelButtonSize * count + (count + 7) * metrics.hx;
    metrics.clientHeight = 4 * metrics.hy + PanelButtonSize;
    return metrics;
}

DefinitionRect PanelButtonRect(const PanelMetrics& metrics, size_t index) {
    int left = 4 * metrics.hx + static_cast<int>(index) * (metrics.hx + PanelButtonSize);
    int top = 2 * metrics.hy;
    return {left, top, left + PanelButtonSize, top + PanelButtonSize};
}

DefinitionRect PanelFrameBounds(const PanelMetrics& metrics) {
    return {2 * metrics.hx, metrics.hy, metrics.clientWidth - 4 * metrics.hx,
            metrics.clientHeight - 2 * metrics.hy};
}

int ClampPanelCoordinate(int position, int outerSize, int screenSize) {
    if (position < 0) {
        position = 0;
    }
    if (position + outerSize > screenSize) {
        position = screenSize - outerSize;
    }
    return position;
}

int DefaultPanelX(int fullScreenClientWidth, int iconWidth) {
    return (fullScreenClientWidth - 4 * iconWidth) / 2;
}

void ParseWindowPosition(char* text, int& x, int& y) {
    int tokens = SplitCommaList(text);
    x = std::atoi(text);
    y = tokens > 1 ? std::atoi(NextCommaToken(text)) : 0;
}

size_t WrapFocusIndex(long requested, size_t count) {
    if (requested < 0) {
        return count > 0 ? count - 1 : 0;
    }
    if (static_cast<size_t>(requested) >= count) {
        return 0;
    }
    return static_cast<size_t>(requested);
}
