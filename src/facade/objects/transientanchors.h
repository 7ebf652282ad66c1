#pragma once

#include <string_view>

#include "objects/core/objectptr.h"

// Links that the user interface makes up. They are `KelvoLink`s, neither stored nor cached.

/// The lines with which the record of every such link begins.
inline constexpr std::string_view kTransientAnchorLines =
    "ObjectID=-1\nType=Anchor\nLinkType=KelvoAnchor\n";

/// The title is in the books' encoding. `source` is the id of the object that the link leads to.
ObjectPtr createAnchorObject(std::string_view title, std::string_view subType,
                             std::string_view source, std::string_view destInfo = {});
ObjectPtr createDPAObject(std::string_view title);
ObjectPtr createAnimaObject(std::string_view title);

/// These take a title in Latin-1.
ObjectPtr createAnchorObjectWithAnsiTitle(std::string_view title, std::string_view subType,
                                          std::string_view source);
ObjectPtr createMoreMediaObject(std::string_view title);
