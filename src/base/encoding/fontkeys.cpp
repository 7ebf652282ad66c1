// Where the Greek and the Cyrillic display font keep their letters.

#include "base/encoding/ucsutf.h"
#include "base/hooks/utilsfactory.h"

namespace {

/// Letters, and the byte under which the font has each.
struct KeyMap {
    std::u16string_view letters;
    std::string_view keys;

    /// 0 when the map lacks the letter.
    char keyOf(char lowByte) const {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (static_cast<char>(letters[i]) == lowByte) return keys[i];
        }
        return 0;
    }

    /// 0 when the map lacks the key.
    char lowByteOf(char key) const {
        const std::size_t at = keys.find(key);
        return at == keys.npos ? 0 : static_cast<char>(letters[at]);
    }
};

constexpr KeyMap kGreek{u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρστυφχψωςϑϕ",
                        "ABGDEZHQIKLMNXOPRSTUFCYWabgdezhqiklmnxoprstufcywVJj"};

/// Letters that the font lacks borrow the key of a similar one.
constexpr KeyMap kGreekVariants{u"ϛΪΫϒϓάέήΐίϊΰϋύόϏώϐϰϱ", "VIYYYaehiiiuuuoowbkr"};

/// The letters of Windows-1251 outside its run from 0xC0 to 0xFF.
constexpr KeyMap kCyrillic{u"ЁЄЇЎёєїў", "\xA8\xAA\xAF\xA1\xB8\xBA\xBF\xA2"};

/// Books in other Cyrillic alphabets use these Russian letters' codes for ІЈЅҐіјѕ.
constexpr KeyMap kCyrillicExtension{u"ДЦЬЯдць", "\xB2\xA3\xBD\xA5\xB3\xBC\xBE"};

constexpr int kFirstRussianLowByte = U'А' & 0xFF;
constexpr int kLastRussianLowByte = U'я' & 0xFF;
constexpr int kFirstRussianKey = 0xC0;

bool isRussianKey(unsigned char key) {
    return key >= kFirstRussianKey;
}

char orBlank(char c) {
    return c ? c : ' ';
}

}  // namespace

char C_UCS_UTF::makeGreek(char lowByte) {
    const char key = kGreek.keyOf(lowByte);
    return orBlank(key ? key : kGreekVariants.keyOf(lowByte));
}

char C_UCS_UTF::invertMakeGreek(char key) {
    return orBlank(kGreek.lowByteOf(key));
}

char C_UCS_UTF::makeRussia(char lowByte, bool extended) {
    if (const char key = extended ? kCyrillicExtension.keyOf(lowByte) : 0) return key;
    if (lowByte >= kFirstRussianLowByte && lowByte <= kLastRussianLowByte) {
        return static_cast<char>(lowByte - kFirstRussianLowByte + kFirstRussianKey);
    }
    return orBlank(kCyrillic.keyOf(lowByte));
}

char C_UCS_UTF::invertMakeRussia(char byte, bool extended) {
    if (isRussianKey(byte))
        return static_cast<char>(byte - kFirstRussianKey + kFirstRussianLowByte);
    if (const char lowByte = extended ? kCyrillicExtension.lowByteOf(byte) : 0) return lowByte;
    return orBlank(kCyrillic.lowByteOf(byte));
}

bool C_UCS_UTF::needRussia(char byte) {
    if (isRussianKey(byte) || kCyrillic.lowByteOf(byte)) return true;
    return kCyrillicExtension.lowByteOf(byte) && utilsFactory() &&
           utilsFactory()->supportRussianText();
}
