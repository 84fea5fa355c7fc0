// The live objects behind the library's pointers. Every call looks its arguments up here, so a
// disposed or foreign pointer is refused instead of being dereferenced.
#include <mutex>
#include <unordered_map>

#include "platform/gdiplus/objects.h"

namespace zx::gdiplus::detail {

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<const void*, ObjectKind> live;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

const void* add(const void* key, ObjectKind kind) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.live.emplace(key, kind);
    return key;
}

bool isLive(const void* key, ObjectKind kind) {
    if (!key) return false;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.live.find(key);
    return it != r.live.end() && it->second == kind;
}

bool remove(const void* key, ObjectKind kind) {
    if (!key) return false;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.live.find(key);
    if (it == r.live.end() || it->second != kind) return false;
    r.live.erase(it);
    return true;
}

}  // namespace

// The registry keys on the public (base) pointer; the cast back is made only after the key
// was found, so it always names an object of that kind.

GpBitmap* track(std::unique_ptr<Image> image) {
    if (!image) return nullptr;
    add(static_cast<const GpImage*>(image.get()), ObjectKind::Image);
    return image.release();
}

GpGraphics* track(std::unique_ptr<Graphics> graphics) {
    add(graphics.get(), ObjectKind::Graphics);
    return graphics.release();
}

GpImageAttributes* track(std::unique_ptr<ImageAttributes> attributes) {
    add(attributes.get(), ObjectKind::ImageAttributes);
    return attributes.release();
}

Image* findImage(const GpImage* image) {
    if (!isLive(image, ObjectKind::Image)) return nullptr;
    return const_cast<Image*>(static_cast<const Image*>(static_cast<const GpBitmap*>(image)));
}

Graphics* findGraphics(const GpGraphics* graphics) {
    if (!isLive(graphics, ObjectKind::Graphics)) return nullptr;
    return const_cast<Graphics*>(static_cast<const Graphics*>(graphics));
}

ImageAttributes* findAttributes(const GpImageAttributes* attributes) {
    if (!isLive(attributes, ObjectKind::ImageAttributes)) return nullptr;
    return const_cast<ImageAttributes*>(static_cast<const ImageAttributes*>(attributes));
}

bool release(const GpImage* image) {
    Image* object = findImage(image);
    if (!object || !remove(image, ObjectKind::Image)) return false;
    delete object;
    return true;
}

bool release(const GpGraphics* graphics) {
    Graphics* object = findGraphics(graphics);
    if (!object || !remove(graphics, ObjectKind::Graphics)) return false;
    delete object;
    return true;
}

bool release(const GpImageAttributes* attributes) {
    ImageAttributes* object = findAttributes(attributes);
    if (!object || !remove(attributes, ObjectKind::ImageAttributes)) return false;
    delete object;
    return true;
}

}  // namespace zx::gdiplus::detail

namespace zx::gdiplus {

std::size_t LiveObjectCount() {
    auto& r = detail::registry();
    std::lock_guard lock(r.mutex);
    return r.live.size();
}

}  // namespace zx::gdiplus
