#include "kesh/data/TableFile.h"

#include "Utils/codec/TableCipher.h"

namespace kesh {

std::optional<std::string> plainTableText(std::string_view text, bool enciphered) {
  return enciphered ? decryptData(text) : std::string(text);
}

}  // namespace kesh
