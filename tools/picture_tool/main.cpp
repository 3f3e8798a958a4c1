// picture_tool: converts indexed PNG pictures (pixel index = EGA colour number) into the
// program's stored formats, written as a C++ source that defines one pointer symbol.
//
//   picture_tool packed   --out F.cpp --symbol S --include H [--source F.inc] [--size WxH] (IN.png | --blank)
//   picture_tool pcx      --out F.cpp --symbol S --include H [--source F.inc] [--size WxH] [--pad N] IN.png
//   picture_tool putimage --out F.cpp --symbol S --include H [--source F.inc] IN.png[=WxH]...
//   picture_tool sprite   --out F.cpp --symbol S --include H [--source F.inc] [--size WxH] IN.png[=WxH]...
//
// packed: the four-plane run-length image of a 640x350 screen (--blank: all black).
// pcx: a PCX 5 file image; --pad N pads it with zeros to N bytes so that a reader allowed N
// bytes stays inside it (and refuses a picture that does not fit in N).
// putimage: an array of putimage images, one per input, in the order given.
// sprite: a column-packed transparent sprite; several inputs make an array of frames. See
// SPRITE_RULE for how a sprite PNG marks its transparent pixels.
// --source also writes the pixels as a table for tests that check the round trip.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "indexed_png.h"
#include "packed_encoder.h"
#include "pcx_encoder.h"
#include "putimage_encoder.h"
#include "source_writer.h"
#include "sprite_encoder.h"

namespace {

const char* const SPRITE_RULE =
    "A sprite PNG is indexed, at most 255x255. Palette indexes 0-15 are the EGA colours and must be\n"
    "opaque; transparent pixels use index 16 (or any index above 15) made fully transparent (alpha 0) by\n"
    "the PNG's tRNS chunk. A PNG with an index 0-15 that is not opaque, or a pixel of a higher index that\n"
    "is not fully transparent, is refused.\n";

struct Input {
  std::string path;  // empty for --blank
  int want_width = 0;
  int want_height = 0;
};

struct Options {
  std::string format;
  std::string out;
  std::string symbol;
  std::string include;
  std::string source;
  int pad = 0;
  bool blank = false;
  int width = 0;
  int height = 0;
  std::vector<Input> inputs;
};

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "picture_tool: " << message << "\n";
  std::exit(1);
}

bool parse_size(const std::string& text, int& w, int& h) {
  return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

Options parse(int argc, char** argv) {
  if (argc < 2) {
    fail(std::string(
             "usage: picture_tool packed|pcx|putimage|sprite --out F.cpp --symbol S --include H [options] inputs\n") +
         SPRITE_RULE);
  }
  Options o;
  o.format = argv[1];
  if (o.format != "packed" && o.format != "pcx" && o.format != "putimage" && o.format != "sprite") {
    fail("unknown format '" + o.format + "'");
  }
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) fail(a + " needs a value");
      return argv[++i];
    };
    if (a == "--out") {
      o.out = value();
    } else if (a == "--symbol") {
      o.symbol = value();
    } else if (a == "--include") {
      o.include = value();
    } else if (a == "--source") {
      o.source = value();
    } else if (a == "--pad") {
      o.pad = std::stoi(value());
    } else if (a == "--size") {
      if (!parse_size(value(), o.width, o.height)) fail("--size takes WIDTHxHEIGHT");
    } else if (a == "--blank") {
      o.blank = true;
    } else if (!a.empty() && a[0] == '-') {
      fail("unknown option " + a);
    } else {
      Input in;
      const size_t eq = a.rfind('=');
      in.path = a.substr(0, eq);
      if (eq != std::string::npos && !parse_size(a.substr(eq + 1), in.want_width, in.want_height)) {
        fail(a + ": the size after '=' must be WIDTHxHEIGHT");
      }
      o.inputs.push_back(in);
    }
  }
  if (o.out.empty() || o.symbol.empty() || o.include.empty()) fail("--out, --symbol and --include are required");
  if (o.blank) {
    if (o.format != "packed" || !o.inputs.empty()) fail("--blank is for a packed image without input");
    o.inputs.push_back(Input{});
  }
  if (o.format != "putimage" && o.format != "sprite" && o.inputs.size() != 1)
    fail(o.format + " takes exactly one input");
  if (o.inputs.empty()) fail("no input");
  for (Input& in : o.inputs) {
    if (in.want_width == 0) {
      in.want_width = o.width;
      in.want_height = o.height;
    }
  }
  if (o.format == "packed") {
    Input& in = o.inputs[0];
    if (in.want_width == 0) {
      in.want_width = PACKED_WIDTH;
      in.want_height = PACKED_HEIGHT;
    }
    if (in.want_width != PACKED_WIDTH || in.want_height != PACKED_HEIGHT) fail("a packed image is 640x350");
  }
  return o;
}

IndexedPicture load(const Input& in, bool sprite) {
  IndexedPicture picture;
  if (sprite) {
    std::string error;
    if (!read_sprite_png(in.path, picture, error)) fail(error + "\n" + SPRITE_RULE);
  } else if (in.path.empty()) {
    picture.width = in.want_width;
    picture.height = in.want_height;
    picture.pixels.assign(static_cast<size_t>(picture.width * picture.height), 0);
  } else {
    std::string error;
    if (!read_indexed_png(in.path, picture, error)) fail(error);
  }
  if (in.want_width != 0 && (picture.width != in.want_width || picture.height != in.want_height)) {
    fail(in.path + ": is " + std::to_string(picture.width) + "x" + std::to_string(picture.height) + ", must be " +
         std::to_string(in.want_width) + "x" + std::to_string(in.want_height));
  }
  return picture;
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) fail(path + ": cannot write");
}

std::string describe(const Input& in) { return in.path.empty() ? std::string("an all-black picture") : in.path; }

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  std::vector<IndexedPicture> pictures;
  const bool sprite = o.format == "sprite";
  for (const Input& in : o.inputs) pictures.push_back(load(in, sprite));

  std::ostringstream code;
  code << "// Generated by picture_tool from ";
  for (size_t i = 0; i < o.inputs.size(); ++i) code << (i ? ", " : "") << describe(o.inputs[i]);
  code << ". Do not edit.\n#include \"" << o.include << "\"\n\nnamespace {\n";
  std::vector<std::string> tables;
  for (size_t i = 0; i < pictures.size(); ++i) {
    std::vector<uint8_t> bytes;
    if (o.format == "packed") {
      bytes = encode_packed_image(pictures[i]);
    } else if (o.format == "pcx") {
      bytes = encode_pcx(pictures[i]);
      if (o.pad > 0) {
        if (bytes.size() > static_cast<size_t>(o.pad)) {
          fail(describe(o.inputs[i]) + ": the PCX picture takes " + std::to_string(bytes.size()) +
               " bytes, more than the " + std::to_string(o.pad) + " its reader is allowed");
        }
        bytes.resize(static_cast<size_t>(o.pad), 0);
      }
    } else if (sprite) {
      bytes = encode_sprite(pictures[i]);
    } else {
      bytes = encode_putimage(pictures[i]);
    }
    const std::string table = o.symbol + "_data" + (pictures.size() > 1 ? std::to_string(i) : std::string());
    write_byte_table(code, table, bytes);
    tables.push_back(table);
  }
  code << "}  // namespace\n\n";
  const bool array = o.format == "putimage" || (sprite && pictures.size() > 1);
  if (array) {
    code << "const uint8_t* const " << o.symbol << "[] = {";
    for (size_t i = 0; i < tables.size(); ++i) code << (i ? ", " : "") << tables[i];
    code << "};\n";
  } else {
    code << "const uint8_t* const " << o.symbol << " = " << tables[0] << ";\n";
  }
  write_file(o.out, code.str());

  if (!o.source.empty()) {
    std::ostringstream src;
    src << "// Generated by picture_tool: the source pixels of " << o.symbol << ". Do not edit.\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
      write_pixel_table(src, o.symbol + "_pixels" + std::to_string(i), pictures[i].pixels);
    }
    if (sprite) {
      // Each frame with its name and stored bytes; transparent source pixels are SPRITE_TRANSPARENT.
      src << "inline const SourceSprite " << o.symbol << "_source[] = {";
      for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string name = array ? o.symbol + "[" + std::to_string(i) + "]" : o.symbol;
        src << (i ? ",\n    " : "") << "{\"" << name << "\", " << name << ", " << pictures[i].width << ", "
            << pictures[i].height << ", " << o.symbol << "_pixels" << i << "}";
      }
    } else {
      src << "inline constexpr SourcePicture " << o.symbol << "_source[] = {";
      for (size_t i = 0; i < pictures.size(); ++i) {
        src << (i ? ", " : "") << "{" << pictures[i].width << ", " << pictures[i].height << ", " << o.symbol
            << "_pixels" << i << "}";
      }
    }
    src << "};\n";
    write_file(o.source, src.str());
  }
  return 0;
}
