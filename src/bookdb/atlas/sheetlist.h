#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "bookdb/atlas/projections.h"

/// The level of detail that is wanted. Any higher value asks for level 0.
enum ZoomType : int {
    kZoomIn = 0,
    kZoomOut = 1,
    kZoomFinest = 2,
    kZoomSame = 3,
    kZoomFinestAgain = 4,
    kZoomFromLevel5 = 5,
};

/// The sheets of an atlas. A sheet's number is its slot; -1 stands for none.
struct CUMapObList {
    static constexpr int kSlots = 60;

    /// The geographic sheet, or the secondary one, that belongs to a sheet.
    int GetGeoMapID(int slot) const;
    int GetWXYZMapID(int slot) const;

    /// For each slot in use: how many of the places its sheet shows. Only the secondary sheets take
    /// part, or only the geographic ones; then sheet 0 counts as showing everything.
    std::vector<std::uint8_t> GetAllHits(double longitude, double latitude, bool secondary) const;
    std::vector<std::uint8_t> GetAllHits(std::span<const double> longitudes,
                                         std::span<const double> latitudes, bool secondary) const;

    /// The last of the sheets that show most of the places.
    int GetBestHit(std::span<const double> longitudes, std::span<const double> latitudes,
                   bool secondary) const;

    /// The sheet nearest to the wanted level on which the place lies farthest from the edges.
    int GetBestFit(ZoomType zoom, double longitude, double latitude) const;

    /// Null for an empty slot and for one that is not in use.
    const CUMapObj* sheet(int slot) const;

    /// The sheet on display, from whose level zooming starts.
    int current = 0;
    int count = 0;
    std::array<std::unique_ptr<CUMapObj>, kSlots> maps;
};
