#pragma once

#include <string>
#include <string_view>

class ObjectPtr;

/// Plays the books' sounds through the program that the setting soundplayer/application names.
class QTSoundPlayer {
public:
    /// Plays a WAV or ".adp" file of the object's book, and waits for the player: two seconds at
    /// most, then it is ended. The name may come from markup. False when nothing could be played.
    bool play(const ObjectPtr& object, std::string_view fileName);

    /// The WAV file for an ADPCM stream; empty for an empty one.
    static std::string convertFromADPCM(std::string_view stream);
};
