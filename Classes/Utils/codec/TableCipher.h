#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The stored form of a ".cfg" table: Base64 of AES-128-CBC under the build's TOVRA_TABLE_KEY, which is also the
/// initialisation vector. The last plain byte counts the fill bytes.

std::string encryptData(std::string_view plain);

/// Nothing when the text is not a whole number of blocks, or claims more fill bytes than it has bytes.
std::optional<std::string> decryptData(std::string_view stored);
