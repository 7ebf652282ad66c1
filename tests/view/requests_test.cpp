/*
 * Checks the records that the `requests` functions build for links, inline objects and form
 * fields, comparing them as text. Long runs of fields are compared at once, so a changed order
 * fails as surely as a wrong value. `Object` wraps a record where a single field, such as its ID,
 * has to be read back.
 */
#include "view/document/requests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/records/object.h"
#include "base/strings/rstringarray.h"
#include "base/util/numbers.h"

namespace {

using testing::EndsWith;

TEST(Requests, ADocumentNamesItsOwnAddress) {
    const std::string remote = "DocumentType=Remote\nProtocol=http\nHost=h\nPath=/p\n";
    const std::string cases[][2] = {
        {remote + "Port=80\n", "http://h/p"},
        {remote + "Port=8080\n", "http://h:8080/p"},
        {"Title=@1Haus\nTitle=en:House\n", "House"},
        {"Title=@1Haus\n", "Haus"},
        {"Title=@\n", ""},
    };
    // Port 80 is left out of an http address and 8080 is kept. A record without a remote address
    // answers with its title, the `en:` one before the first.
    for (const auto& [record, address] : cases) {
        EXPECT_EQ(requests::addressOf(Object(record)), address) << record;
    }
}

TEST(Requests, ForLinksAndInlineObjectsCountDown) {
    RStringArray seen;
    seen.insert("http://host/a;b?c#d");
    const Object link(requests::forLink("url:http://host/a;b?c#d", "Link", "here", &seen));
    EXPECT_THAT(link,
                EndsWith("\nType=Document\nDocumentType=Remote\nRemoteType=Remote\nProtocol=http\n"
                         "Host=host\nPort=80\nPath=/a;b?c\nFragment=d\nSearch=c\n"
                         "Title=en:http://host/a;b?c#d\nHint=URL:http://host/a;b?c#d\n"
                         "Referrer=here\nLinkType=Link\nState=seen\n"));

    const Object picture(requests::forInlineObject("ftp:pic"));
    EXPECT_THAT(
        picture,
        EndsWith("Remote\nProtocol=ftp\nLinkType=inline\nDest=ftp:pic\nHint=URL:ftp:pic\n"));
    const int id = leadingInt(picture.field("ObjectID="));
    // The link was built first, so the later picture has the next lower ID; the two calls must
    // keep this order.
    EXPECT_EQ(id, leadingInt(link.field("ObjectID=")) - 1);
    EXPECT_EQ(leadingInt(picture.field("RefID="), 16), 0xFFFFFFE + id);

    EXPECT_THAT(requests::forLink("URL:", "", "", nullptr),
                EndsWith("Protocol=\nTitle=en:\nHint=URL:\nReferrer=\n"));
}

TEST(Requests, ThatAreRecordsAlreadyArePassedOn) {
    EXPECT_EQ(requests::forLink("A=1\n", "HTFAnchor", "here", nullptr), "A=1\n");
    EXPECT_EQ(requests::forInlineObject("A=1\nLinkType=HTFAnchor\nB=2"),
              "A=1\nLinkType=inline\nB=2");
    EXPECT_EQ(requests::forInlineObject("LinkType=HTFAnchor"), "LinkType=inline\n");
}

TEST(Requests, EncodeTheFieldsOfAForm) {
    std::string query;
    requests::appendFormField(query, "a b", "x&y");
    // Byte 0xE4 is escaped with small hex digits, while the single newline becomes the pair
    // `%0D%0A`.
    requests::appendFormField(query, "_-.", "\xE4\n");
    EXPECT_EQ(query, "a+b=x%26y&_-.=%e4%0D%0A");
}

}  // namespace
