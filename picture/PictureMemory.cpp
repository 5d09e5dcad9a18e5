#include "picture/PictureMemory.h"

#include <cstdlib>
#include <mutex>
#include <sys/mman.h>
#include <unordered_map>

namespace PictureMemory {

namespace {

constexpr size_t HugePage = 2 * 1024 * 1024;
// Below this a picture is left to the ordinary allocator.
constexpr qint64 LargeBytes = 16LL * 1024 * 1024;

struct Mapping {
    void *base;
    size_t length;
};

// The large pictures' mappings by where their pixels start, for hold().
std::mutex mappingsLock;
std::unordered_map<const void *, std::weak_ptr<Mapping>> &mappings()
{
    static std::unordered_map<const void *, std::weak_ptr<Mapping>> byStart;
    return byStart;
}

// Unmapped when the picture and every hold of it have gone.
std::shared_ptr<Mapping> mapped(void *base, size_t length, const void *start)
{
    std::shared_ptr<Mapping> mapping(new Mapping{base, length}, [start](Mapping *gone) {
        {
            const std::lock_guard lock(mappingsLock);
            mappings().erase(start);
        }
        munmap(gone->base, gone->length);
        delete gone;
    });
    const std::lock_guard lock(mappingsLock);
    mappings()[start] = mapping;
    return mapping;
}

void unmap(void *info)
{
    delete static_cast<std::shared_ptr<Mapping> *>(info);
}

} // namespace

void *take(size_t bytes)
{
    if (bytes < size_t(LargeBytes))
        return std::malloc(bytes);
    void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    madvise(memory, bytes, MADV_HUGEPAGE);
    return memory;
}

void release(void *memory, size_t bytes)
{
    // The size alone tells malloc memory from a mapping, so another size than take was given could
    // free it the wrong way.
    if (bytes < size_t(LargeBytes))
        std::free(memory);
    else if (memory)
        munmap(memory, bytes);
}

QImage newPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    const qint64 bytes = qint64(width) * height * 4;
    if (bytes < LargeBytes || qint64(width) * 4 > std::numeric_limits<int>::max())
        return QImage(width, height, QImage::Format_RGB32);
    // One huge page more, so that the picture can start on a huge page's boundary.
    const size_t length = size_t(bytes) + HugePage;
    void *base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return {};
    auto *start =
        reinterpret_cast<uchar *>((reinterpret_cast<quintptr>(base) + HugePage - 1) & ~quintptr(HugePage - 1));
    madvise(start, size_t(bytes), MADV_HUGEPAGE); // only advice: without it, ordinary pages
    auto *mapping = new std::shared_ptr<Mapping>(mapped(base, length, start));
    QImage picture(start, width, height, qsizetype(width) * 4, QImage::Format_RGB32, unmap, mapping);
    if (picture.isNull())
        delete mapping;
    return picture;
}

std::shared_ptr<void> hold(const QImage &picture)
{
    const std::lock_guard lock(mappingsLock);
    const auto found = mappings().find(picture.constBits());
    return found == mappings().end() ? nullptr : std::shared_ptr<void>(found->second.lock());
}

} // namespace PictureMemory
