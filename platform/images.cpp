// Loading pictures into image objects, cut into cells row by row.
#include "platform/images.h"

#include <memory>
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

ImageObject MakeImage(Picture& picture, int cellWidth, int cellHeight, int firstCell,
                      int cellCount, int flags) {
  if (cellWidth <= 0 || cellHeight <= 0 || firstCell < 0 || cellCount <= 0) return nullptr;
  const int columns = picture.width / cellWidth;
  const long available = static_cast<long>(columns) * (picture.height / cellHeight);
  if (static_cast<long>(firstCell) + cellCount > available) return nullptr;
  if (flags & kMaskedBit) MaskBlack(picture);
  auto image = std::make_unique<Image>();
  image->width = cellWidth;
  image->height = cellHeight;
  if (State().midHandle) {
    image->handleX = cellWidth / 2.0;
    image->handleY = cellHeight / 2.0;
  }
  image->filtered = (flags & kFilteredBit) != 0;
  for (int n = firstCell; n < firstCell + cellCount; ++n) {
    const int left = (n % columns) * cellWidth;
    const int top = (n / columns) * cellHeight;
    image->cells.push_back({CutCell(picture, left, top, cellWidth, cellHeight)});
  }
  objects.push_back(std::move(image));
  return objects.back().get();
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
  platform::Picture picture;
  if (!platform::LoadPicture(path, picture)) return nullptr;
  return platform::MakeImage(picture, picture.width, picture.height, 0, 1, flags);
}

ObjectHandle LoadImage(const std::string& path, int flags) {
  return HandleFromObject(LoadImageObject(path, flags));
}

ObjectHandle LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                           int cellCount, int flags) {
  platform::Picture picture;
  if (!platform::LoadPicture(path, picture)) return 0;
  return HandleFromObject(
      platform::MakeImage(picture, cellWidth, cellHeight, firstCell, cellCount, flags));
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
