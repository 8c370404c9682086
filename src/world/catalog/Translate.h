// How the catalogs turn their untranslated keys into the texts shown to the player.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace delvix {

/// Looks an untranslated key up in the current message catalog; returns the key when it is missing.
using Translate = std::function<std::string(const std::string&)>;

/// The translated copy of `key`. An empty key stays empty: a message catalog files its header
/// under the empty key, and a row with no text must not show that header. Without a
/// translator the key itself is the copy.
inline std::string translateKey(const Translate& translate, std::string_view key)
{
    if (key.empty()) {
        return {};
    }
    std::string k(key);
    return translate ? translate(k) : k;
}

} // namespace delvix
