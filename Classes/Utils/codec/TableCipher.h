#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The stored form of a ".cfg" table: Base64 of AES-128-CBC with the build's TOVRA_TABLE_KEY as both key
/// and IV. The plain text ends in 1 to 16 bytes of padding, each of which gives its length.

std::string encryptData(std::string_view plain);

/// Nothing when the text is not a whole number of blocks or does not end in such padding, as one cut short does not.
std::optional<std::string> decryptData(std::string_view stored);
