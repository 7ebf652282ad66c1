/*
 * Turns link and picture events into calls on the API, each described by a record of `Name=value`
 * lines. A link becomes an anchor over its range. A picture becomes an atom, and when it has a
 * sound, an anchor over the same range follows once the atom is closed.
 */
#include "markup/actions/anchorevents.h"

#include <algorithm>

#include "base/util/numbers.h"
#include "layout/atoms/atomposition.h"
#include "markup/generator/api.h"
#include "markup/style/stylesheet.h"

namespace {

constexpr char kLinkLines[] = "ObjectID=-1\nType=Anchor\nLinkType=KelvoAnchor\n";
constexpr char kSoundLines[] = "SubType=LinkedSound\nDestTitle=Aussprache\n";
constexpr char kPictureLines[] = "ObjectID=-1\nType=Image\nSubType=Inline\n";

bool hasControlByte(std::string_view text) {
    // As `unsigned char`, bytes from 0x80 up, such as those of UTF-8 letters, do not compare as
    // negative and so do not count as control bytes.
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
}

bool addAnchor(API& api, std::string_view record, int start, int end) {
    // The end is set only if the start succeeded.
    return api.startAnchor(AtomPosition(start), api.addExternalReference(record)) &&
           api.endLastAnchor(AtomPosition(end));
}

}  // namespace

bool AddAnchorEvent::execute(API& api, StyleSheet&) {
    std::string record = kLinkLines;
    if (infoOnly) record += "IsOnlyInfoAnchor=1\n";
    record += "Position=" + hexId(offset()) + ' ' + hexId(endOffset) + '\n';
    addAnchor(api, record, offset(), endOffset);
    return true;
}

bool CreatePictureEvent::execute(API& api, StyleSheet& sheet) {
    // A line break in one of these values would start a new line in the record, so the event fails
    // before it changes anything.
    if (hasControlByte(picture) || hasControlByte(sound) || hasControlByte(parameters))
        return false;

    const std::string record =
        kPictureLines + ("Hint=" + picture) + "\nParams=" + parameters + '\n';
    const AtomStyle* middle = sheet.getStyle("Middle");
    const bool activated = api.activateStyle(middle);
    const bool created = api.createPictureAtom(offset(), picture, record, false, 0, 0);
    // Comes before the check, so that the style also ends when no picture was created.
    if (activated) api.deactivateStyle(middle);
    if (!created || !api.closeAtom(endOffset)) return false;

    if (sound.empty()) return true;
    return addAnchor(api, std::string(kLinkLines) + kSoundLines + "Hint=" + sound + '\n', offset(),
                     endOffset);
}
