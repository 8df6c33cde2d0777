// Loading pictures into image objects, cut into cells row by row.
#include "platform/images.h"

#include <memory>
#include <new>
#include <optional>
#include <unordered_map>

#include "platform/draw_state.h"
#include "platform/handles.h"
#include "platform/picture.h"

namespace platform {

namespace {

constexpr int kMaskedBit = 2;  // flags -1 has every bit, so means masked and filtered
constexpr int kFilteredBit = 4;

std::vector<std::unique_ptr<Image>> objects;  // handle or not, every image lives here
std::unordered_map<ObjectHandle, Image*> by_handle;

// Without an alpha channel, a masked picture's pure black is its transparency.
void MaskBlack(Picture& picture) {
  if (picture.hasAlpha) return;
  for (uint32_t& p : picture.argb)
    if ((p & 0x00FFFFFF) == 0) p = 0;
}

std::vector<uint32_t> CutCell(const Picture& picture, int left, int top, int width, int height) {
  std::vector<uint32_t> cell(static_cast<size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    const uint32_t* from = &picture.argb[static_cast<size_t>(top + row) * picture.width + left];
    std::copy(from, from + width, &cell[static_cast<size_t>(row) * width]);
  }
  return cell;
}

// Which cells to cut: `count` cells of `width` by `height`, from `first` on.
struct Cells {
  int width, height, first, count;
};

LoadResult CheckCells(const Picture& picture, const Cells& c) {
  if (c.width <= 0 || c.height <= 0 || c.first < 0 || c.count <= 0)
    return LoadResult::BadCellRequest;
  const long available = static_cast<long>(picture.width / c.width) * (picture.height / c.height);
  if (static_cast<long>(c.first) + c.count > available) return LoadResult::TooFewCells;
  return LoadResult::Loaded;
}

// The cells must fit (CheckCells).
ImageObject MakeImage(Picture& picture, const Cells& c, int flags) {
  const int columns = picture.width / c.width;
  if (flags & kMaskedBit) MaskBlack(picture);
  auto image = std::make_unique<Image>();
  image->width = c.width;
  image->height = c.height;
  if (State().midHandle) {
    image->handleX = c.width / 2.0;
    image->handleY = c.height / 2.0;
  }
  image->filtered = (flags & kFilteredBit) != 0;
  for (int n = c.first; n < c.first + c.count; ++n) {
    const int left = (n % columns) * c.width;
    const int top = (n / columns) * c.height;
    image->cells.push_back({CutCell(picture, left, top, c.width, c.height)});
  }
  objects.push_back(std::move(image));
  return objects.back().get();
}

// No cells asked for: the whole picture as one cell.
LoadResult TryLoadCells(const std::string& path, std::optional<Cells> cells, int flags,
                        ImageObject& out) {
  Picture picture;
  LoadResult result = LoadPicture(path, picture);
  if (result == LoadResult::Loaded) {
    if (!cells) cells = Cells{picture.width, picture.height, 0, 1};
    result = CheckCells(picture, *cells);
  }
  if (result == LoadResult::Loaded) out = MakeImage(picture, *cells, flags);
  return result;
}

// A file that gives nothing says why on stderr. A picture that the machine
// has no room for is refused like any other, and the game runs on.
ImageObject LoadCells(const std::string& path, std::optional<Cells> cells, int flags) {
  ImageObject image = nullptr;
  LoadResult result;
  try {
    result = TryLoadCells(path, cells, flags, image);
  } catch (const std::bad_alloc&) {
    result = LoadResult::OutOfMemory;
  }
  if (result != LoadResult::Loaded) ReportLoadFailure(path, result);
  return result == LoadResult::Loaded ? image : nullptr;
}

}  // namespace

Image* FindImage(ObjectHandle handle) {
  const auto it = by_handle.find(handle);
  return it == by_handle.end() ? nullptr : it->second;
}

void ResetImages() {
  by_handle.clear();
  objects.clear();
}

}  // namespace platform

ImageObject LoadImageObject(const std::string& path, int flags) {
  return platform::LoadCells(path, std::nullopt, flags);
}

ObjectHandle LoadImage(const std::string& path, int flags) {
  return HandleFromObject(LoadImageObject(path, flags));
}

ObjectHandle LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                           int cellCount, int flags) {
  const platform::Cells cells{cellWidth, cellHeight, firstCell, cellCount};
  return HandleFromObject(platform::LoadCells(path, cells, flags));
}

ObjectHandle HandleFromObject(ImageObject image) {
  if (!image) return 0;
  if (image->handle == 0) {
    image->handle = platform::IssueHandle();
    platform::by_handle[image->handle] = image;
  }
  return image->handle;
}

int ImageWidth(ObjectHandle image) {
  const Image* i = platform::FindImage(image);
  return i ? i->width : 0;
}

int ImageHeight(ObjectHandle image) {
  const Image* i = platform::FindImage(image);
  return i ? i->height : 0;
}

int ImageFrames(ObjectHandle image) {
  const Image* i = platform::FindImage(image);
  return i ? static_cast<int>(i->cells.size()) : 0;
}
