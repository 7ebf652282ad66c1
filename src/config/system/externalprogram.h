#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The path of an executable file. A name with a slash is a path already; any other is looked for
/// in the folders of PATH.
std::optional<std::string> findProgram(std::string_view name);

/// The first of the names that `findProgram` finds; the last when it finds none.
std::string firstInstalled(std::initializer_list<const char*> names);

/// Starts the program at `path` in a session of its own, so that it outlives us. The arguments
/// arrive byte for byte, no shell sees them, and none of our files stays open in it.
///
/// Does not wait. When the program ends without success, `onFailure` is called on another thread.
bool startProgram(const std::string& path, const std::vector<std::string>& arguments,
                  std::function<void()> onFailure = {});
