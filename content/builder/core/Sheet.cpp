#include "builder/core/Sheet.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace content {
namespace {

constexpr int kMaxSide = 4096;
constexpr int kUsualWidth = 2048;
/// Each frame's edge is repeated once around it, so that filtering never reaches a neighbour.
constexpr int kMargin = 1;

struct Placement {
  const Image* image = nullptr;
  Box box;
};

/// Drops each image, tallest first, into the place nearest the top. Returns the height used.
int settle(std::vector<Placement>& placements, int sheetWidth) {
  std::vector<int> skyline(sheetWidth);
  for (auto& [image, box] : placements) {
    const int width = image->width + 2 * kMargin;
    int bestX = 0, bestY = kMaxSide;
    for (int x = 0; x + width <= sheetWidth; ++x) {
      if (x > 0 && skyline[x] == skyline[x - 1]) continue;
      const int y = *std::max_element(skyline.begin() + x, skyline.begin() + x + width);
      if (y < bestY) bestX = x, bestY = y;
    }
    std::fill_n(skyline.begin() + bestX, width, bestY + image->height + 2 * kMargin);
    box = {bestX + kMargin, bestY + kMargin, image->width, image->height};
  }
  return std::ranges::max(skyline);
}

int widthFor(const std::vector<Placement>& placements) {
  double area = 1;
  int widest = 0;
  for (const auto& [image, box] : placements) {
    area += (image->width + 2.0 * kMargin) * (image->height + 2 * kMargin);
    widest = std::max(widest, image->width + 2 * kMargin);
  }
  return std::max(widest, std::min(kUsualWidth, static_cast<int>(std::sqrt(area) * 1.2)));
}

void copyWithMargin(const Placement& placement, Image& sheet) {
  const auto& [image, box] = placement;
  for (int y = -kMargin; y < box.height + kMargin; ++y) {
    for (int x = -kMargin; x < box.width + kMargin; ++x) {
      sheet.at(box.x + x, box.y + y) = image->at(std::clamp(x, 0, box.width - 1), std::clamp(y, 0, box.height - 1));
    }
  }
}

}  // namespace

Frame::Frame(const Image& whole, Box extent) : extent(extent) {
  const Box visible = whole.visibleBox();
  image = whole.cropped(visible);
  this->extent.x -= visible.x;
  this->extent.y -= visible.y;
}

void Sheet::add(const std::string& name, Frame frame, const Location& where) {
  if (!frames_.emplace(name, std::move(frame)).second) throw SourceError(where, "a second frame '" + name + "'");
}

Sheet::Packed Sheet::pack() const {
  std::vector<Placement> placements;
  const auto placementOf = [&placements](const Image& image) {
    return std::ranges::find_if(placements, [&image](const Placement& known) { return *known.image == image; });
  };
  for (const auto& [name, frame] : frames_) {
    if (placementOf(frame.image) == placements.end()) placements.push_back({&frame.image, {}});
  }
  std::ranges::stable_sort(placements, std::greater(), [](const Placement& entry) { return entry.image->height; });

  const int width = widthFor(placements);
  const int height = std::max(1, settle(placements, width));
  if (std::max(width, height) > kMaxSide) throw std::runtime_error("the frames do not fit one texture");
  Image image(width, height);
  for (const Placement& placement : placements) copyWithMargin(placement, image);

  std::ostringstream list;
  list << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
  for (const auto& [name, frame] : frames_) {
    const Box& box = placementOf(frame.image)->box;
    list << "<key>" << name << ".png</key><dict>"
         << "<key>rect</key><string>" << box.x << ',' << box.y << ',' << box.width << ',' << box.height << "</string>"
         << "<key>offset</key><string>" << -frame.extent.x << ',' << -frame.extent.y << "</string>"
         << "<key>size</key><string>" << frame.extent.width << ',' << frame.extent.height << "</string></dict>\n";
  }
  list << "</dict></dict></plist>\n";
  return {std::move(image), list.str()};
}

}  // namespace content
