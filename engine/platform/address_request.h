#pragma once

#include <string>
#include <string_view>

namespace Kovalt::inline Engine {

class FileSystem;

enum class RequestResult {
    InProgress,
    Success,
    // The address is malformed, or names something other than a file of this machine.
    ConnectionError,
    // There is nothing at the address.
    ProtocolError,
    // There is something, but it cannot be read.
    DataProcessingError,
};

std::string_view NameOf(RequestResult result);

// The fetching of one address.
struct AddressRequest {
    bool IsDone() const { return result != RequestResult::InProgress; }

    RequestResult result = RequestResult::InProgress;
    std::string text;
    std::string error;
};

// What stands before the first colon, in lower case. Empty without a colon.
std::string SchemeOf(std::string_view address);

// Percent-encodes a text, so that it can be one value in an address.
std::string EscapeForAddress(std::string_view text);

// Fetches "file:///path", in which "%20" stands for a space and so on. It is done on return.
AddressRequest RequestFile(FileSystem& files, std::string_view address);

} // namespace Kovalt::inline Engine
