/*
 * Projects degrees onto the pixels of a sheet's picture and back, with one pair of formulas for
 * each family of projections. The way out computes an offset on a globe of radius 1, scales it,
 * turns it where the kind needs that and adds the origin; the way back undoes these steps in
 * reverse order. All of this happens with rows counted upwards, and toPixel and fromPixel do the
 * flipping. The sheet's data is constant, so no call affects the next.
 */
#include "bookdb/atlas/projections.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Point = proj_data::Point;
using std::numbers::pi;

constexpr double kDegree = pi / 180;

/// A place on the sheet, with rows counted upwards.
struct Vector {
    double x;
    double y;

    Vector operator+(Vector other) const { return {x + other.x, y + other.y}; }
    Vector operator-(Vector other) const { return {x - other.x, y - other.y}; }
    double length() const { return std::hypot(x, y); }

    Vector turned(double angle) const {
        return {x * std::cos(angle) - y * std::sin(angle),
                x * std::sin(angle) + y * std::cos(angle)};
    }
};

Vector origin(const proj_data& sheet) {
    return {static_cast<double>(sheet.originX), static_cast<double>(sheet.originY)};
}

Vector centre(const proj_data& sheet) {
    return {std::trunc(sheet.width / 2.0), std::trunc(sheet.height / 2.0)};
}

Vector scaled(const proj_data& sheet, Vector v) {
    return {v.x * sheet.scaleX, v.y * sheet.scaleY};
}

Vector unscaled(const proj_data& sheet, Vector v) {
    return {v.x / sheet.scaleX, v.y / sheet.scaleY};
}

/// What a damaged sheet makes of a place lies far outside every picture.
int toInt(double value) {
    // NaN fails the comparison and becomes kFar as well, so the cast to int has a defined result
    // for every input.
    constexpr double kFar = 1e9;
    return static_cast<int>(std::abs(value) < kFar ? value : kFar);
}

double rounded(double value) {
    // 2.7 becomes 3, but a negative value moves towards zero: -2.7 becomes -2.
    return std::trunc(value + 0.5);
}

Point toPixel(const proj_data& sheet, Vector v) {
    return {toInt(v.x), toInt(sheet.height - v.y)};
}

Point toNearestPixel(const proj_data& sheet, Vector v) {
    return toPixel(sheet, {rounded(v.x), rounded(v.y)});
}

Vector fromPixel(const proj_data& sheet, Point pixel) {
    return {static_cast<double>(pixel.x), static_cast<double>(sheet.height) - pixel.y};
}

/// Between a pixel and its offset from the picture's centre before the picture was turned.
Point turnedAboutCentre(const proj_data& sheet, Vector offset) {
    return toNearestPixel(sheet, offset.turned(sheet.rotation) + centre(sheet));
}

Vector offsetFromCentre(const proj_data& sheet, Point pixel) {
    return (fromPixel(sheet, pixel) - centre(sheet)).turned(-sheet.rotation);
}

// Corrects by one turn at most, so the input must lie within 540 degrees of 0. Both -180 and 180
// stay as they are.
double withinHalfTurn(double degrees) {
    if (degrees < -180) return degrees + 360;
    return degrees > 180 ? degrees - 360 : degrees;
}

/// What the two cones have in common, for the pole at the latitude `pole`.
struct ConeShape {
    ConeShape(const proj_data& sheet, double pole)
        : colatitude(pole - (sheet.lat1 + sheet.lat2) * kDegree / 2) {
        // For parallels at 40 and 60 and the north pole, the colatitude is 40 degrees and half is
        // 10. The spread is then about 0.762, so 90 degrees of longitude fill about 68.6 on the
        // sheet.
        const double half = (sheet.lat2 - sheet.lat1) * kDegree / 2;
        // Equal parallels give the cone that touches the earth there.
        spread = std::cos(colatitude) * (half == 0 ? 1 : std::sin(half) / half);
        middleRadius = std::tan(colatitude) * (half == 0 ? 1 : half / std::tan(half));
    }

    double colatitude;
    double spread;
    // The radius of the middle parallel on a globe of radius 1. It is negative when the colatitude
    // lies between -90 degrees and 0, as on a sheet about the south pole.
    double middleRadius;
};

// Turned here and once more with the picture: the sheets were fitted that way.
Vector lambertOrigin(const proj_data& sheet) {
    return (origin(sheet) - centre(sheet)).turned(sheet.rotation);
}

}  // namespace

std::unique_ptr<CUMapObj> CUMapObj::make(proj_data data) {
    switch (data.kind) {
        case 'D': return std::make_unique<CUMapDelille>(std::move(data));
        case 'H': return std::make_unique<CUMapPlanisph>(std::move(data));
        case 'K': return std::make_unique<CUMapAzimuth>(std::move(data));
        case 'L': return std::make_unique<CUMapLambert>(std::move(data));
        case 'P': return std::make_unique<CUMapPolare>(std::move(data));
        default: return nullptr;
    }
}

bool CUMapObj::covers(double longitude, double latitude) const {
    const auto inRange = [this](double value) {
        return value >= data_.lonMin && value <= data_.lonMax;
    };
    // The second try serves ranges that run past 180: with 170 to 190, a longitude of -175 is
    // found as 185. The limits belong to the range.
    return latitude >= data_.latMin && latitude <= data_.latMax &&
           (inRange(longitude) || inRange(longitude + 360));
}

std::optional<Point> CUMapObj::drawnPixel(double longitude, double latitude) const {
    const Point pixel = Geo2Pix(longitude, latitude);
    if (pixel.x < 0 || pixel.x >= data_.width || pixel.y < 0 || pixel.y >= data_.height)
        return std::nullopt;
    if (!data_.points.empty() && !Inside(pixel, data_.points)) return std::nullopt;
    return pixel;
}

// In Eckert V the width of a row goes with 1 + cos(phi), from 2 at the equator to 1 at a pole, so
// a pole is a line half as long as the equator. The projection's constant factors are left to
// scaleX and scaleY.
Point CUMapPlanisph::Geo2Pix(double longitude, double latitude) const {
    const double phi = latitude * kDegree;
    // Takes the shorter way round from the middle meridian: longitude -170 with lon0 30 gives 160,
    // not -200.
    const double east = withinHalfTurn(longitude - data_.lon0) * kDegree;
    const Vector offset = scaled(data_, {(1 + std::cos(phi)) * east, phi});
    // The offset is rounded before the origin is added, unlike in toNearestPixel: -2.7 from an
    // origin at 100 gives 98, not 97.
    return toPixel(data_, Vector{rounded(offset.x), rounded(offset.y)} + origin(data_));
}

void CUMapPlanisph::Pix2Geo(double& longitude, double& latitude, Point pixel) const {
    const Vector offset = unscaled(data_, fromPixel(data_, pixel) - origin(data_));
    // offset.y is the latitude in radians, which the next line needs to undo the stretch of that
    // row.
    latitude = offset.y / kDegree;
    longitude = withinHalfTurn(data_.lon0 + offset.x / (1 + std::cos(offset.y)) / kDegree);
}

// lat1 holds the pole. About the south pole the radius is 0 or negative, which puts a place on the
// opposite side: with positive scales and before the turn, longitude 0 points down there, but up
// about the north pole.
Point CUMapPolare::Geo2Pix(double longitude, double latitude) const {
    const double radius = (data_.lat1 - latitude) * kDegree;
    const double angle = longitude * kDegree;
    const Vector offset = scaled(data_, {radius * std::sin(angle), radius * std::cos(angle)});
    return toNearestPixel(data_, offset.turned(data_.rotation) + origin(data_));
}

void CUMapPolare::Pix2Geo(double& longitude, double& latitude, Point pixel) const {
    const Vector offset =
        unscaled(data_, (fromPixel(data_, pixel) - origin(data_)).turned(-data_.rotation));
    const double distance = offset.length() / kDegree;
    const double angle = std::atan2(offset.x, offset.y) / kDegree;
    // Any value but exactly 90 is handled as the south pole. There the measured angle is half a
    // turn off, because the length has lost the radius's sign: a place at longitude 0 is measured
    // as 180 and corrected to 0.
    const bool north = data_.lat1 == 90;
    latitude = north ? data_.lat1 - distance : data_.lat1 + distance;
    longitude = north ? angle : withinHalfTurn(angle - 180);
}

// The origin is the tip of the cone, where the radius is 0. The turn is about the picture's
// centre, not about the origin as on a polar sheet, so it moves the origin too.
Point CUMapConic::Geo2Pix(double longitude, double latitude) const {
    const auto [spread, apex] = cone();
    const double angle = spread * (longitude - data_.lon0) * kDegree;
    const double radius = apex - latitude * kDegree;
    const Vector offset = scaled(data_, {radius * std::sin(angle), radius * std::cos(angle)});
    return turnedAboutCentre(data_, offset + origin(data_) - centre(data_));
}

void CUMapConic::Pix2Geo(double& longitude, double& latitude, Point pixel) const {
    const auto [spread, apex] = cone();
    const Vector offset =
        unscaled(data_, offsetFromCentre(data_, pixel) + centre(data_) - origin(data_));
    // The radii of a southern sheet are negative.
    const double sign = apex < (data_.lat1 + data_.lat2) * kDegree / 2 ? -1 : 1;
    // Flipping both coordinates of a southern sheet brings the angle back to around 0, away from
    // the jump of atan2 at half a turn.
    longitude = data_.lon0 + std::atan2(sign * offset.x, sign * offset.y) / spread / kDegree;
    latitude = (apex - sign * offset.length()) / kDegree;
}

CUMapConic::Cone CUMapAzimuth::cone() const {
    const ConeShape shape(data_, pi / 2);
    return {shape.spread, shape.middleRadius + shape.colatitude};
}

// The pole less the colatitude is the mean of the parallels, and the tip lies middleRadius beyond
// it. Parallels 40 and 60 put the apex at about 97.6 degrees, so the north pole becomes an arc,
// not a point. Parallels in falling order select the south pole.
CUMapConic::Cone CUMapDelille::cone() const {
    const double pole = data_.lat2 < data_.lat1 ? -pi / 2 : pi / 2;
    const ConeShape shape(data_, pole);
    return {shape.spread, shape.middleRadius + pole - shape.colatitude};
}

Point CUMapLambert::Geo2Pix(double longitude, double latitude) const {
    constexpr double kAntipode = 0.000001;
    const double middle = data_.lat1 * kDegree;
    const double phi = latitude * kDegree;
    const double east = (longitude - data_.lon0) * kDegree;
    // This is 1 plus the cosine of the arc from the sheet's middle: 2 at the middle, 1 at 90
    // degrees, 0 at the antipode.
    const double nearness =
        1 + std::sin(middle) * std::sin(phi) + std::cos(middle) * std::cos(phi) * std::cos(east);
    // The antipode has no single point in this projection; a stretch of 0 puts it on the origin
    // and avoids dividing by 0. The abs also catches a tiny negative sum from rounding, whose root
    // would be NaN.
    const double stretch = std::abs(nearness) <= kAntipode ? 0 : std::sqrt(2 / nearness);

    const Vector offset = {stretch * std::cos(phi) * std::sin(east),
                           stretch * (std::cos(middle) * std::sin(phi) -
                                      std::sin(middle) * std::cos(phi) * std::cos(east))};
    return turnedAboutCentre(data_, lambertOrigin(data_) + scaled(data_, offset));
}

void CUMapLambert::Pix2Geo(double& longitude, double& latitude, Point pixel) const {
    constexpr double kPixelsAtOrigin = 3;
    const Vector pixels = offsetFromCentre(data_, pixel) - lambertOrigin(data_);
    longitude = data_.lon0;
    latitude = data_.lat1;
    // The formulas below divide by the radius, which is 0 at the origin, so pixels this close get
    // the middle itself, as set above.
    if (std::abs(pixels.x) < kPixelsAtOrigin && std::abs(pixels.y) < kPixelsAtOrigin) return;

    const Vector offset = unscaled(data_, pixels);
    const double radius = offset.length();
    // An offset has the length 2 sin(arc / 2), so 1.414 means 90 degrees. Beyond a length of 2
    // there is no place, and the arc stays at 180.
    const double arc = 2 * std::asin(std::min(radius / 2, 1.0));
    const double middle = data_.lat1 * kDegree;
    const double height =
        std::cos(arc) * std::sin(middle) + offset.y * std::sin(arc) * std::cos(middle) / radius;
    latitude = std::asin(std::clamp(height, -1.0, 1.0)) / kDegree;
    // The sum is not wrapped: 30 degrees east of a lon0 of 170 gives 200.
    longitude +=
        std::atan2(offset.x * std::sin(arc), radius * std::cos(middle) * std::cos(arc) -
                                                 offset.y * std::sin(middle) * std::sin(arc)) /
        kDegree;
}
