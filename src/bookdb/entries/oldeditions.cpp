/*
 * Translates entry points of two books between the current numbering and that of their old files,
 * by adding or subtracting the shift of the block they fall in. Numbers outside the blocks are the
 * same in both.
 */
#include "bookdb/entries/oldeditions.h"

#include <span>

namespace {

/// A closed range of current entry points, and how far from there the old file has it.
struct MovedBlock {
    int first;
    int last;
    int shift;
};

// The first two blocks change places: 134702 becomes 178924, and 189244 becomes 134702.
constexpr MovedBlock kTesmar10Blocks[] = {
    {134702, 189243, 44222},      {189244, 233465, -54542},   {1013049, 1175497, 255014},
    {1175498, 1290993, 441074},   {1290994, 1477053, 139518}, {1477054, 2546924, 255014},
    {2546925, 2801938, -1533876}, {2986250, 2986862, 213},    {2986863, 2987075, -613},
    {3041970, 3042332, 46},       {3042333, 3042378, -363},
};

constexpr MovedBlock kTesmar8Blocks[] = {{498602, 548380, 101379}, {548381, 649759, -49779}};

int toOld(std::span<const MovedBlock> blocks, int entryPoint) {
    for (const auto [first, last, shift] : blocks) {
        if (first <= entryPoint && entryPoint <= last) return entryPoint + shift;
    }
    return entryPoint;
}

int toCurrent(std::span<const MovedBlock> blocks, int entryPoint) {
    for (const auto [first, last, shift] : blocks) {
        // The shifted ranges do not overlap either, so an old number fits one block at most:
        // 178924 lies in 178924 to 233465 and goes back to 134702.
        if (first + shift <= entryPoint && entryPoint <= last + shift) return entryPoint - shift;
    }
    return entryPoint;
}

}  // namespace

int correct2OldTesmar10Entrpts(int entryPoint) {
    return toOld(kTesmar10Blocks, entryPoint);
}

int old2CorrectTesmar10Entrpts(int entryPoint) {
    return toCurrent(kTesmar10Blocks, entryPoint);
}

int correct2OldTesmar8Entrpts(int entryPoint) {
    return toOld(kTesmar8Blocks, entryPoint);
}

int old2CorrectTesmar8Entrpts(int entryPoint) {
    return toCurrent(kTesmar8Blocks, entryPoint);
}
