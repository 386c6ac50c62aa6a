#include "kesh/data/TableFile.h"

#include <algorithm>

#include "Utils/codec/TableCipher.h"

namespace kesh {
namespace {

/// The stored form is Base64 in lines. A byte of any other kind would be read as a zero, and hide a damage.
bool isStoredForm(std::string_view text) {
  constexpr std::string_view kSigns = "+/=\r\n";
  return std::ranges::all_of(text, [&](char byte) {
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    return letter || (byte >= '0' && byte <= '9') || kSigns.find(byte) != std::string_view::npos;
  });
}

}  // namespace

std::optional<std::string> plainTableText(std::string_view text, bool enciphered) {
  if (!enciphered) return std::string(text);
  return isStoredForm(text) ? decryptData(text) : std::nullopt;
}

}  // namespace kesh
