#pragma once

#include <cstdint>

/// The marks that a piece of text or a picture carries on top of its style; a set of these bits.
using OverlayAttributes = std::uint8_t;

constexpr OverlayAttributes NO_OVERLAYBIT = 0x00;
constexpr OverlayAttributes FOUND_OVERLAYBIT = 0x01;
constexpr OverlayAttributes SELECTED_OVERLAYATTRS = 0x02;
constexpr OverlayAttributes UNDEFINED_OVERLAYATTRS = 0x80;
