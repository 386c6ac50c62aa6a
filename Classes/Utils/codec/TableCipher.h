#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The stored form of a ".cfg" table: Base64 of AES-128-CBC with the build's TOVRA_TABLE_KEY as both key
/// and IV. The plain text ends in padding, whose final byte gives its length.

std::string encryptData(std::string_view plain);

/// Nothing when the text is not a whole number of blocks, or claims more fill bytes than it has bytes.
std::optional<std::string> decryptData(std::string_view stored);
