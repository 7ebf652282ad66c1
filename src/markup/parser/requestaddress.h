#pragma once

#include <string>
#include <string_view>

/// The address that `request` stands for in a document whose own address is `base`. The base is an
/// URI or a relative path. Without a base, and when nothing is left, the answer is the request.
std::string resolveRequest(std::string_view base, std::string_view request);
