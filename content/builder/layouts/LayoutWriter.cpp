/*
 * Checks expanded elements and timelines against the attributes and value forms allowed, and
 * writes them as XML. A layout's nodes are written first, which collects the sheets and node names
 * they use; the timelines follow, since their tracks may refer only to names already seen. The
 * sheets are put in front at the end, when all are known. The frames and texts that values refer
 * to are loaded beforehand and shared by all layouts.
 */
#include "builder/layouts/LayoutWriter.h"

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "builder/kit/FontPages.h"

namespace content {
namespace {

constexpr std::string_view kEveryNodeTakes = "x y w h anchor scale rotation z tag visible opacity color member name";

// The keys are the only elements accepted. An empty list means that the element takes just the
// common attributes, while a kind that is absent is refused.
const std::map<std::string, std::string_view> kFurtherAttributes = {
    {"node", ""},
    {"layer", ""},
    {"fill", ""},
    {"clip", ""},
    {"menu", ""},
    {"sprite", "frame flipX"},
    {"panel", "frame insets"},
    {"label", "font text size wrap align fit"},
    {"ttf", "font text size align"},
    {"button", "frame pressed disabled insets callback events enabled zoom"},
    {"scroll", "direction bounce"},
    {"item", "frame callback"},
};

// Whole words are compared, so "x" is not found in "flipX".
bool lists(std::string_view names, const std::string& name) { return std::ranges::count(split(names, ' '), name) > 0; }

/// The form that the values of an attribute must have; null when any text will do.
const std::regex* formOf(const std::string& attribute) {
  // Compiling a regex is slow, so the table is built once. That also keeps the returned pointer
  // valid after the call.
  static const std::string number = R"(-?\d+(\.\d+)?)";
  // An offset may follow only a percentage: "50%", "50%-8" and "12.5" fit, "50+8" does not.
  static const std::string length = number + R"((%([-+]\d+(\.\d+)?)?)?)";
  static const std::pair<std::string_view, std::regex> kForms[] = {
      {"x y w h wrap", std::regex(length)},
      {"fit position", std::regex(length + ',' + length)},
      {"anchor", std::regex(number + ',' + number)},
      {"scale", std::regex(number + "(," + number + ")?")},
      {"insets", std::regex(number + "(," + number + "){3}")},
      {"rotation size time duration", std::regex(number)},
      {"z tag opacity events", std::regex(R"(-?\d+)")},
      {"visible flipX enabled zoom bounce", std::regex("true|false")},
      {"color", std::regex("#[0-9a-fA-F]{6}")},
      {"align", std::regex("left|center|right")},
      {"direction", std::regex("horizontal|vertical|both")},
      {"property", std::regex("position|scale|rotation|opacity|visible")},
      {"ease", std::regex("linear|in|out|inout|back|step")},
  };
  for (const auto& [attributes, form] : kForms) {
    if (lists(attributes, attribute)) return &form;
  }
  return nullptr;
}

const std::string& checked(const std::string& attribute, const std::string& value, const Location& where) {
  const std::regex* form = formOf(attribute);
  // The match must cover the whole value, so "12px" fails for a width. The value itself is
  // returned by reference and has to outlive its use.
  if (form != nullptr && !std::regex_match(value, *form)) {
    throw SourceError(where, "\"" + value + "\" is no value for \"" + attribute + "\"");
  }
  return value;
}

std::string xmlAttribute(const std::string& name, std::string_view value) {
  return ' ' + name + "=\"" + escapeXml(value) + '"';
}

class LayoutWriter {
 public:
  explicit LayoutWriter(const LayoutResources& resources) : resources_(resources) {}

  void writeNode(const Element& element, const std::string& indent) {
    const auto further = kFurtherAttributes.find(element.kind);
    if (further == kFurtherAttributes.end()) {
      throw SourceError(element.where, "unknown element or component \"" + element.kind + "\"");
    }
    body_ << indent << '<' << element.kind;
    // The map hands out attributes in alphabetical order, so equal input gives equal output.
    for (const auto& [name, value] : element.attributes) {
      if (!lists(kEveryNodeTakes, name) && !lists(further->second, name)) {
        throw SourceError(value.where, "unknown attribute \"" + name + "\" on a " + element.kind);
      }
      // An empty value leaves the attribute out, so a component can pass on a parameter whose
      // default is empty. The font waits because its file depends on the size as well.
      if (!value.text.empty() && name != "font") body_ << xmlAttribute(name, resolve(name, value));
    }
    // Labels get a font even if they name none. This comes after the loop, which has checked that
    // the size is a number before fontFile converts it.
    if (lists(further->second, "font")) body_ << xmlAttribute("font", fontFile(element));
    body_ << (element.children.empty() ? "/>\n" : ">\n");
    for (const Element& child : element.children) writeNode(child, indent + "  ");
    if (!element.children.empty()) body_ << indent << "</" << element.kind << ">\n";
  }

  /// "timeline name [autoplay] [duration=seconds] [next=name]". It lasts until its last key unless it says otherwise.
  void writeTimeline(const Line& timeline) {
    const bool autoplays = timeline.words.size() == 2 && timeline.words[1] == "autoplay";
    if (timeline.words.size() != 1 && !autoplays) throw SourceError(timeline.where, "a timeline needs one name");
    if (autoplays) autoplay_ = timeline.words[0];

    double duration = 0;
    std::string tracks;
    // Each track raises `duration` to the time of its latest key, so the tracks must be built
    // before the attributes below.
    for (const Line& track : timeline.children) tracks += trackXml(track, duration);
    // The calculated length is a default that the timeline's own "duration" replaces. Keys at 0
    // and 1.5 give "1.500000".
    std::map<std::string, std::string> attributes{{"name", timeline.words[0]}, {"duration", std::to_string(duration)}};
    for (const auto& [name, value] : timeline.attributes) {
      if (!lists("duration next", name)) throw SourceError(timeline.where, "unknown attribute \"" + name + "\"");
      attributes[name] = checked(name, value, timeline.where);
    }
    body_ << "  <timeline";
    for (const auto& [name, value] : attributes) body_ << xmlAttribute(name, value);
    body_ << ">\n" << tracks << "  </timeline>\n";
  }

  std::string finish() const {
    std::string xml = "<layout" + (autoplay_.empty() ? "" : xmlAttribute("autoplay", autoplay_)) + ">\n";
    for (const std::string& sheet : sheets_) {
      // Packed sheets get no entry of their own in the layout, though their frames are used by
      // name like the others.
      if (resources_.packedSheets.contains(sheet)) continue;
      xml += "  <sheet" + xmlAttribute("frames", "Images/" + sheet + ".plist") +
             xmlAttribute("image", "Images/" + sheet + ".png") + "/>\n";
    }
    return xml + body_.str() + "</layout>\n";
  }

 private:
  std::string resolve(const std::string& name, const Element::Value& value) {
    if (lists("frame pressed disabled", name)) return frameFile(value);
    if (name == "text") return text(value);
    // Remembering the name here is what later lets a track refer to this node.
    if (name == "member" || name == "name") nodeNames_.insert(value.text);
    return checked(name, value.text, value.where);
  }

  std::string frameFile(const Element::Value& frame) {
    const auto found = resources_.sheetOfFrame.find(frame.text);
    if (found == resources_.sheetOfFrame.end()) throw SourceError(frame.where, "unknown frame \"" + frame.text + "\"");
    // An empty sheet name marks an image that stands alone and is addressed by its path. A frame
    // in a sheet keeps its bare file name, and its sheet is noted for the list at the top.
    if (found->second.empty()) return "Images/" + frame.text + ".png";
    sheets_.insert(found->second);
    return frame.text + ".png";
  }

  std::string text(const Element::Value& value) const {
    static const std::regex kLineBreak(R"(\\n)");
    // A backslash followed by "n" in the source becomes a real line break, in literal text and in
    // looked-up text alike. A leading "@" makes the rest a key into the texts.
    if (!value.text.starts_with('@')) return std::regex_replace(value.text, kLineBreak, "\n");
    const TextSource::Entry* entry = resources_.texts.find(value.text.substr(1));
    if (entry == nullptr) throw SourceError(value.where, "unknown text key \"" + value.text.substr(1) + "\"");
    return std::regex_replace(entry->text, kLineBreak, "\n");
  }

  static std::string fontFile(const Element& label) {
    const auto valueOf = [&label](const std::string& name, const std::string& fallback) {
      const auto found = label.attributes.find(name);
      return found != label.attributes.end() && !found->second.text.empty() ? found->second.text : fallback;
    };
    const std::string font = valueOf("font", "bold");
    if (font != "bold" && font != "plain") throw SourceError(label.where, "unknown font \"" + font + "\"");
    const kit::Weight weight = font == "bold" ? kit::Weight::Bold : kit::Weight::Plain;
    // The kind "ttf" needs only the weight, so it returns before a page is chosen by size.
    if (label.kind == "ttf") return std::string(kit::trueTypeFile(weight));
    return "Font/" + std::string(kit::pageFor(weight, std::stod(valueOf("size", "100"))).name) + ".fnt";
  }

  /// "track node property time=value[:ease] ..."
  std::string trackXml(const Line& track, double& duration) const {
    if (track.kind != "track" || track.words.size() != 2) {
      throw SourceError(track.where, "expected \"track node property time=value ...\"");
    }
    const std::string& node = track.words[0];
    const std::string& property = checked("property", track.words[1], track.where);
    // This works only after the nodes have been written, as the names are collected there.
    if (!nodeNames_.contains(node)) throw SourceError(track.where, "unknown node \"" + node + "\"");

    std::string xml = "    <track" + xmlAttribute("node", node) + xmlAttribute("property", property) + ">\n";
    // The attribute name is the time: "0.5=10,20:out" sets a position of 10,20 at 0.5 with the
    // ease "out". Keys are written in the order of the line, not sorted by time.
    for (const auto& [time, key] : track.attributes) {
      duration = std::max(duration, std::stod(checked("time", time, track.where)));
      const std::vector<std::string> valueAndEase = split(key, ':');
      std::string value = checked(property, valueAndEase[0], track.where);
      // The source says true or false, but the keys hold numbers.
      if (property == "visible") value = value == "true" ? "1" : "0";
      xml += "      <key" + xmlAttribute("time", time) + xmlAttribute("value", value);
      if (valueAndEase.size() > 1) xml += xmlAttribute("ease", checked("ease", valueAndEase[1], track.where));
      xml += "/>\n";
    }
    return xml + "    </track>\n";
  }

  // Only referred to, so the resources must outlive the writer.
  const LayoutResources& resources_;
  // Kept apart from the final text, because the sheet entries precede it but are not complete
  // until the last node is written.
  std::ostringstream body_;
  std::set<std::string> sheets_;
  std::set<std::string> nodeNames_;
  std::string autoplay_;
};

}  // namespace

LayoutResources LayoutResources::read(const std::filesystem::path& source, const std::filesystem::path& built) {
  static const std::regex kFrameKey(R"(<key>([^<]*)\.png</key>)");
  LayoutResources resources{{}, {}, TextSource::readFolder(source / "texts")};
  const Csv sheets = Csv::read(source / "sheets.csv");
  for (const Csv::Row& row : sheets.rows) {
    const std::string& name = sheets.cell(row, "name");
    const std::string& form = sheets.cell(row, "form");
    // A single image has no list of frames to read, so it is entered under its own name with no
    // sheet.
    if (form == "image") resources.sheetOfFrame.emplace(name, "");
    if (form == "image") continue;
    if (form == "packed") resources.packedSheets.insert(name);
    // The list comes from the output folder, so the sheets must have been built before the layouts
    // are compiled.
    const std::string list = readFile(built / "Images" / (name + ".plist"));
    for (std::sregex_iterator key(list.begin(), list.end(), kFrameKey), end; key != end; ++key) {
      resources.sheetOfFrame.emplace((*key)[1], name);
    }
  }
  return resources;
}

std::string compileLayout(const Line& layout, const LayoutExpander& expander, const LayoutResources& resources) {
  const auto isTimeline = [](const Line& line) { return line.kind == "timeline"; };
  // The layout's line is copied and recast as an ordinary layer, so the expander can treat it like
  // any other node.
  Line root = layout;
  root.kind = "layer";
  // The first word would otherwise become the "member" attribute, and here it is the layout's
  // name.
  root.words.clear();
  // Being first, the full size is only a default: a "box", "w" or "h" on the layout's own line
  // comes later and overrides it.
  root.attributes.insert(root.attributes.begin(), {"box", "100%,100%"});
  // Timelines are no elements and writeNode would refuse them. They are read from the untouched
  // original below.
  std::erase_if(root.children, isTimeline);

  LayoutWriter writer(resources);
  for (const Element& element : expander.expand(root)) writer.writeNode(element, "  ");
  for (const Line& line : layout.children) {
    if (isTimeline(line)) writer.writeTimeline(line);
  }
  return writer.finish();
}

}  // namespace content
