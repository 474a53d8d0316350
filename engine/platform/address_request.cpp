/*
 * Turns texts into address parts and back, and fetches local files by address. RequestFile takes
 * the path out through LocalPathOf, which checks the scheme and undoes the escapes, and then maps
 * each outcome of the reading to a result. A FileError becomes part of the answer instead of
 * reaching the caller.
 */
#include "engine/platform/address_request.h"

#include "engine/platform/file_system.h"

#include <fmt/core.h>

#include <array>
#include <charconv>
#include <optional>

namespace Kovalt::inline Engine {
namespace {

// Nothing when an escape is malformed.
std::optional<std::string> Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '%') {
            // At the end of the text this is shorter than two digits, so "%4" fails the check
            // below just as "%zz" does.
            const std::string_view digits = text.substr(i + 1, 2);
            const char* first = digits.data();
            if (std::from_chars(first, first + digits.size(), byte, 16).ptr - first != 2)
                return std::nullopt;
            // The decoded byte is not looked at again: "%2541" gives "%41", not "A".
            i += 2;
        }
        plain += static_cast<char>(byte);
    }
    return plain;
}

std::optional<std::string> LocalPathOf(std::string_view address) {
    if (SchemeOf(address) != "file")
        return std::nullopt;
    // Between the second slash and the third a host would be named.
    address.remove_prefix(address.find(':'));
    return address.starts_with(":///") ? Unescape(address.substr(3)) : std::nullopt;
}

} // namespace

std::string_view NameOf(RequestResult result) {
    constexpr std::array names{"InProgress", "Success", "ConnectionError", "ProtocolError",
                               "DataProcessingError"};
    return names.at(static_cast<std::size_t>(result));
}

std::string SchemeOf(std::string_view address) {
    const std::size_t colon = address.find(':');
    std::string scheme(address.substr(0, colon == std::string_view::npos ? 0 : colon));
    for (char& letter : scheme)
        if (letter >= 'A' && letter <= 'Z')
            letter += 'a' - 'A';
    return scheme;
}

std::string EscapeForAddress(std::string_view text) {
    constexpr std::string_view unreserved =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string escaped;
    // Works byte by byte: "a/b c" becomes "a%2Fb%20c", and a letter of two UTF-8 bytes becomes two
    // escapes. The cast keeps a negative char from being printed with a minus sign.
    for (const char byte : text) {
        if (unreserved.find(byte) != std::string_view::npos)
            escaped += byte;
        else
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
    return escaped;
}

AddressRequest RequestFile(FileSystem& files, std::string_view address) {
    const auto path = LocalPathOf(address);
    if (!path)
        return {.result = RequestResult::ConnectionError, .error = "Not the address of a file"};
    try {
        // An empty file is still a success; only a missing one falls through to "Not found".
        if (auto text = files.Read(*path))
            return {.result = RequestResult::Success, .text = std::move(*text)};
        return {.result = RequestResult::ProtocolError, .error = "Not found"};
    } catch (const FileError& error) {
        return {.result = RequestResult::DataProcessingError, .error = error.what()};
    }
}

} // namespace Kovalt::inline Engine
