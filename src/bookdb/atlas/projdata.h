#pragma once

#include <span>
#include <string>
#include <vector>

/// How one sheet of an atlas shows the earth. Angles are degrees, except `rotation`.
struct proj_data {
    /// A pixel of the sheet's picture; rows count downwards.
    struct Point {
        int x = 0;
        int y = 0;

        bool operator==(const Point&) const = default;
    };

    /// A secondary sheet is bound to a geographic one, whose slot is the complement of `level`.
    bool isSecondary() const { return level < 0; }

    std::string name;
    std::string code;
    char mark = 0;
    char kind = 0;
    double lon0 = 0;
    double lat1 = 0;
    double lat2 = 0;
    int originX = 0;
    /// Counted upwards from the bottom edge.
    int originY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    /// Higher is finer.
    int level = -1;
    double lonMin = 0;
    double lonMax = 0;
    double latMin = 0;
    double latMax = 0;
    int width = 0;
    int height = 0;
    int extra = 0;
    /// The corners of the drawn area; without any it is the whole picture.
    int pointCount = 0;
    /// The corners, and the first one again.
    std::vector<Point> points;
};

/// Whether the point lies in the polygon. Its right and lower edges belong to it, the others not.
bool Inside(proj_data::Point point, std::span<const proj_data::Point> corners);
