/*
 * Turns the rows of "sheets.csv" into the textures, frame lists and image table of the output
 * folder. Both steps parse the rows first, which rejects unknown forms and formats. The sheet step
 * then lets the registered painters fill an empty sheet and writes it in the entry's form. The
 * table step paints nothing: it checks that each painter is announced, then lists the file names
 * that the sheet step would write.
 */
#include <zlib.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "Utils/codec/ByteStreams.h"
#include "Utils/codec/PacketTag.h"
#include "builder/core/Dither.h"
#include "builder/core/Sheet.h"
#include "builder/core/Step.h"

namespace content {
namespace {

// `readEntries` refuses any format that is not a key here, so the lookup in `writeSheet` cannot
// miss.
const std::map<std::string, Depth> kDepths = {
    {"rgba8888", {8, 8, 8, 8}}, {"rgba4444", {4, 4, 4, 4}}, {"rgb565", {5, 6, 5, 8}}};

/// A row of "sheets.csv".
struct Entry {
  std::string name;
  std::string form;                  ///< "sheet", "packed" for a sheet in a ".pxs" file, or "image" for one picture.
  std::string format;                ///< The pixel format of its texture, as "imgmgr.csv" names it.
  std::vector<std::string> folders;  ///< The folders of the builder whose code paints it.

  std::string imageFile() const { return "Images/" + name + (form == "packed" ? ".pxs" : ".png"); }
  std::string frameListFile() const { return form == "image" ? "" : "Images/" + name + ".plist"; }
};

std::vector<Entry> readEntries(const Job& job) {
  const Csv table = Csv::read(job.source / "sheets.csv");
  std::vector<Entry> entries;
  for (const Csv::Row& row : table.rows) {
    const std::string& form = table.cell(row, "form");
    if (form != "sheet" && form != "packed" && form != "image")
      throw SourceError(row.where, "unknown form '" + form + "'");
    const std::string& format = table.cell(row, "format");
    // A packet stores four whole bytes a pixel and is not dithered, so no other format can go with
    // it.
    if (!kDepths.contains(format) || (form == "packed" && format != "rgba8888"))
      throw SourceError(row.where, "cannot write the format '" + format + "'");
    entries.push_back({table.cell(row, "name"), form, format, split(table.cell(row, "painters"), ' ')});
  }
  return entries;
}

std::string deflated(const std::string& bytes) {
  // `size` goes into `compress2` as the room available, which `compressBound` makes enough for the
  // worst case, and comes back as the length used. The string is cut to that.
  uLongf size = compressBound(bytes.size());
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                bytes.size(), Z_BEST_SPEED) != Z_OK) {
    throw std::runtime_error("cannot compress an image");
  }
  packed.resize(size);
  return packed;
}

/// A ".pxs" file that holds one image.
std::string toPacket(const std::string& name, const Image& image) {
  constexpr uint8_t kRgba8888 = 0, kCompressed = 1, kBytesPerPixel = 4;
  const std::string pixels = deflated(image.toRgba());
  std::ostringstream bytes;
  CFileOutputStream out(bytes);
  // The order and width of these writes are the file's layout. Each text follows its 16-bit
  // length, so an entry "abc" writes 7 and then "abc.png".
  out.writeInt(1);
  for (const std::string& text : {name + ".png", std::string(kPacketTag)}) {
    out.writeShort(static_cast<int16_t>(text.size()));
    out.writeBytes(text);
  }
  out.writeInt(0);
  for (const uint8_t field : {kRgba8888, kCompressed, kBytesPerPixel}) out.writeByte(field);
  out.writeShort(static_cast<int16_t>(image.width));
  out.writeShort(static_cast<int16_t>(image.height));
  // This is the compressed length, which is why the pixels are deflated before the header is
  // written.
  out.writeInt(static_cast<int32_t>(pixels.size()));
  out.writeByte(0);
  out.writeInt(0);
  out.writeBytes(pixels);
  return bytes.str();
}

void writeSheet(const Job& job, const Entry& entry) {
  Sheet sheet;
  // Painters in different source files register in no fixed order. The sheet keeps its frames
  // sorted by name, so the packing does not depend on it.
  for (const Painter* painter : Painter::all()) {
    if (painter->sheet == entry.name) painter->paint(sheet);
  }
  const Depth depth = kDepths.at(entry.format);
  // A single picture skips packing and has no frame list; its empty list name would lead to the
  // output folder itself. If no painter made a frame of the entry's name, one transparent pixel is
  // written instead.
  if (entry.form == "image") {
    const auto frame = sheet.frames().find(entry.name);
    writeFile(job.out / entry.imageFile(),
              dithered(frame == sheet.frames().end() ? Image(1, 1) : frame->second.image, depth).toPng());
    return;
  }
  const auto [image, frameList] = sheet.pack();
  writeFile(job.out / entry.imageFile(),
            entry.form == "packed" ? toPacket(entry.name, image) : dithered(image, depth).toPng());
  writeFile(job.out / entry.frameListFile(), frameList);
}

void writeSheets(const Job& job) {
  const std::vector<Entry> entries = readEntries(job);
  for (const std::string& name : job.arguments) {
    const auto entry = std::ranges::find(entries, name, &Entry::name);
    // Sheets are written as the arguments are read, so those before an unknown name are already on
    // disk when this throws.
    if (entry == entries.end()) throw std::runtime_error("sheets.csv has no sheet '" + name + "'");
    writeSheet(job, *entry);
  }
}

/// A painter that the list does not announce would never run, or not run again when it has changed.
void checkAnnounced(const Painter& painter, const std::vector<Entry>& entries) {
  const auto entry = std::ranges::find(entries, painter.sheet, &Entry::name);
  const auto holdsPainter = [&painter](const std::string& folder) {
    // The folder "kit" matches a painter in "content/builder/kit/Backdrops.cpp". The slash after
    // it keeps "kit" from matching a longer folder name that begins the same way.
    return painter.where.file.find("builder/" + folder + '/') != std::string::npos;
  };
  if (entry == entries.end() || std::ranges::none_of(entry->folders, holdsPainter)) {
    throw SourceError(painter.where, "sheets.csv does not list this folder as a painter of '" + painter.sheet + "'");
  }
}

void writeImageTable(const Job& job) {
  const std::vector<Entry> entries = readEntries(job);
  // The check runs before the table is written, so one unannounced painter stops the step without
  // output.
  for (const Painter* painter : Painter::all()) checkAnnounced(*painter, entries);
  std::string table = "imgname,plistname,imgfile,format\n";
  for (const Entry& entry : entries) {
    // An entry of the form "image" leaves the second cell empty, as in
    // "logo,,Images/logo.png,rgba4444".
    table += entry.name + ',' + entry.frameListFile() + ',' + entry.imageFile() + ',' + entry.format + '\n';
  }
  writeFile(job.out / "imgmgr.csv", table);
}

const Step kSheet("sheet", "Paints and packs the named sheets", writeSheets);
const Step kImageTable("image-table", "Lists the sheets for the game's image manager", writeImageTable);

}  // namespace
}  // namespace content
