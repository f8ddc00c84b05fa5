// Reading the manifest tables and room files.
#include "tools/content/manifest.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/content/stage_settings.h"
#include "tools/content/stage_table.h"

namespace content {
namespace {

// Reads a content folder into one Manifest: tab-separated tables, room files and pairs of shader
// programs. Manifest_Read drives it all, handing each table to ReadTable with a lambda that checks
// one row, and each room file to Manifest_ParseRoom. A bad row or line does not stop the reading:
// a message goes to the shared problems list and the reading goes on, so a caller has to look at
// that list before relying on the records. A file that cannot be opened reads as empty text.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A field: "-" is empty.
// An alias is a lower-case C++ name that does not end in a number, so it
// never reads as a numbered name.
bool IsAlias(const std::string& text) {
    // The empty test comes first because the first and last characters are looked at next. door2b
    // passes, while door_2 is refused for its last digit.
    if (text.empty() || !(text[0] >= 'a' && text[0] <= 'z') || (text.back() >= '0' && text.back() <= '9')) return false;
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string Field(const std::vector<std::string>& row, size_t i) {
    // A column past the end of the row reads as empty too, which is what lets a table's last
    // columns be left out.
    if (i >= row.size() || row[i] == "-") return {};
    return row[i];
}

bool ParseInt(const std::string& text, int32_t* out) {
    // strtoll would stop at once on an empty text and look like a clean 0, so that case is refused
    // here.
    if (text.empty()) return false;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole text has to be used up, so 12a is refused. A number too long even for 64 bits
    // comes back as the nearest limit and fails the 32-bit range test. The output is written only
    // on success.
    if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
    *out = int32_t(value);
    return true;
}

bool ParseFloat(const std::string& text, float* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    *out = std::strtof(text.c_str(), &end);
    // Unlike ParseInt, the output has been written even when this returns false. strtof also reads
    // inf and nan, so a caller that needs a finite or bounded number tests for that itself.
    return *end == '\0';
}

// Only these four lower-case spellings count; on anything else the output keeps the value it had.
bool ParseBool(const std::string& text, bool* out) {
    if (text == "1" || text == "yes") *out = true;
    else if (text == "0" || text == "no") *out = false;
    else return false;
    return true;
}

// Reads a table with at least `minimum` fields a row; `parse` fills a record
// and returns false on a bad field.
template <class Row, class Parse>
void ReadTable(const std::filesystem::path& folder, const char* name, size_t minimum, std::vector<Row>* rows,
               std::vector<std::string>* problems, Parse parse) {
    const std::filesystem::path path = folder / name;
    // A table that does not exist is no problem: its rows just stay empty.
    if (!std::filesystem::exists(path)) return;
    // The line in the file of each row. Blank and comment lines yield no row, so the row's
    // position alone would give the wrong line in a message.
    std::vector<int32_t> lines;
    const auto table = Manifest_SplitTable(ReadText(path), &lines);
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string where = std::string(name) + ":" + std::to_string(lines[i]) + ": ";
        // After this check `parse` may index the first `minimum` fields directly. Columns beyond
        // them have to be read through Field, which copes with their absence.
        if (table[i].size() < minimum) {
            problems->push_back(where + "needs " + std::to_string(minimum) + " fields, has " +
                                std::to_string(table[i].size()));
            continue;
        }
        // A fresh record for each row, stored only once `parse` accepts it, so a half-filled one
        // never reaches the list. Rows keep the file's order, and their indices are neither sorted
        // nor compared here.
        Row row;
        std::string why;
        if (!ParseInt(table[i][0], &row.index)) {
            problems->push_back(where + "index '" + table[i][0] + "' is not a number");
            continue;
        }
        if (!parse(table[i], &row, &why)) {
            problems->push_back(where + why);
            continue;
        }
        rows->push_back(row);
    }
}

// The table of stated indices and parents: kind, index, name, where.
void ReadStated(const std::filesystem::path& folder, std::vector<StatedRow>* rows, std::vector<std::string>* problems) {
    // This table has its own loop because its first column is a kind and the index comes second,
    // while ReadTable expects the index first.
    const std::filesystem::path path = folder / "stated.tsv";
    if (!std::filesystem::exists(path)) return;
    std::vector<int32_t> lines;
    const auto table = Manifest_SplitTable(ReadText(path), &lines);
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string where = "stated.tsv:" + std::to_string(lines[i]) + ": ";
        if (table[i].size() < 4) {
            problems->push_back(where + "needs 4 fields, has " + std::to_string(table[i].size()));
            continue;
        }
        StatedRow row;
        row.kind = table[i][0];
        row.name = Field(table[i], 2);
        row.where = Field(table[i], 3);
        // The line stays with the row, so that a later check can still point at it.
        row.line = lines[i];
        if (!ParseInt(table[i][1], &row.index)) {
            problems->push_back(where + "index '" + table[i][1] + "' is not a number");
            continue;
        }
        if (row.name.empty()) {
            problems->push_back(where + "no name");
            continue;
        }
        rows->push_back(row);
    }
}

// The objects that the letters of a room grid place, with where the object's
// origin goes in its cell: the blocks centred (their sprites' origins are
// their centres), the water and pools by the cell's top left corner (their
// origin). A fire pillar stands in the cell of its letter and the one above.
// No letter carries a creation code: a block with code is a row of its own.
struct GridLetter {
    // Case matters: s places a stone block and S a switch. The dot and the space cannot be
    // letters, since the room reader skips them as empty cells.
    char letter;
    const char* object;
    int32_t dx, dy;
};
// Half a cell, the offset that puts an origin in the middle.
constexpr int32_t kMid = kGridCell / 2;
constexpr GridLetter kGridLetters[] = {
    {'#', "o_blockmetal16", kMid, kMid},  {'s', "o_blockstone16", kMid, kMid}, {'b', "o_block_1616", kMid, kMid},
    {'c', "o_block_16161", kMid, kMid},   {'w', "o_block_woodbox", kMid, kMid}, {'x', "o_block_16explo", kMid, kMid},
    {'^', "o_block_spike", kMid, kMid},   {'/', "o_block_16162", kMid, kMid},  {'~', "o_water", 0, 0},
    {'L', "o_lava", 0, 0},                {'T', "o_toxic", 0, 0},              {'v', "objStageSpikes", kMid, kMid},
    {'S', "o_stage_switch", kMid, kMid},  {'F', "o_stage_firepa", kMid, 0},    {'o', "o_stage_spikes", kMid, kMid},
};

// The place of the n-th cell of a grid starting at `start`, with the letter's offset.
int32_t GridPlace(int32_t start, int64_t n, int32_t offset) {
    // Summed in 64 bits, since a start near the 32-bit limit plus a far cell would overflow. Cell
    // 3 with the offset kMid lies three and a half cells past the start. The result is then held
    // to the 32-bit range instead of wrapping round to the other side of the room.
    const int64_t place = int64_t(start) + n * kGridCell + offset;
    return int32_t(std::clamp<int64_t>(place, INT32_MIN, INT32_MAX));
}

const GridLetter* GridLetterOf(char letter) {
    for (const GridLetter& g : kGridLetters)
        if (g.letter == letter) return &g;
    return nullptr;
}

}  // namespace

// Gives the object a letter places and the offset of its origin in the cell. An unknown letter
// gives null and leaves dx and dy untouched. The name returned is a constant of the table, so
// nobody frees it.
const char* Manifest_GridLetter(char letter, int32_t* dx, int32_t* dy) {
    const GridLetter* g = GridLetterOf(letter);
    if (g == nullptr) return nullptr;
    *dx = g->dx;
    *dy = g->dy;
    return g->object;
}

std::string Manifest_ReadFile(const std::string& path) { return ReadText(path); }

bool Manifest_ParseInt(const std::string& text, int32_t* out) { return ParseInt(text, out); }

// Reads one key=value option of an instance into `placed`. A value is stored before its range is
// checked, so after a failure `placed` may hold a refused value and should be dropped, as
// Manifest_ParseRoom does. If an option is repeated, the last one wins.
bool Manifest_ParseInstanceOption(const std::string& option, PlacedRow* placed, std::string* why) {
    const size_t eq = option.find('=');
    const std::string key = option.substr(0, eq);
    // Without an equals sign, eq + 1 would wrap to 0 and take the whole option as its value, hence
    // the separate case.
    const std::string value = eq == std::string::npos ? std::string() : option.substr(eq + 1);
    // Two flags, so that an unknown key and a bad value of a known key get different messages.
    bool known = true, ok = false;
    // Numbers are decimal: the highest colour is written 16777215, and 0xFF is refused because the
    // parse stops at the x. The scales and the angle have to be finite, and the two bounds on
    // alpha also refuse nan.
    if (key == "create") ok = ParseInt(value, &placed->createCode) && placed->createCode >= 0;
    else if (key == "precreate") ok = ParseInt(value, &placed->preCreateCode) && placed->preCreateCode >= 0;
    else if (key == "xscale") ok = ParseFloat(value, &placed->xScale) && std::isfinite(placed->xScale);
    else if (key == "yscale") ok = ParseFloat(value, &placed->yScale) && std::isfinite(placed->yScale);
    else if (key == "angle") ok = ParseFloat(value, &placed->angle) && std::isfinite(placed->angle);
    else if (key == "colour") ok = ParseInt(value, &placed->colour) && placed->colour >= 0 && placed->colour <= 0xFFFFFF;
    else if (key == "alpha") ok = ParseFloat(value, &placed->alpha) && placed->alpha >= 0.0f && placed->alpha <= 1.0f;
    else known = false;
    // The assignment binds tighter than the comma, so this stores the message and then returns
    // false. The table lambdas in Manifest_Read use the same form.
    if (eq == std::string::npos || !known) return *why = "unknown instance option '" + option + "'", false;
    if (!ok) return *why = "instance option '" + option + "' is out of range or not a number", false;
    return true;
}

// Splits a table into rows of fields. One more field than there are tabs comes out, empty ones
// included, so two tabs in a row keep the later columns in place. If `lines` is given, it gains
// one line number for each row; it is added to, not cleared first.
std::vector<std::vector<std::string>> Manifest_SplitTable(const std::string& text, std::vector<int32_t>* lines) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    int32_t number = 0;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so the numbers match those of an editor.
        ++number;
        // Files are read in binary, so a line ending of two characters leaves its carriage return
        // here, where it would become part of the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only a # in the first column makes a comment; later in a line it is ordinary text.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        size_t start = 0;
        for (;;) {
            const size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            // The text after the last tab has been stored by now, so a line without tabs still
            // gives one field.
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        rows.push_back(std::move(fields));
        if (lines) lines->push_back(number);
    }
    return rows;
}

// Reads a room's text line by line, the first word choosing what the line is. Lines are
// independent apart from a grid, which takes the lines after it up to its end. Whatever could be
// read is returned, even when problems were added. Layer names on instances are not checked
// against the layers here.
RoomLayout Manifest_ParseRoom(const std::string& file, const std::string& text, std::vector<std::string>* problems) {
    RoomLayout layout;
    layout.file = file;
    std::istringstream in(text);
    std::string line;
    int32_t number = 0;
    // Holds `number` by reference, so each message carries the line being read at that moment,
    // inside a grid too.
    auto fail = [&](const std::string& why) { problems->push_back(file + ":" + std::to_string(number) + ": " + why); };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string word;
        // A line of nothing but spaces is skipped as well, and spaces before the first word do not
        // matter.
        if (!(words >> word) || word[0] == '#') continue;
        if (word == "layer") {
            LayerRow layer;
            std::string depth;
            // The depth is taken as a word and parsed whole. Reading it straight into an integer
            // would split 10x into 10 and a stray x.
            if (!(words >> layer.name >> depth >> layer.kind) || !ParseInt(depth, &layer.depth)) {
                fail("layer needs a name, a depth and a kind");
                continue;
            }
            std::string flag;
            // A bad flag is reported but the layer stays, unlike an instance with a bad option.
            // The 7 is the length of the prefix sprite=, so a flag with no name after it counts as
            // unknown.
            while (words >> flag) {
                if (flag == "hidden") layer.visible = false;
                else if (flag.rfind("sprite=", 0) == 0 && flag.size() > 7) layer.sprite = flag.substr(7);
                else fail("unknown layer flag '" + flag + "'");
            }
            layout.layers.push_back(layer);
        } else if (word == "instance") {
            PlacedRow placed;
            placed.line = number;
            std::string x, y;
            if (!(words >> placed.object >> placed.layer >> x >> y) || !ParseInt(x, &placed.x) ||
                !ParseInt(y, &placed.y)) {
                fail("instance needs an object, a layer, x and y");
                continue;
            }
            std::string option;
            bool ok = true;
            // The loop goes on after a bad option, so that one run reports them all. The instance
            // is left out at the end if any of them failed.
            while (words >> option) {
                std::string why;
                if (!Manifest_ParseInstanceOption(option, &placed, &why)) {
                    fail(why);
                    ok = false;
                }
            }
            if (ok) layout.instances.push_back(placed);
        } else if (word == "sequence") {
            PlacedSequenceRow placed;
            placed.line = number;
            std::string x, y, extra;
            // The last read has to fail: a sequence takes no options, and a further word makes the
            // line an error.
            if (!(words >> placed.sequence >> placed.layer >> x >> y) || !ParseInt(x, &placed.x) ||
                !ParseInt(y, &placed.y) || (words >> extra)) {
                fail("sequence needs a sequence, a layer, x and y");
                continue;
            }
            layout.sequences.push_back(placed);
        } else if (word == "grid") {
            std::string layer, x0, y0, extra;
            int32_t left = 0, top = 0;
            // A bad heading still reads its cells up to 'end', so that they are
            // not taken for lines of their own.
            const bool headed =
                (words >> layer >> x0 >> y0) && ParseInt(x0, &left) && ParseInt(y0, &top) && !(words >> extra);
            if (!headed) fail("grid needs a layer, x and y (its letters name the blocks)");
            int32_t row = 0;
            bool ended = false;
            // Takes lines from the same stream as the outer loop, which carries on after the grid.
            // The count has to go up here as well, or later messages would name the wrong line.
            while (std::getline(in, line)) {
                ++number;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                // The closing line has to be exactly this word; with a space before it, it would
                // be read as cells. Comments do not work in here either, as # is a block letter.
                if (line == "end") {
                    ended = true;
                    break;
                }
                // Under a bad heading no cell is looked at, so one mistake does not bring a
                // message for each cell.
                for (size_t col = 0; headed && col < line.size(); ++col) {
                    if (line[col] == '.' || line[col] == ' ') continue;
                    const GridLetter* lettered = GridLetterOf(line[col]);
                    if (lettered == nullptr) {
                        // Only this cell is lost; the rest of the row is still placed.
                        fail(std::string("grid cell '") + line[col] + "' is neither '.' nor a block letter");
                        continue;
                    }
                    PlacedRow block;
                    block.object = lettered->object;
                    block.layer = layer;
                    // Kept in 32 bits: a grid placed beyond every room stays there (the
                    // room's size check reports it).
                    block.x = GridPlace(left, int64_t(col), lettered->dx);
                    block.y = GridPlace(top, row, lettered->dy);
                    block.line = number;
                    layout.instances.push_back(block);
                }
                // An empty line counts as a row too and moves what follows one cell down.
                ++row;
            }
            // Reached at the end of the file, with every later line swallowed as cells. After a
            // bad heading it stays quiet, since that was reported already.
            if (!ended && headed) fail("grid has no closing 'end' line");
        } else {
            fail("unknown line '" + word + "'");
        }
    }
    return layout;
}

// Reads the whole folder in a fixed order: the tables, the stated rows, the rooms, the stage
// tables and settings, then the shaders. Tables are not compared with each other here, so a parent
// or sprite name may still point at nothing.
Manifest Manifest_Read(const std::string& folderText) {
    Manifest m;
    const std::filesystem::path folder(folderText);
    std::vector<std::string>* problems = &m.problems;
    // The twelfth column, the alias, may be missing: the minimum is 11 and Field gives an empty
    // text for index 11.
    ReadTable(folder, "objects.tsv", 11, &m.objects, problems, [](const std::vector<std::string>& r, ObjectRow* o, std::string* why) {
        o->name = Field(r, 1);
        o->parent = Field(r, 2);
        o->sprite = Field(r, 3);
        o->mask = Field(r, 4);
        o->tags = Field(r, 9);
        o->role = Field(r, 10);
        o->alias = Field(r, 11);
        if (o->name.empty()) return *why = "object without a name", false;
        if (!o->alias.empty() && !IsAlias(o->alias)) return *why = "alias '" + o->alias + "' is not a lower-case name", false;
        if (!ParseInt(r[5], &o->depth)) return *why = "depth '" + r[5] + "' is not a number", false;
        if (!ParseBool(r[6], &o->visible) || !ParseBool(r[7], &o->solid) || !ParseBool(r[8], &o->persistent))
            return *why = "visible, solid and persistent are 0 or 1", false;
        return true;
    });
    ReadTable(folder, "rooms.tsv", 9, &m.rooms, problems, [](const std::vector<std::string>& r, RoomRow* o, std::string* why) {
        o->name = Field(r, 1);
        o->kind = Field(r, 2);
        o->role = Field(r, 8);
        if (o->name.empty()) return *why = "room without a name", false;
        if (!ParseInt(r[3], &o->width) || !ParseInt(r[4], &o->height) || !ParseInt(r[5], &o->speed))
            return *why = "width, height and speed are numbers", false;
        if (!ParseBool(r[6], &o->persistent)) return *why = "persistent is 0 or 1", false;
        // With a dash the stage id keeps the default of RoomRow.
        if (!Field(r, 7).empty() && !ParseInt(r[7], &o->stageId)) return *why = "stage id is a number or -", false;
        return true;
    });
    ReadTable(folder, "sprites.tsv", 9, &m.sprites, problems, [](const std::vector<std::string>& r, SpriteRow* o, std::string* why) {
        o->name = Field(r, 1);
        o->kind = Field(r, 7);
        o->role = Field(r, 8);
        if (o->name.empty()) return *why = "sprite without a name", false;
        const std::string speed = Field(r, 9);
        // The speed follows the four characters of fps:, so fps:12.5 gives 12.5 frames a second.
        // The range is written as a negated test because nan fails every comparison and would slip
        // past a test for being too small or too large.
        if (!speed.empty() && (speed.rfind("fps:", 0) != 0 || !ParseFloat(speed.substr(4), &o->framesPerSecond) ||
                               !(o->framesPerSecond > 0 && o->framesPerSecond <= 1000)))
            return *why = "animation field '" + speed + "' is not fps:N (N frames a second, above 0); leave it out for one frame a step",
                   false;
        o->alias = Field(r, 10);
        if (!o->alias.empty() && !IsAlias(o->alias)) return *why = "alias '" + o->alias + "' is not a lower-case name", false;
        if (!ParseInt(r[2], &o->width) || !ParseInt(r[3], &o->height) || !ParseInt(r[4], &o->frames) ||
            !ParseInt(r[5], &o->xOrigin) || !ParseInt(r[6], &o->yOrigin))
            return *why = "width, height, frames and origin are numbers", false;
        // Bounds what one row can ask for: at most 2048 pixels a side and 256 frames, and at least
        // one of each.
        if (o->width < 1 || o->height < 1 || o->frames < 1 || o->width > 2048 || o->height > 2048 || o->frames > 256)
            return *why = "size and frame count out of range", false;
        return true;
    });
    ReadTable(folder, "sounds.tsv", 4, &m.sounds, problems, [](const std::vector<std::string>& r, SoundRow* o, std::string* why) {
        o->name = Field(r, 1);
        o->kind = Field(r, 2);
        o->role = Field(r, 3);
        o->alias = Field(r, 4);
        if (o->name.empty()) return *why = "sound without a name", false;
        if (!o->alias.empty() && !IsAlias(o->alias)) return *why = "alias '" + o->alias + "' is not a lower-case name", false;
        return true;
    });
    ReadTable(folder, "fonts.tsv", 5, &m.fonts, problems, [](const std::vector<std::string>& r, FontRow* o, std::string* why) {
        o->name = Field(r, 1);
        o->face = Field(r, 2);
        o->role = Field(r, 4);
        if (o->name.empty()) return *why = "font without a name", false;
        if (!ParseInt(r[3], &o->size) || o->size < 4 || o->size > 64) return *why = "size is 4 to 64", false;
        return true;
    });
    ReadTable(folder, "paths.tsv", 5, &m.paths, problems, [](const std::vector<std::string>& r, PathRow* o, std::string* why) {
        o->name = Field(r, 1);
        o->role = Field(r, 4);
        if (o->name.empty()) return *why = "path without a name", false;
        if (!ParseBool(r[2], &o->closed)) return *why = "closed is 0 or 1", false;
        // Points are separated by spaces, and a dash gives a path without points.
        std::istringstream points(Field(r, 3));
        std::string point;
        while (points >> point) {
            PathPointRow p;
            // Split at the first comma: in 10,20,30 the second half is 20,30, which is not a
            // number, so the point is refused.
            const size_t comma = point.find(',');
            if (comma == std::string::npos || !ParseFloat(point.substr(0, comma), &p.x) ||
                !ParseFloat(point.substr(comma + 1), &p.y))
                return *why = "path point '" + point + "' is not x,y", false;
            o->points.push_back(p);
        }
        return true;
    });
    ReadTable(folder, "extensions.tsv", 5, &m.extensions, problems,
              [](const std::vector<std::string>& r, ExtensionRow* o, std::string* why) {
                  o->name = Field(r, 1);
                  o->returns = Field(r, 3);
                  o->role = Field(r, 4);
                  if (o->name.empty()) return *why = "function without a name", false;
                  std::istringstream kinds(Field(r, 2));
                  std::string kind;
                  // An empty list gives no arguments. Spaces are not trimmed, so a space after a
                  // comma makes the next kind unknown, and so does an empty kind between two
                  // commas.
                  while (std::getline(kinds, kind, ',')) {
                      if (kind != "number" && kind != "text") return *why = "argument kind '" + kind + "' is not number or text", false;
                      o->arguments.push_back(kind);
                  }
                  if (o->arguments.size() > 16) return *why = "at most 16 arguments", false;
                  if (o->returns != "number" && o->returns != "text") return *why = "returns number or text", false;
                  return true;
              });
    ReadTable(folder, "sequences.tsv", 7, &m.sequences, problems,
              [](const std::vector<std::string>& r, SequenceRow* o, std::string* why) {
                  o->name = Field(r, 1);
                  o->momentScript = Field(r, 5);
                  o->role = Field(r, 6);
                  o->picture = Field(r, 7);
                  if (o->name.empty()) return *why = "sequence without a name", false;
                  if (!ParseFloat(r[2], &o->length) || !ParseFloat(r[3], &o->speed))
                      return *why = "length and speed are numbers", false;
                  if (!(o->length >= 1 && o->length <= 100000) || !(o->speed > 0 && o->speed <= 1000))
                      return *why = "length is 1 to 100000 frames, speed above 0 and at most 1000", false;
                  const std::string frame = Field(r, 4);
                  // Refused when just one of the two is given. With neither, the sequence has no
                  // moment and momentFrame keeps its default.
                  if (frame.empty() != o->momentScript.empty())
                      return *why = "a moment needs both a frame and a script", false;
                  // Frames count from 0, so a sequence of length 60 takes a moment from 0 up to,
                  // but not including, 60. This needs the length, which has been read and checked
                  // above.
                  if (!frame.empty() && (!ParseFloat(frame, &o->momentFrame) || !(o->momentFrame >= 0) ||
                                         o->momentFrame >= o->length))
                      return *why = "moment frame '" + frame + "' is not a frame of the sequence", false;
                  return true;
              });
    ReadStated(folder, &m.stated, problems);
    const std::filesystem::path roomFolder = folder / "rooms";
    if (std::filesystem::is_directory(roomFolder)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(roomFolder))
            if (entry.path().extension() == ".room") files.push_back(entry.path());
        // A directory is listed in no set order. Sorting keeps the order of the messages, and the
        // choice between two files for one room, the same from run to run.
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            const std::string stem = path.stem().string();
            // The index ends at the first underscore, so 12_room_a.room is room 12. The name after
            // it is not compared with the rooms table here.
            const size_t cut = stem.find('_');
            int32_t index = -1;
            if (cut == std::string::npos || !ParseInt(stem.substr(0, cut), &index)) {
                m.problems.push_back("rooms/" + path.filename().string() + ": name is not <index>_<room>.room");
                continue;
            }
            // Indices are compared as numbers, so 01_a.room and 1_a.room clash; the first in
            // sorted order is kept.
            if (m.layouts.count(index)) {
                m.problems.push_back("rooms/" + path.filename().string() + ": a second file for room " +
                                     std::to_string(index));
                continue;
            }
            // The folder goes into the name because messages about the room start with it. The
            // layout is stored even if some of its lines were refused.
            m.layouts[index] = Manifest_ParseRoom("rooms/" + path.filename().string(), ReadText(path), &m.problems);
        }
    }
    m.stages = Stage_ReadTables(folder.string(), &m.problems);
    m.stageSettings = Stage_ReadSettingKinds(folder.string(), &m.problems);
    const std::filesystem::path shaderFolder = folder / "shaders";
    if (std::filesystem::is_directory(shaderFolder)) {
        for (const auto& entry : std::filesystem::directory_iterator(shaderFolder)) {
            // The vertex program leads and its partner is looked up by name, so a pixel program on
            // its own is passed over without a message.
            if (entry.path().extension() != ".vsh") continue;
            const std::string stem = entry.path().stem().string();
            const size_t cut = stem.find('_');
            int32_t index = -1;
            // The order matters: the index is looked up among the shaders only once it has been
            // parsed.
            if (cut == std::string::npos || !ParseInt(stem.substr(0, cut), &index) || m.shaders.count(index)) {
                m.problems.push_back("shaders/" + entry.path().filename().string() +
                                     ": name is not <index>_<shader>.vsh with an unused index");
                continue;
            }
            ShaderRow shader;
            shader.index = index;
            shader.name = stem.substr(cut + 1);
            shader.vertex = ReadText(entry.path());
            // A copy with the ending changed: 3_glow.vsh looks for 3_glow.fsh beside it.
            std::filesystem::path pixel = entry.path();
            pixel.replace_extension(".fsh");
            if (!std::filesystem::exists(pixel)) {
                m.problems.push_back("shaders/" + entry.path().filename().string() + ": no pixel program " +
                                     pixel.filename().string());
                continue;
            }
            shader.pixel = ReadText(pixel);
            // Stored only with both programs read in, so a vertex program without its partner
            // leaves its index free.
            m.shaders[index] = shader;
        }
    }
    return m;
}

}  // namespace content
