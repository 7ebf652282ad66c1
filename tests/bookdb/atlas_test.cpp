/*
 * Checks the map part of the program: projecting places onto sheet pixels and back, choosing a
 * sheet for a place, and reading the files behind both. A small atlas is written to disk before
 * each test that uses the fixture and loaded into a list. Sheets are then addressed by their line
 * number in that file, counted from 0. The projection tests need no list and build one sheet from
 * a single line.
 */
#include <gmock/gmock.h>

#include "base/util/byteorder.h"
#include "bookdb/atlas/maplist.h"
#include "bookdb/atlas/sheetline.h"
#include "support/configuration.h"

namespace {

using Point = proj_data::Point;

// The world; Europe; a comment; a triangle of central Europe; a secondary sheet of Europe; a sheet
// across the date line.
constexpr std::string_view kAtlas =
    "world   0000-H 0 0 0 500 250 75 150 0 0 -180 180 -90 90 1000 500 0\n"
    "europe  0001-L 10 50 0 400 400 1000 1000 0 1 -20 40 30 70 800 800 0\n"
    "# no sheet\n"
    "middle  0003-L 10 50 0 400 400 4000 4000 0 2 0 20 45 55 800 800 0 3 100 300 700 300 400 790\n"
    "climate 0004-L 10 50 0 400 400 1000 1000 0 -2 -20 40 30 70 800 800 0\n"
    "pacific 0005-L 185 0 0 400 400 1000 1000 0 1 170 200 -15 15 800 800 0\n";

class Atlas : public testing::Test {
protected:
    void SetUp() override {
        support::useDataDirectory();
        support::writeFile(path_, kAtlas);
        // The comment line makes load answer false, but the other sheets are usable. The line also
        // keeps its number, so "middle" is sheet 3 and number 2 has no sheet.
        ASSERT_FALSE(list_.load(path_)) << "one line is no sheet";
    }

    const std::string path_ = support::homePath(".tolvane/data/karten.dat");
    MapList list_;
};

}  // namespace

TEST(Projection, PutsAPlaceOnItsPixelAndFindsItThereAgain) {
    const struct {
        std::string line;
        double longitude;
        double latitude;
        Point pixel;
    } cases[] = {
        {"H 150 0 0 1000 800 500 600 0", -170, 30, {1651, 487}},
        {"P 0 90 0 1000 800 900 950 0.3", 40, 60, {1177, 347}},
        {"P 0 -90 0 1000 800 900 950 0.3", -120, -70, {1211, 562}},
        {"K 10 40 60 900 2000 2000 -2100 0.1", 20, 48, {1107, 1030}},
        {"D 10 40 60 900 2000 2000 -2100 0.1", 2, 55, {779, 1177}},
        {"D 135 -20 -35 900 -2500 1800 -1700 -0.1", 145, -30, {618, 901}},
        {"L 10 50 0 900 700 2000 2100 0.2", 25, 41, {1390, 1137}},
    };
    for (const auto& [line, longitude, latitude, pixel] : cases) {
        SCOPED_TRACE(line);
        // The dereference requires that the line can be parsed.
        const auto sheet =
            CUMapObj::make(*parseSheetLine("sheet   0000-" + line + " 0 0 0 0 0 2001 1601"));
        EXPECT_EQ(sheet->Geo2Pix(longitude, latitude), pixel);

        double foundLongitude = 0, foundLatitude = 0;
        sheet->Pix2Geo(foundLongitude, foundLatitude, pixel);
        // A pixel is a rounded place, so the way back cannot be exact.
        EXPECT_NEAR(foundLongitude, longitude, 0.2);
        EXPECT_NEAR(foundLatitude, latitude, 0.2);
    }
}

TEST(Projection, APolygonOwnsItsRightAndLowerEdges) {
    // With y growing downwards, points on the right and lower edges are inside and those on the
    // left and upper ones are not. Two polygons that share such an edge do not both claim a point
    // on it.
    const Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const Point point : {Point{10, 5}, {5, 10}, {5, 5}})
        EXPECT_TRUE(Inside(point, square));
    for (const Point point : {Point{0, 5}, {5, 0}, {11, 5}})
        EXPECT_FALSE(Inside(point, square));
}

TEST_F(Atlas, APlaceFindsItsSheetAtTheWantedLevel) {
    const struct {
        int current;
        ZoomType zoom;
        double longitude;
        double latitude;
        int sheet;
    } cases[] = {
        {0, kZoomFinest, 10, 50, 3},  {0, kZoomFinest, 10, 46, 1}, {0, kZoomFinest, -70, 0, 0},
        {0, kZoomFinest, -170, 5, 5}, {0, kZoomFinest, 190, 5, 5}, {0, kZoomIn, 10, 50, 1},
        {1, kZoomIn, 10, 50, 3},      {3, kZoomIn, 10, 50, -1},    {3, kZoomOut, 10, 50, 1},
        {3, kZoomOut, -70, 0, 0},     {1, kZoomSame, 10, 50, 1},   {4, kZoomSame, 10, 50, 4},
        {1, kZoomSame, 180, 0, 5},    {1, kZoomSame, -70, 0, -1},  {3, ZoomType(6), 10, 50, 0},
        {2, kZoomFinest, 10, 50, -1},
    };
    for (const auto& [current, zoom, longitude, latitude, sheet] : cases) {
        list_.current = current;
        EXPECT_EQ(list_.GetBestFit(zoom, longitude, latitude), sheet)
            << current << ' ' << zoom << ' ' << longitude << ' ' << latitude;
    }
}

TEST_F(Atlas, CountsThePlacesThatEachSheetShows) {
    const double longitudes[] = {10, 10}, latitudes[] = {50, 46};
    // World and Europe show both places, the triangle only the first. The secondary sheet counts 0
    // because the last argument is false.
    EXPECT_THAT(list_.GetAllHits(longitudes, latitudes, false),
                testing::ElementsAre(2, 2, 0, 1, 0, 0));
    // World and Europe tie with two hits each, and Europe is chosen.
    EXPECT_EQ(list_.GetBestHit(longitudes, latitudes, false), 1);
    EXPECT_EQ(list_.GetBestHit(longitudes, latitudes, true), 4);
    EXPECT_EQ(list_.GetGeoMapID(4), 1);
    EXPECT_EQ(list_.GetWXYZMapID(1), 4);
}

TEST_F(Atlas, ACoordinateNamesTheEntryOfItsSheet) {
    std::string rest;
    EXPECT_EQ(MapList::entryPointForMap("10.5 50.25 Gotha am Wald", &rest), 690000093u);
    // Only the first word behind the coordinates is handed back.
    EXPECT_EQ(rest, "Gotha");
}

TEST_F(Atlas, TrustsNeitherCornerCountsNorIconOffsets) {
    // The line announces two billion corners and gives two numbers, so the count must be checked
    // against the line before memory is reserved or values are read.
    EXPECT_FALSE(parseSheetLine("middle  0003-L 0 0 0 0 0 1 1 0 2 0 0 0 0 9 9 0 2000000000 1 2"));

    std::string index;
    // Each group runs from its own offset to the next. Group 0 covers bytes 0 to 16; group 1 would
    // run backwards from 16 to 8, and group 2 would end far beyond the 24 bytes of the file.
    for (const int offset : {0, 16, 8, 1 << 30})
        appendLittle32(index, offset);
    support::writeFile(support::sandboxPath("icons.idx"), index);
    support::writeFile(support::sandboxPath("icons.bof"), "first...second..third...");
    ASSERT_TRUE(list_.loadIcons(support::sandboxPath("icons.idx")));
    EXPECT_EQ(list_.getIcons(0), "first...second..");
    EXPECT_EQ(list_.iconCount(), 2);
    // 3 is the last offset and has no end, so it names no group either.
    for (const int group : {-1, 1, 2, 3})
        EXPECT_EQ(list_.getIcons(group), "") << group;
}
