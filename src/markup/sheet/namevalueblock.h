#pragma once

#include <functional>
#include <optional>
#include <string>

class LittleParser;

struct NameValuePair {
    std::string name;
    std::optional<std::string> value;  ///< Empty when nothing follows the "=".
};

using PairReceiver = std::function<void(const NameValuePair&)>;

/// Reads one item of a block and the "," or "}" behind it. An item without "=" is passed over.
/// True when another one follows.
bool readNameValuePair(LittleParser& parser, const PairReceiver& receive);

/// Skips to the next "{" and reads `name = value, ... }`. The input may end inside the block;
/// false when it ends before.
bool readNameValueBlock(LittleParser& parser, const PairReceiver& receive);

/// The same behind a name. False also when a delimiter stands in the name's place.
bool readNamedBlock(LittleParser& parser, std::string& name, const PairReceiver& receive);
