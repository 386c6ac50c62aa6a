/*
 * Packs named frames into one texture and writes the property list that locates them. Packing
 * first reduces the frames to distinct images, sorts them by height, tries several sheet widths
 * and settles the images for good at the best one. The placements are shared by all these stages:
 * they point at images inside the sheet's own map, and their boxes hold final positions only after
 * the last settling. The pixels and the list are both made from those boxes.
 */
#include "builder/core/Sheet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <tuple>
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

bool holds(const Box& outer, const Box& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

/// `gaps` are the largest empty boxes of a sheet, which may overlap. Each that meets `taken` gives way to its parts
/// on the four sides of it.
void take(std::vector<Box>& gaps, const Box& taken) {
  const int right = taken.x + taken.width, bottom = taken.y + taken.height;
  std::vector<Box> parts;
  std::erase_if(gaps, [&](const Box& gap) {
    const int gapRight = gap.x + gap.width, gapBottom = gap.y + gap.height;
    // Boxes that merely touch do not meet, and such a gap stays whole.
    if (gap.x >= right || gapRight <= taken.x || gap.y >= bottom || gapBottom <= taken.y) return false;
    // The parts run the full height or width of the gap and so overlap. Taking 30 by 20 from the
    // top left of a 100 by 100 gap leaves {30, 0, 70, 100} and {0, 20, 100, 80}; the left and top
    // parts have no size and are dropped below.
    parts.insert(parts.end(), {{gap.x, gap.y, taken.x - gap.x, gap.height},
                               {gap.x, gap.y, gap.width, taken.y - gap.y},
                               {right, gap.y, gapRight - right, gap.height},
                               {gap.x, bottom, gap.width, gapBottom - bottom}});
    return true;
  });
  // A part that holds another has at least its width plus height. With the largest first, the
  // smaller one finds its holder already in the list and is dropped, as is a duplicate.
  std::ranges::stable_sort(parts, std::greater(), [](const Box& part) { return part.width + part.height; });
  for (const Box& part : parts) {
    const auto holdsPart = [&part](const Box& gap) { return holds(gap, part); };
    if (part.width > 0 && part.height > 0 && std::ranges::none_of(gaps, holdsPart)) gaps.push_back(part);
  }
}

/// Puts each image into the gap nearest the top that has room. Returns the height used, however large.
int settle(std::vector<Placement>& placements, int sheetWidth) {
  // Practically endless downwards, yet half the range of int, so that sums of a position and a
  // size do not overflow.
  std::vector<Box> gaps{{0, 0, sheetWidth, std::numeric_limits<int>::max() / 2}};
  int sheetHeight = 1;
  for (auto& [image, box] : placements) {
    const int width = image->width + 2 * kMargin, height = image->height + 2 * kMargin;
    // False sorts before true, so gaps with room come first, then the topmost, then the leftmost.
    // The strip below everything keeps the full width, so there is room as long as the sheet is as
    // wide as the widest image with its margins.
    const Box gap = std::ranges::min(gaps, {}, [&](const Box& each) {
      return std::tuple(each.width < width || each.height < height, each.y, each.x);
    });
    take(gaps, {gap.x, gap.y, width, height});
    box = {gap.x + kMargin, gap.y + kMargin, image->width, image->height};
    sheetHeight = std::max(sheetHeight, gap.y + height);
  }
  return sheetHeight;
}

/// Of some widths that give a roughly square sheet, the one that wastes least.
int widthFor(std::vector<Placement> placements) {
  double area = 1;
  int widest = 1;
  for (const auto& [image, box] : placements) {
    area += (image->width + 2.0 * kMargin) * (image->height + 2 * kMargin);
    widest = std::max(widest, image->width + 2 * kMargin);
  }
  std::vector<std::pair<int64_t, int>> trials;
  for (int percent = 100; percent <= 140; percent += 2) {
    // An area of 1,000,000 gives the widths 1000, 1020 and so on to 1400. The widest image
    // overrides the cap of `kUsualWidth`, since `settle` needs room for it. Without images the
    // width is 1.
    const int width = std::max(widest, std::min(kUsualWidth, static_cast<int>(std::sqrt(area) * percent / 100)));
    trials.emplace_back(int64_t{width} * settle(placements, width), width);
  }
  // Pairs compare by area first, so among equal areas the narrower sheet wins.
  return std::ranges::min(trials).second;
}

void copyWithMargin(const Placement& placement, Image& sheet) {
  const auto& [image, box] = placement;
  for (int y = -kMargin; y < box.height + kMargin; ++y) {
    for (int x = -kMargin; x < box.width + kMargin; ++x) {
      // Clamping sends -1 to the first pixel and `box.width` to the last, which fills the corners
      // of the margin too.
      sheet.at(box.x + x, box.y + y) = image->at(std::clamp(x, 0, box.width - 1), std::clamp(y, 0, box.height - 1));
    }
  }
}

}  // namespace

Frame::Frame(const Image& whole, Box extent) : extent(extent) {
  const Box visible = whole.visibleBox();
  image = whole.cropped(visible);
  // The extent moves into the pixels of the cropped image. If the visible part starts at (10, 20),
  // an extent at (0, 0) becomes (-10, -20), which `pack` writes as the offset 10,20.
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
    // Equality covers size and pixels, so the first frame by name stands for all that look the
    // same.
    if (placementOf(frame.image) == placements.end()) placements.push_back({&frame.image, {}});
  }
  std::ranges::stable_sort(placements, std::greater(), [](const Placement& entry) { return entry.image->height; });

  const int width = widthFor(placements);
  // `widthFor` worked on a copy, so the boxes are filled in only here.
  const int height = settle(placements, width);
  if (std::max(width, height) > kMaxSide) throw std::runtime_error("the frames do not fit one texture");
  Image image(width, height);
  for (const Placement& placement : placements) copyWithMargin(placement, image);

  std::ostringstream list;
  list << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
  for (const auto& [name, frame] : frames_) {
    // Frames that share pixels get the same rectangle, but each keeps its own offset and size.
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
