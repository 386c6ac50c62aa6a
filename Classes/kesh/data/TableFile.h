#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kesh {

/// Whether a table file of this name is stored enciphered.
constexpr bool isEncipheredTable(std::string_view name) { return name.find(".cfg") != std::string_view::npos; }

/// The plain text of a table as it was stored or sent; nothing when it does not decipher, or holds a byte that is no
/// part of its stored form.
std::optional<std::string> plainTableText(std::string_view text, bool enciphered);

}  // namespace kesh
