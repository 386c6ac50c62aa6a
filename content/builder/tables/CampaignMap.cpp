/*
 * Pairs each map place with the stage in the same row, lays dots between neighbouring stages and
 * writes dots and stages as one list of nodes: a count, then five integers a node. A mismatch in
 * order or number throws before anything is written.
 */
#include "builder/tables/CampaignMap.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "Utils/codec/ByteStreams.h"
#include "builder/tables/Table.h"

namespace content {
namespace {

constexpr int kFirstBonusStage = 1000;
constexpr int kRouteDot = -1;
constexpr double kDotSpacing = 22;
constexpr double kStageRadius = 42;

struct MapNode {
  int stageId;
  int x;
  int y;
};

void addTrail(const MapNode& from, const MapNode& to, std::vector<MapNode>& dots) {
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  const double open = length - 2 * kStageRadius;
  // A distance of 200 leaves 116 open, which makes 5 gaps and 6 dots, the outer ones 42 from their
  // stage's centre. Stages too close for a gap get no dots, which also avoids a division by zero.
  const int gaps = static_cast<int>(std::lround(open / kDotSpacing));
  for (int dot = 0; gaps > 0 && dot <= gaps; ++dot) {
    const double along = (kStageRadius + open * dot / gaps) / length;
    // Easing the height alone bends the trail, so that it leaves and meets a stage from the side.
    const double rise = along * along * (3 - 2 * along);
    dots.push_back(
        {kRouteDot, static_cast<int>(std::lerp(from.x, to.x, along)), static_cast<int>(std::lerp(from.y, to.y, rise))});
  }
}

}  // namespace

std::string campaignMap(const Csv& places, const Csv& stages) {
  std::vector<MapNode> stageNodes;
  for (const Csv::Row& row : places.rows) {
    const std::size_t index = stageNodes.size();
    const int stageId = numberIn(places, row, "stageid");
    if (index >= stages.rows.size() || numberIn(stages, stages.rows[index], "stageid") != stageId) {
      throw SourceError(row.where, "the stage table has another stage in this row");
    }
    stageNodes.push_back({stageId, numberIn(places, row, "x"), numberIn(places, row, "y")});
  }
  if (stageNodes.size() < stages.rows.size()) {
    throw SourceError(stages.rows[stageNodes.size()].where, "this stage has no place on the map");
  }

  // The dots come first, so that the stages are drawn over them.
  std::vector<MapNode> nodes;
  // The trail stops at the first stage numbered 1000 or more, so stages after it get no dots
  // either, whatever their number.
  for (std::size_t i = 1; i < stageNodes.size() && stageNodes[i].stageId < kFirstBonusStage; ++i) {
    addTrail(stageNodes[i - 1], stageNodes[i], nodes);
  }
  nodes.insert(nodes.end(), stageNodes.begin(), stageNodes.end());

  std::ostringstream bytes;
  CFileOutputStream out(bytes);
  out.writeInt(static_cast<int>(nodes.size()));
  for (const MapNode& node : nodes) {
    // A dot keeps -1 as its stage number in the bytes.
    const int kind = node.stageId == kRouteDot ? 1 : 0;
    const int bonus = node.stageId >= kFirstBonusStage ? 1 : 0;
    for (const int field : {kind, node.stageId, node.x, node.y, bonus}) out.writeInt(field);
  }
  return bytes.str();
}

}  // namespace content
