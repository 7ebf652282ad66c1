/*
 * Runs an `ImageServer` on top of a `LateObjectServer`, which holds back its answers until a test
 * delivers them, or answers at once while `instantHeight` is set. Delivered pictures are as high
 * as their data is long, so a height tells which data a picture came from. The listeners write
 * their callbacks into a shared log, and the count of requests at the object server shows what was
 * fetched and what was kept.
 */
#include "view/images/imageserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "latepictures.h"
#include "objects/core/objectfactory.h"
#include "support/sandbox.h"
#include "view/images/imgloadercallbacks.h"
#include "view/services/applicationglobals.h"

namespace {

// Listeners that share a log also show the order of callbacks between them.
struct Listener : ImgLoaderCallbacks {
    Listener(std::string name, std::string& log) : name(std::move(name)), log(log) {}

    bool imageRead(GUIImage*, ImageServer*) override {
        log += name + ":read ";
        // Returning true withdraws the requests that are still open.
        return givesUp;
    }
    void brokenImage(GUIImage*, ImageServer*) override { log += name + ":broken "; }
    bool imagesAvailable(ImageServer*) override {
        log += name + ":done ";
        return false;
    }

    std::string name;
    std::string& log;
    bool givesUp = false;
};

/// A picture that takes a quarter of what all pictures may take for each byte of its data.
struct LargeImage : FixedImage {
    static constexpr int kWidth = 1 << 14;
    // A sixteenth of the byte limit in pixels is a quarter of it in bytes, at four bytes a pixel.
    static constexpr int kRowsPerByte = RasterCache::kByteLimit / 16 / kWidth;

    LargeImage() : FixedImage(0, 0, false) {}
    GUISize sizeOf(std::string_view data) const override {
        return {kWidth, static_cast<int>(data.size()) * kRowsPerByte};
    }
    bool reload(std::string_view data, std::string_view) override {
        size = sizeOf(data);
        return true;
    }
};

class Images : public testing::Test {
protected:
    RefPtr<GUIImage> request(std::string_view id, ImgLoaderCallbacks* callbacks, int key = 2) {
        return server.requestImage(id, "", ObjectDocumentInfo(), callbacks, key);
    }

    // Declared first, so that the picture factory is in place before the server exists and is put
    // back after the server is gone.
    MeasuredPictures pictures;
    std::string log;
    Listener a{"a", log}, b{"b", log};
    // The server keeps a reference to this one, so it has to be declared earlier and destroyed
    // later.
    LateObjectServer objects;
    // No more than two requests are under way at a time, and the others queue.
    ImageServer server{objects, 2};
};

TEST_F(Images, AreFetchedOnceAndReportedToAllWhoWait) {
    const RefPtr<GUIImage> image = request("p", &a);
    EXPECT_EQ(request("p", &b), image);
    // `a` asks twice for the same picture, yet it is told once.
    request("p", &a);
    EXPECT_FALSE(image->isLoaded());

    objects.deliver(0, 5);
    EXPECT_EQ(log, "b:read b:done a:read a:done ");
    EXPECT_TRUE(image->isLoaded());
    EXPECT_EQ(request("p", &a), image);
    // An empty name gives an unloaded picture and no request, so the count stays at 1.
    EXPECT_FALSE(request("", &a)->isLoaded());
    EXPECT_EQ(objects.requests, 1);
    EXPECT_NE(request("P", &a), image);
}

TEST_F(Images, OfTheSameNameStayWithTheirBooks) {
    const auto heightIn = [&](std::string id, int height) {
        objects.instantHeight = height;
        const HGObjectDocumentInfo entry(
            MakeObject(Object("ObjectID=" + id + "\nType=Document\nDocumentType=text\n"))
                .release());
        return server.requestImage("map.bmp", "", entry, &a, 2)->getSize().height;
    };
    EXPECT_EQ(heightIn("0x00000001@ONE", 5), 5);
    EXPECT_EQ(heightIn("0x00000001@TWO", 7), 7);
    // The third entry has another number but the same book, ONE, so it gets the picture kept from
    // the first call, and the new height of 9 is not fetched.
    EXPECT_EQ(heightIn("0x00000002@ONE", 9), 5);
}

TEST_F(Images, ThatFailOrThatNobodyWantsAreNotKept) {
    const RefPtr<GUIImage> broken = request("p", &a);
    objects.deliver(0, 0);
    EXPECT_EQ(log, "a:broken a:done ");

    const RefPtr<GUIImage> unwanted = request("p", nullptr);
    objects.deliver(0, 5);
    // The last request has to be made for the count to reach 3. It runs only if the two pictures
    // before it are not loaded, because || stops at the first true value.
    EXPECT_FALSE(broken->isLoaded() || unwanted->isLoaded() || request("p", &a)->isLoaded());
    EXPECT_EQ(objects.requests, 3);
}

TEST_F(Images, WaitTheirTurn) {
    for (const char* id : {"1", "2", "3", "4", "5", "6"})
        request(id, &a);
    // Six requests less the two under way leave four. A delivery lets one move up, and cancelling
    // a queued one takes it out. Cancelling one under way frees its place for another, so the
    // queue shrinks then as well.
    EXPECT_EQ(server.delayed(), 4);
    objects.deliver(1, 5);
    EXPECT_EQ(server.delayed(), 3);

    server.cancelImgReq("4", ObjectDocumentInfo());
    EXPECT_EQ(server.delayed(), 2);
    server.cancelImgReq("1", ObjectDocumentInfo());
    EXPECT_EQ(server.delayed(), 1);
    EXPECT_EQ(objects.waiting.size(), 2u);

    server.maxRequests(ImageServer::kUnlimited);
    EXPECT_EQ(objects.waiting.size(), 3u);
}

// The answer arrives while `requestImage` is still running, and such a request must not stay
// counted.
TEST_F(Images, AnsweredAtOnceNeverQueue) {
    objects.instantHeight = 5;
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(request(std::to_string(i), &a)->isLoaded());
        EXPECT_EQ(server.requested(), 0);
    }
}

TEST_F(Images, AreKeptWhileShownOrUsedLately) {
    constexpr int kKept = RasterCache::kDefaultCapacity;
    objects.instantHeight = 5;
    const RefPtr<GUIImage> shown = request("shown", &a);
    for (int i = 0; i < kKept - 1; ++i)
        request(std::to_string(i), &a);
    // "0" would be the next to go. Asking for it again makes "1" and "2" the ones used longest
    // ago.
    request("0", &a);
    EXPECT_EQ(objects.requests, kKept);

    // Two more, and the two pictures used longest ago that nothing shows have to be fetched again.
    // The one that is shown stays, however long ago it was asked for.
    request("new", &a);
    request("newer", &a);
    // The kept pictures are asked for first, because fetching "1" and "2" again pushes out others.
    for (const char* kept : {"shown", "0", "3", "new"})
        request(kept, &a);
    EXPECT_EQ(objects.requests, kKept + 2);
    request("1", &a);
    request("2", &a);
    EXPECT_EQ(objects.requests, kKept + 4);
    EXPECT_TRUE(shown->isLoaded());
}

TEST_F(Images, TogetherTakeNoMoreThanTheLimit) {
    // Replaces the factory of the fixture for this test, and the last line puts it back.
    const GUIImage::Factory previous =
        GUIImage::setFactory([] { return RefPtr<GUIImage>(makeRef<LargeImage>()); });

    objects.instantHeight = 1;
    std::vector<RefPtr<GUIImage>> shown;
    for (const char* id : {"1", "2", "3", "4"})
        shown.push_back(request(id, &a));
    EXPECT_TRUE(std::ranges::all_of(shown, &GUIImage::isLoaded));
    log.clear();
    EXPECT_FALSE(request("5", &a)->isLoaded());
    EXPECT_EQ(log, "a:broken a:done ");

    // One that is no longer shown makes room, and has to be fetched again.
    shown.pop_back();
    EXPECT_TRUE(request("5", &a)->isLoaded());
    EXPECT_TRUE(request("4", &a)->isLoaded());
    // Four pictures, the refused "5", then "5" and "4" again make 7. The second "5" is not held by
    // the test, so it could make way for "4".
    EXPECT_EQ(objects.requests, 7);
    // One that could not fit beside those shown lets go of none of the others.
    objects.instantHeight = 5;
    EXPECT_FALSE(request("6", &a)->isLoaded());
    EXPECT_TRUE(request("4", &a)->isLoaded());
    EXPECT_EQ(objects.requests, 8);
    GUIImage::setFactory(previous);
}

TEST(PictureRoom, IsCountedRightForAnySizeAHeaderClaims) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        GUISize size;
        // The first two sizes lie one row apart on either side of the limit. The product of the
        // largest sides must not wrap round to a small number, and that of two negative sides must
        // not count as a large picture.
        bool fits;
    } cases[] = {{{8192, 16384}, true}, {{8192, 16385}, false}, {{kMax, kMax}, false},
                 {{kMax, 1}, false},    {{-kMax, -kMax}, true}, {{0, kMax}, true}};
    for (const auto& c : cases) {
        RasterCache cache;
        EXPECT_EQ(cache.makeRoomFor(FixedImage(c.size.width, c.size.height).bytes()), c.fits)
            << c.size.width << " x " << c.size.height;
    }
}

TEST_F(Images, AreWithdrawnOnlyForTheirOwnRequester) {
    for (const char* id : {"mine", "shared", "queued"})
        request(id, &a);
    request("shared", &b);
    const RefPtr<GUIImage> queued = request("queued", &b);

    // The key differs from the 2 used by `request`, so nothing is withdrawn. With the right key
    // "mine" goes, while the other two stay because `b` waits for them too.
    server.clearPendingReqs(&a, 3);
    EXPECT_EQ(server.requested(), 3);
    server.clearPendingReqs(&a, 2);
    EXPECT_EQ(server.requested(), 2);

    objects.deliver(0, 5);
    objects.deliver(0, 5);
    EXPECT_EQ(log, "b:read b:read b:done ");
    EXPECT_TRUE(queued->isLoaded());
}

// The first delivery ends the two other requests from within `imageRead`, the one under way as
// well as the queued one, so the server's lists change while it is reporting.
TEST_F(Images, CanBeGivenUpFromInsideACallback) {
    a.givesUp = true;
    for (const char* id : {"1", "2", "3"})
        request(id, &a);
    objects.deliver(0, 5);
    EXPECT_EQ(server.requested(), 0);
    EXPECT_TRUE(objects.waiting.empty());
}

TEST_F(Images, MayArriveAsFiles) {
    using enum ObjectReceiver::ReceiverStatus;
    const RefPtr<GUIImage> image = request("p", &a);
    const std::string path = support::sandboxPath("p.bmp");
    // The file does not exist yet, and the answer 1 leaves the request open. The second call finds
    // the three bytes, answers 0 and completes the picture.
    EXPECT_EQ(objects.waiting[0]->objectReceived(path, Delivered), 1);
    support::writeFile(path, "123");
    EXPECT_EQ(objects.waiting[0]->objectReceived(path, Delivered), 0);
    EXPECT_EQ(image->getSize().height, 3);
}

TEST_F(Images, StillAwaitedAtShutdownAreCancelledWhileTheirSourceLives) {
    {
        ApplicationGlobals globals;
        globals.setObjectServer(std::make_unique<LateObjectServer>());
        globals.setImageServer(std::make_unique<ImageServer>(*globals.objectServer()));
        // The request is still open when `globals` goes out of scope. Cancelling it calls the
        // object server, which therefore has to be destroyed after the picture server.
        ApplicationGlobals::pGlobals_->imageServer()->requestImage("p", "", ObjectDocumentInfo(),
                                                                   &a, 2);
    }
    EXPECT_EQ(ApplicationGlobals::pGlobals_, nullptr);
}

}  // namespace
