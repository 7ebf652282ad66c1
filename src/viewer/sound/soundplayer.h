#pragma once

#include <string>
#include <string_view>

class ObjectPtr;

/// Plays the books' sounds through the program that the setting soundplayer/application names.
class QTSoundPlayer {
public:
    /// Plays a WAV or ".adp" file of the object's book, and waits for the player: two seconds at
    /// most, then it is ended. The name may come from markup. False when nothing could be played;
    /// a player that cannot be started or fails at once is named to the user.
    bool play(const ObjectPtr& object, std::string_view fileName);

    /// The player while the setting names none: the first of the usual ones that is installed.
    static std::string defaultPlayer();
};
