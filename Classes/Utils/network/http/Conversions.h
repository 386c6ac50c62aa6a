#pragma once

#include <json/forwards.h>

#include <string>
#include <string_view>

#include "engine/io/PropertyList.h"

/// The compact JSON text of a value. A text loses its quotes and keeps its escapes.
std::string JsonValueToString(const Json::Value& value);
/// Adds an object's members; every scalar becomes its JsonValueToString.
void JsonValueToDictionary(const Json::Value& object, engine::Dictionary& dictionary);
/// Appends an array's elements in the same way.
void JsonArrayToArray(const Json::Value& array, engine::Array& out);

/// Percent-encodes every byte but ASCII letters and digits.
std::string encodeURL(std::string_view text);
/// Reads "+" as a blank and drops a "%" that two hexadecimal digits do not follow.
std::string decodeUrl(std::string_view text);
/// The upper-case digit of a value from 0 to 15.
char toHex(unsigned char value);
/// The value of a hexadecimal digit; 0 for any other character.
unsigned char fromHex(char digit);
