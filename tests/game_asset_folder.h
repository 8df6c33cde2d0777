// A small, complete set of the game's picture and sound files in a folder of
// its own, so that tests of loading and of the whole program see every load
// succeed whether or not the generated assets have been built.
//
// Every file is tiny, but strips hold exactly the cells the game cuts from
// them, and every single picture gets its own width (see widthOf), so a test
// can tell which file ended up in which table slot.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_images.h"

namespace game_assets {

namespace fs = std::filesystem;

// Pictures cut into square cells: path, cell size, cell count.
struct Strip {
  const char* path;
  int cell;
  int cells;
};

inline const std::vector<Strip>& strips() {
  static const std::vector<Strip> list = {
      {"animate/exp1.bmp", 64, 8},  {"animate/exp2.bmp", 64, 8},  {"animate/exp3.bmp", 160, 16},
      {"animate/exp4.bmp", 64, 8},  {"animate/exp5.bmp", 64, 6},  {"animate/exp6.bmp", 64, 8},
      {"animate/exp7.bmp", 64, 40}, {"bullets/1.bmp", 32, 4},     {"bullets/2.bmp", 64, 4},
      {"bullets/3.bmp", 32, 4},     {"bullets/4.bmp", 32, 4},     {"bullets/5.bmp", 32, 4},
      {"bullets/6.bmp", 32, 4},     {"bullets/7.bmp", 32, 4},     {"bullets/8.bmp", 32, 4},
      {"bullets/9.bmp", 32, 4},
  };
  return list;
}

// Whole pictures; the index in this list gives the picture's width.
inline const std::vector<std::string>& pictures() {
  static const std::vector<std::string> list = {
      "panels/dznak.jpg",     "GFX/kontr.bmp",        "GFX/kesa.bmp",
      "GFX/kor.bmp",          "GFX/i.bmp",            "GFX/out.bmp",
      "GFX/prod.bmp",         "GFX/shop.bmp",         "radars/1.bmp",
      "GFX/base.jpg",         "turbins/1.bmp",        "oblom/1.bmp",
      "oblom/2.bmp",          "oblom/3.bmp",          "objects/ship1.bmp",
      "objects/ship2.bmp",    "objects/ship3.bmp",    "objects/ship4.bmp",
      "objects/ship5.bmp",    "objects/ship6push.bmp", "objects/ship6.bmp",
      "objects/ship7.bmp",    "objects/ship8.bmp",    "objects/ship9push.bmp",
      "objects/ship9.bmp",    "galaktik/planet1.png", "galaktik/planet2.png",
      "galaktik/stars.jpg",   "pag/1.bmp",            "pag/2.bmp",
      "pag/3.bmp",            "galaktik/starmap.bmp", "galaktik/starmap2.bmp",
      "GFX/pric.bmp",
  };
  return list;
}

inline const std::vector<std::string>& sounds() {
  static const std::vector<std::string> list = {
      "music/Boy1.ogg", "sounds/button.wav", "sounds/buttonpress.wav",
      "sounds/1.wav",   "sounds/2.wav",      "sounds/3.wav",
      "sounds/4.wav",   "sounds/5.wav",      "sounds/6.wav",
      "sounds/7.wav",   "sounds/8.wav",      "sounds/9.wav",
  };
  return list;
}

// The width of a BMP picture of this folder. JPEG and PNG pictures are 8 wide.
inline int widthOf(const std::string& path) {
  const auto& list = pictures();
  for (size_t i = 0; i < list.size(); i++)
    if (list[i] == path) return 10 + static_cast<int>(i);
  return 0;
}

inline std::vector<uint8_t> fromBase64(const std::string& text) {
  static const std::string digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    size_t v = digits.find(c);
    if (v == std::string::npos) continue;  // padding
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

// An 8x8 grey JPEG, an 8x8 half-transparent PNG and a short Ogg Vorbis sound.
inline const char* const JPEG_8X8 =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1R"
    "V19iZ2hnPk1xeXBkeFxlZ2P/2wBDARESEhgVGC8aGi9jQjhCY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2Nj"
    "Y2NjY2NjY2NjY2NjY2P/wAARCAAIAAgDASIAAhEBAxEB/8QAFAABAAAAAAAAAAAAAAAAAAAAAP/EABQQAQAAAAAAAAAAAAAA"
    "AAAAAAD/xAAUAQEAAAAAAAAAAAAAAAAAAAAA/8QAFBEBAAAAAAAAAAAAAAAAAAAAAP/aAAwDAQACEQMRAD8AAA//2Q==";
inline const char* const PNG_8X8 =
    "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAYAAADED76LAAAAFklEQVQY02NscFCoZ8ADmBgIgOGhAABv8wFvf/ltUAAAAABJ"
    "RU5ErkJggg==";
inline const char* const OGG_SHORT =
    "T2dnUwACAAAAAAAAAAABAAAAAAAAAAQYzSMBHgF2b3JiaXMAAAAAAUAfAAAAAAAAQB8AAAAAAACZAU9nZ1MAAAAAAAAAAAAA"
    "AQAAAAEAAABsy1XYCkT//////////5ADdm9yYmlzNAAAAFhpcGguT3JnIGxpYlZvcmJpcyBJIDIwMjAwNzA0IChSZWR1Y2lu"
    "ZyBFbnZpcm9ubWVudCkAAAAAAQV2b3JiaXMPQkNWAQAAAQAMUhQhJRlTSmMIlVJSKQUdY1BbRx1j1DlGIWQQU4hJGaV7TyqV"
    "WErIEVJYKUUdU0xTSZVSlilFHWMUU0ghU9YxZaFzFEuGSQklbE2udBZL6JljljFGHWPOWkqdY9YxRR1jUlJJoXMYOmYlZBQ6"
    "RsXoYnwwOpWiQii+x95S6S2FiluKvdcaU+sthBhLacEIYXPttdXcSmrFGGOMMcbF4lMogtCQVQAAAQAAQAQBQkNWAQAKAADC"
    "UAxFUYDQkFUAQAYAgAAURXEUx3EcR5IkywJCQ1YBAEAAAAIAACiO4SiSI0mSZFmWZVmWpnmWqLmqL/uuLuuu7eq6DoSGrAQA"
    "gAAAGEahdUwqgxBDykOEFGPQM6MQQwxMxhxjTjSkDDKIM8WQMohbLC6oEAShISsCgCgAAMAYxBhiDDnnpGRSIueYlE5KA52j"
    "1FHKKJUUS4wZpRJbiTGCzlHqKGWUQoylxYxSibHEVAAAQIADAECAhVBoyIoAIAoAgDAGKYWUQowp5hRziDHlHIMMMcYgZM4p"
    "6BiTTkrlnJPOSYkYY84xB5VzTkrnpHLQScmkEwAAEOAAABBgIRQasiIAiBMAMEiSplmaJoqWpomiZ4qq6omiqlqeZ5qeaaqq"
    "Z5qqaqqq65qq6sqW55mmZ5qq6pmmqoqm6rqmqrqup6q2bLqqLpuuatuu7Pq2a7u+7qmqbJuqK+um6sq66sq27rq27Uuep6qi"
    "qrquZ6quq7qubquua9uaasquqbqybbquLbuybOuuLOu6ZqqubLqqLZuuLOuu7Nq2Ksu6L7qubquyrPuqLPu+bOu67tq68Iuu"
    "a+uqLOu+Ksu+Mdu28Mu6LhyTJ6qqp6qu65mq66qua9uq69q6ppqubLquLZuqK9uqLOu2K8u2rpmqLJuuK9um68qyKsu+78qy"
    "bouu6+umLOu6KsvC7uq6Mcy2rfui6+q6Ksu6r8qyrru67vuybgu7pqq6bsqyr5uyrPu2rgvLrNu6Mbqu76uyLfyqLAu/rvvC"
    "Mus+Y3RdX1dtWRhW2fZ93feVY9Z1YVltW/ldW2e8vm4Mu278yq0Ly7LatrHMuq0sr68bwy7sfFv4lZqq2rbpurpuyrKvy7ou"
    "tHXdV0bX9X3Vtn1flWXft4VfaRvDsIyuq/uqLOvCa8vKL+u6sOzCLyyrbSu/q+vKMNu6sNy+sCy/7gvLqtu+7+q60rV1Zbl9"
    "n7Ert/ELAAAYcAAACDChDBQasiIAiBMAQBByDikGoWIKQgihpBBCKhVjUjLmpGTOSSmllBRKSa1iTErmnJTMMSmhlJZKKamE"
    "UloqpcQUSmktpdZiSqnFUEprpaTWSkmtpZRiTK3FGDEmJXNOSuaclJJSayWV1jLnKGUOSuogpJRKKq2k1GLmnKQOOisdhNRK"
    "KjGVlGILqcRWSmqtpBRjKzHV1FqOIaUYS0qxlZRabTHV1lqrNWJMSuaclMw5KiWl1koqrWXOSeogtNQ5KKmk1GIqKcXKOUkd"
    "hJQyyKiUlForqcQSUomttBRjKanF1GKuKcUWQ0ktlpRaLKnE1mKMtbVUUyelxZJSjCWVGFusubbWagylxFZKi7GklFtrMdcW"
    "Y46hpBZLK7GVlFpsteXYWss1tVRjSq3WFmONMeWUa609p9ZiTTHV2lqsudWWW8y1505Ka6WUFktKMbbWYo0x5hxKaa2kFFsp"
    "KcbWWq2txVxDKbGV0losqcTYYqy1xVZjaq3GFlutpbVaa629xlZbLq3V3GKsPbWUa6y15lhTbQUAAAw4AAAEmFAGCg1ZCQBE"
    "AQAAxjDGGIRGKceck9Io5ZxzUirnIISQUuYchBBSypyDUEpLmXMQSkkplJJSaq2FUlJqrbUCAAAKHAAAAmzQlFgcoNCQlQBA"
    "KgCAwXE0TRRV1XV9X7EsUVRV15Vt41csTRRVVXZtW/g1UVRV17Vt2xZ+TRRVVXZl2baFoqq6sm3bsm4Lw6iqrmvbsm3rqK6r"
    "27qt27ovVF1Zlm1bt3Ud17Z13fZ1XfgZs23rtm7rvvAjDEff+CHk4/t0QggAAE9wAAAqsGF1hJOiscBCQ1YCABkAAIAxShmF"
    "GDNIMaYYY0wxxpgAAIABBwCAABPKQKEhKwKAKAAAwDnnnHPOOeecc84555xzzjnnnHOOMcYYY4wxxhhjjDHGGGOMMcYYY4wx"
    "xhhjjDHGGGNMAMBOhAPAToSFUGjISgAgHAAAQAghKSmllFJKEVPOQUkppZRSqhSDjEpKKaWUUqQUdZRSSimllCKloKSSUkop"
    "pZRJSSmllFJKKaWMOkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWU"
    "UkoppZRSSimlVEoppZRSSimllFJKKaUUAGDy4AAAlWDjDCtJZ4WjwYWGrAQAcgMAAIUYgxBCaa2kVFJKJVXOQSgllJRKSimV"
    "lFKqmIMQSiqppZJSSim10kEooZRQSikllFJKKCWEEEoJoZRUQiuphFJKB6GEEkIpoYRUSikllM5BKCGFDkJJpZTUQkgddFRS"
    "KSGVUkopJaWUOgihlJJSSy2VUlpKqXQSUimpldRSaqm1klIJoaRWSkklpdJaSSW1EkpJJaWUUksphVRSSSWEklIqJbWWWkqp"
    "tdZSSKmVlFJKqaXUUkolpZBKSqmUklJqJZWUUmohlZRKSSmk1EoppaRUQkmppVJaSi21lEpJqbRUUkmllJRKSSmlUkpLKaUS"
    "SkqppZRaSSmFklJKKZWSUksltVRKCiWllFJJqbSUUksplZJSAQBABw4AAAFGVFqInWZceQSOKGSYgAIAAEAAQIAJIDBAUDAK"
    "QYAwAgEAAAAAwAAAHwAARwEQEdGcwQFCgsICQ4PDAwAAAAAAAAAAAAAAgE9nZ1MABCADAAAAAAAAAQAAAAIAAADkCOD6BR8g"
    "ICUgkqu+6xIA9FfBA+0HMEBGRn5qF0AmAADg8SMAAIC3AKatmdO8pAA8eAfAAMAGuIoGAMCB5FoHAPCrIgAAwFEApq2Z03wJ"
    "AEq9lDxYDwADgL4F4FNbAADAr4oAAAAPEwCWrD5FUgAuUAYAAGCfAAAAqIB2DwAAAAAAQFrEoPT1KxAB+CMAgmjzHkoAiDaP"
    "B28ANMD295jfEqiKEwAA4HUUAAB/DAA=";

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}

// A tenth of a second of a quiet square wave, 16-bit mono.
inline std::vector<uint8_t> wav() {
  const int samples = 2205;
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  put32(b, 36 + samples * 2);
  for (char c : std::string("WAVEfmt ")) b.push_back(c);
  put32(b, 16);
  put16(b, 1);
  put16(b, 1);
  put32(b, 22050);
  put32(b, 44100);
  put16(b, 2);
  put16(b, 16);
  for (char c : std::string("data")) b.push_back(c);
  put32(b, samples * 2);
  for (int i = 0; i < samples; i++) put16(b, (i / 50) % 2 ? 0x0400 : 0xfc00);
  return b;
}

// Makes the folder, fills it and works from it until destroyed.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::path(TestTempFolder()) / "assets-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    for (const Strip& s : strips()) write(s.path, GreyBmp(s.cell * s.cells, s.cell));
    for (const std::string& p : pictures()) write(p, picture(p));
    for (const std::string& p : sounds())
      write(p, p.ends_with(".ogg") ? fromBase64(OGG_SHORT) : wav());
    previous_ = fs::current_path();
    fs::current_path(root_);
  }
  ~Folder() {
    fs::current_path(previous_);
    fs::remove_all(root_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Takes one file away, as if it were missing.
  void remove(const std::string& path) { fs::remove(root_ / path); }

 private:
  static std::vector<uint8_t> picture(const std::string& path) {
    if (path.ends_with(".jpg")) return fromBase64(JPEG_8X8);
    if (path.ends_with(".png")) return fromBase64(PNG_8X8);
    return GreyBmp(widthOf(path), 8);
  }
  void write(const std::string& path, const std::vector<uint8_t>& bytes) {
    fs::path file = root_ / path;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path root_;
  fs::path previous_;
};

}  // namespace game_assets
