#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "builder/layouts/LayoutExpander.h"
#include "builder/tables/TextSource.h"

namespace content {

/// What a layout may refer to.
struct LayoutResources {
  /// Reads the texts among the sources, and the frame lists of the sheets that have been built.
  static LayoutResources read(const std::filesystem::path& source, const std::filesystem::path& built);

  /// Empty for a picture that is a file of its own.
  std::map<std::string, std::string> sheetOfFrame;
  /// A layout cannot load these; only the game can, and does at boot.
  std::set<std::string> packedSheets;
  TextSource texts;
};

/// The engine's form (docs/layouts.md) of a "layout" line. Throws on an unknown element, attribute, style, frame, font,
/// text key or node name, and on a value of the wrong form.
std::string compileLayout(const Line& layout, const LayoutExpander& expander, const LayoutResources& resources);

}  // namespace content
