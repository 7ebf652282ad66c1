#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "objects/core/objectlist.h"

// What the markup of media entries and tours says.

/// A source text that names a film, and a sound that names a file of ours.
bool isQuellentextWithSound(const ObjectPtr& object);
bool isWavSound(const ObjectPtr& object);

/// The file that the object, or an anchor's target, names; empty without one. `information`
/// receives what follows a semicolon in the name, if there is one.
std::string objectMediafilename(const ObjectPtr& object, std::string& information);

/// True when both numbers are there. One that is not is 0.
bool objectMediaSizeInfo(const ObjectPtr& object, int& width, int& height);

/// The entry point that the next link back to an entry names, from `position` on, which moves into
/// that link. -1 when there is none; 0 when its id is unknown.
int getBacklinkEntrpt(const ObjectPtr& media, std::string_view text, std::size_t& position);

/// Replaces the list by the tour's stations, leaving out unknown ones, and answers their number.
int getTourStations(const ObjectPtr& tour, ObjectList& stations);

/// The same from a tour or any of its stations, whose last place in the list is `index`.
int getTourInfo(ObjectPtr object, ObjectPtr& tour, ObjectList& stations, int& index);

/// False also for a picture essay, which has no first station.
bool getFirstTourStation(const ObjectPtr& tour, ObjectPtr& station);

/// What to show for a media object; a tour stands for its first station. A media text goes to
/// `media`, and `document` becomes the candidate if the text is assigned to that, else the first
/// entry that it is assigned to. A map always goes with the candidate. Anything else is its own
/// document. Answers the document, except for a map.
ObjectPtr getFirstAssignedDocument(ObjectPtr object, ObjectPtr candidate, ObjectPtr& document,
                                   ObjectPtr& media);
