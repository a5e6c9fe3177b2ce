/*
 * Screens an address before it reaches the system: Open turns whatever IsWebAddress rejects into a
 * Refused error that quotes it, and passes the rest to the subclass's OpenWebAddress.
 */
#include "engine/services/UrlOpener.h"

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char above 0x7f can
               // have.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    // Bytes from 0x80 up pass, so UTF-8 text is accepted.
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f;
    });
    std::string_view rest = url.substr(schemeLength);
    return clean && !rest.empty() && rest.front() != '/';
}

Result<void> UrlOpener::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        return Error::Refused("not an http or https address: \"" + std::string(url) + "\"");
    }
    return OpenWebAddress(std::string(url));
}

}  // namespace Engine
