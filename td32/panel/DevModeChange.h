// The one byte of a printer's stored settings record that the first run changes.
#pragma once

#include <cstddef>
#include <cstdint>

// Where the byte lies in the printer's stored settings record, and what it becomes: the media
// type's low byte in the NT form of the record, another byte in the older form.
struct DevModeChange {
    size_t offset;
    uint8_t value;
};
DevModeChange DevModeChangeFor(bool ntPlatform);

// Sets the byte when the data reach past it; false (nothing changed) when they do not.
bool ApplyDevModeChange(uint8_t* data, size_t size, const DevModeChange& change);
