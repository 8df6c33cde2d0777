// A small, complete set of the game's picture and sound files in a folder of
// its own, so that tests of loading and of the whole program see every load
// succeed whether or not the generated assets have been built.
//
// Every file is tiny, but strips hold exactly the cells the game cuts from
// them, and every single picture gets its own width (see WidthOf), so a test
// can tell which file ended up in which table slot.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "support/temp_folder.h"
#include "support/test_images.h"

namespace game_assets {

namespace fs = std::filesystem;

// The files of one kind, in the order the game loads them.
inline std::vector<AssetFile> FilesOf(AssetKind kind) {
  std::vector<AssetFile> list;
  for (const AssetFile& f : asset_files())
    if (f.kind == kind) list.push_back(f);
  return list;
}

// What the game holds for a file that loaddock or perem loads: the handle in
// the file's table slot or dock-screen variable. The particle pictures are
// image objects, and asking for their handle issues one. The files that the
// main routine keeps to itself give 0.
inline int KeptHandle(const AssetFile& f) {
  const int n = f.slot;
  switch (f.use) {
    case AssetUse::Dock: {
      const int* const kept[] = {&GFXpan1, &GFXkesa, &GFXkor,  &GFXi, &GFXout,
                                 &GFXprod, &GFXshop, &buttons, &press};
      return *kept[n - 1];
    }
    case AssetUse::Animation: return animate[n];
    case AssetUse::Radar: return radars[n];
    case AssetUse::BaseImage: return baseimage[n];
    case AssetUse::Particle: return HandleFromObject(t_fire[n]);
    case AssetUse::Ship: return shipim[n];
    case AssetUse::TurretBase: return botom[n];
    case AssetUse::FarLayer: return downspace[n];
    case AssetUse::Blip: return pag[n];
    case AssetUse::Bullet: return Bulletim[n];
    case AssetUse::ShotSound: return bulletsound[n];
    default: return 0;
  }
}

// The width of a BMP picture of this folder: 10 for the first whole picture
// that the game loads, 11 for the next, and so on. JPEG and PNG pictures are
// 8 wide.
inline int WidthOf(const std::string& path) {
  int width = 10;
  for (const AssetFile& f : FilesOf(AssetKind::Picture)) {
    if (path == f.path) return width;
    width++;
  }
  return 0;
}

inline std::vector<uint8_t> FromBase64(const std::string& text) {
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
    "/9j/4AAQSkZJRgABAQAAAQABAAD/"
    "2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1R"
    "V19iZ2hnPk1xeXBkeFxlZ2P/"
    "2wBDARESEhgVGC8aGi9jQjhCY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2Nj"
    "Y2NjY2NjY2NjY2NjY2P/wAARCAAIAAgDASIAAhEBAxEB/8QAFAABAAAAAAAAAAAAAAAAAAAAAP/"
    "EABQQAQAAAAAAAAAAAAAA"
    "AAAAAAD/xAAUAQEAAAAAAAAAAAAAAAAAAAAA/8QAFBEBAAAAAAAAAAAAAAAAAAAAAP/aAAwDAQACEQMRAD8AAA//2Q==";
inline const char* const PNG_8X8 =
    "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAYAAADED76LAAAAFklEQVQY02NscFCoZ8ADmBgIgOGhAABv8wFvf/"
    "ltUAAAAABJ"
    "RU5ErkJggg==";
inline const char* const OGG_SHORT =
    "T2dnUwACAAAAAAAAAAABAAAAAAAAAAQYzSMBHgF2b3JiaXMAAAAAAUAfAAAAAAAAQB8AAAAAAACZAU9nZ1MAAAAAAAAAAA"
    "AA"
    "AQAAAAEAAABsy1XYCkT//////////"
    "5ADdm9yYmlzNAAAAFhpcGguT3JnIGxpYlZvcmJpcyBJIDIwMjAwNzA0IChSZWR1Y2lu"
    "ZyBFbnZpcm9ubWVudCkAAAAAAQV2b3JiaXMPQkNWAQAAAQAMUhQhJRlTSmMIlVJSKQUdY1BbRx1j1DlGIWQQU4hJGaV7Ty"
    "qV"
    "WErIEVJYKUUdU0xTSZVSlilFHWMUU0ghU9YxZaFzFEuGSQklbE2udBZL6JljljFGHWPOWkqdY9YxRR1jUlJJoXMYOmYlZB"
    "Q6"
    "RsXoYnwwOpWiQii+x95S6S2FiluKvdcaU+"
    "sthBhLacEIYXPttdXcSmrFGGOMMcbF4lMogtCQVQAAAQAAQAQBQkNWAQAKAADC"
    "UAxFUYDQkFUAQAYAgAAURXEUx3EcR5IkywJCQ1YBAEAAAAIAACiO4SiSI0mSZFmWZVmWpnmWqLmqL/"
    "uuLuuu7eq6DoSGrAQA"
    "gAAAGEahdUwqgxBDykOEFGPQM6MQQwxMxhxjTjSkDDKIM8WQMohbLC6oEAShISsCgCgAAMAYxBhiDDnnpGRSIueYlE5KA5"
    "2j"
    "1FHKKJUUS4wZpRJbiTGCzlHqKGWUQoylxYxSibHEVAAAQIADAECAhVBoyIoAIAoAgDAGKYWUQowp5hRziDHlHIMMMcYgZM"
    "4p"
    "6BiTTkrlnJPOSYkYY84xB5VzTkrnpHLQScmkEwAAEOAAABBgIRQasiIAiBMAMEiSplmaJoqWpomiZ4qq6omiqlqeZ5qeaa"
    "qq"
    "Z5qqaqqq65qq6sqW55mmZ5qq6pmmqoqm6rqmqrqup6q2bLqqLpuuatuu7Pq2a7u+7qmqbJuqK+"
    "um6sq66sq27rq27Uuep6qi"
    "qrquZ6quq7qubquua9uaasquqbqybbquLbuybOuuLOu6ZqqubLqqLZuuLOuu7Nq2Ksu6L7qubquyrPuqLPu+"
    "bOu67tq68Iuu"
    "a+uqLOu+Ksu+Mdu28Mu6LhyTJ6qqp6qu65mq66qua9uq69q6ppqubLquLZuqK9uqLOu2K8u2rpmqLJuuK9um68qyKsu+"
    "78qy"
    "bouu6+umLOu6KsvC7uq6Mcy2rfui6+q6Ksu6r8qyrru67vuybgu7pqq6bsqyr5uyrPu2rgvLrNu6Mbqu76uyLfyqLAu/"
    "rvvC"
    "Mus+Y3RdX1dtWRhW2fZ93feVY9Z1YVltW/"
    "ldW2e8vm4Mu278yq0Ly7LatrHMuq0sr68bwy7sfFv4lZqq2rbpurpuyrKvy7ou"
    "tHXdV0bX9X3Vtn1flWXft4VfaRvDsIyuq/uqLOvCa8vKL+u6sOzCLyyrbSu/q+vKMNu6sNy+sCy/"
    "7gvLqtu+7+q60rV1Zbl9"
    "n7Ert/"
    "ELAAAYcAAACDChDBQasiIAiBMAQBByDikGoWIKQgihpBBCKhVjUjLmpGTOSSmllBRKSa1iTErmnJTMMSmhlJZKKamE"
    "UloqpcQUSmktpdZiSqnFUEprpaTWSkmtpZRiTK3FGDEmJXNOSuaclJJSayWV1jLnKGUOSuogpJRKKq2k1GLmnKQOOisdhN"
    "RK"
    "KjGVlGILqcRWSmqtpBRjKzHV1FqOIaUYS0qxlZRabTHV1lqrNWJMSuaclMw5KiWl1koqrWXOSeogtNQ5KKmk1GIqKcXKOU"
    "kd"
    "hJQyyKiUlForqcQSUomttBRjKanF1GKuKcUWQ0ktlpRaLKnE1mKMtbVUUyelxZJSjCWVGFusubbWagylxFZKi7GklFtrMd"
    "cW"
    "Y46hpBZLK7GVlFpsteXYWss1tVRjSq3WFmONMeWUa609p9ZiTTHV2lqsudWWW8y1505Ka6WUFktKMbbWYo0x5hxKaa2kFF"
    "sp"
    "KcbWWq2txVxDKbGV0losqcTYYqy1xVZjaq3GFlutpbVaa629xlZbLq3V3GKsPbWUa6y15lhTbQUAAAw4AAAEmFAGCg1ZCQ"
    "BE"
    "AQAAxjDGGIRGKceck9Io5ZxzUirnIISQUuYchBBSypyDUEpLmXMQSkkplJJSaq2FUlJqrbUCAAAKHAAAAmzQlFgcoNCQlQ"
    "BA"
    "KgCAwXE0TRRV1XV9X7EsUVRV15Vt41csTRRVVXZtW/"
    "g1UVRV17Vt2xZ+TRRVVXZl2baFoqq6sm3bsm4Lw6iqrmvbsm3rqK6r"
    "27qt27ovVF1Zlm1bt3Ud17Z13fZ1XfgZs23rtm7rvvAjDEff+CHk4/"
    "t0QggAAE9wAAAqsGF1hJOiscBCQ1YCABkAAIAxShmF"
    "GDNIMaYYY0wxxpgAAIABBwCAABPKQKEhKwKAKAAAwDnnnHPOOeecc84555xzzjnnnHOOMcYYY4wxxhhjjDHGGGOMMcYYY4"
    "wx"
    "xhhjjDHGGGNMAMBOhAPAToSFUGjISgAgHAAAQAghKSmllFJKEVPOQUkppZRSqhSDjEpKKaWUUqQUdZRSSimllCKloKSSUk"
    "op"
    "pZRJSSmllFJKKaWMOkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKa"
    "WU"
    "UkoppZRSSimlVEoppZRSSimllFJKKaUUAGDy4AAAlWDjDCtJZ4WjwYWGrAQAcgMAAIUYgxBCaa2kVFJKJVXOQSgllJRKSi"
    "mV"
    "lFKqmIMQSiqppZJSSim10kEooZRQSikllFJKKCWEEEoJoZRUQiuphFJKB6GEEkIpoYRUSikllM5BKCGFDkJJpZTUQkgddF"
    "RS"
    "KSGVUkopJaWUOgihlJJSSy2VUlpKqXQSUimpldRSaqm1klIJoaRWSkklpdJaSSW1EkpJJaWUUksphVRSSSWEklIqJbWWWk"
    "qp"
    "tdZSSKmVlFJKqaXUUkolpZBKSqmUklJqJZWUUmohlZRKSSmk1EoppaRUQkmppVJaSi21lEpJqbRUUkmllJRKSSmlUkpLKa"
    "US"
    "SkqppZRaSSmFklJKKZWSUksltVRKCiWllFJJqbSUUksplZJSAQBABw4AAAFGVFqInWZceQSOKGSYgAIAAEAAQIAJIDBAUD"
    "AK"
    "QYAwAgEAAAAAwAAAHwAARwEQEdGcwQFCgsICQ4PDAwAAAAAAAAAAAAAAgE9nZ1MABCADAAAAAAAAAQAAAAIAAADkCOD6BR"
    "8g"
    "ICUgkqu+6xIA9FfBA+"
    "0HMEBGRn5qF0AmAADg8SMAAIC3AKatmdO8pAA8eAfAAMAGuIoGAMCB5FoHAPCrIgAAwFEApq2Z03wJ"
    "AEq9lDxYDwADgL4F4FNbAADAr4oAAAAPEwCWrD5FUgAuUAYAAGCfAAAAqIB2DwAAAAAAQFrEoPT1KxAB+"
    "CMAgmjzHkoAiDaP"
    "B28ANMD295jfEqiKEwAA4HUUAAB/DAA=";

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}

// A tenth of a second of a quiet square wave, 16-bit mono.
inline std::vector<uint8_t> wav() {
  const int samples = 2205;
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  Put32(b, 36 + samples * 2);
  for (char c : std::string("WAVEfmt ")) b.push_back(c);
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, 22050);
  Put32(b, 44100);
  Put16(b, 2);
  Put16(b, 16);
  for (char c : std::string("data")) b.push_back(c);
  Put32(b, samples * 2);
  for (int i = 0; i < samples; i++) Put16(b, (i / 50) % 2 ? 0x0400 : 0xfc00);
  return b;
}

// Makes the folder, fills it and works from it until destroyed.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::path(TestTempFolder()) / "assets-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    for (const AssetFile& f : asset_files()) write(f.path, StandIn(f));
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
  static std::vector<uint8_t> StandIn(const AssetFile& f) {
    const std::string path = f.path;
    if (f.kind == AssetKind::Strip) return GreyBmp(f.cell * f.cells, f.cell);
    if (path.ends_with(".ogg")) return FromBase64(OGG_SHORT);
    if (path.ends_with(".wav")) return wav();
    if (path.ends_with(".jpg")) return FromBase64(JPEG_8X8);
    if (path.ends_with(".png")) return FromBase64(PNG_8X8);
    return GreyBmp(WidthOf(path), 8);
  }
  void write(const std::string& path, const std::vector<uint8_t>& bytes) {
    fs::path file = root_ / path;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  fs::path root_;
  fs::path previous_;
};

}  // namespace game_assets
