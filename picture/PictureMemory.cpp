/*
 * Allocates pixel memory: requests of 16 MB and up get an anonymous mapping with a huge-page hint,
 * smaller ones the ordinary allocator. newPicture ties its mapping to a QImage that unmaps it,
 * while memory from take has to be handed back through release.
 */
#include "picture/PictureMemory.h"

#include <cstdlib>
#include <sys/mman.h>

namespace PictureMemory {

namespace {

constexpr size_t HugePage = 2 * 1024 * 1024;
// Below this a picture is left to the ordinary allocator.
constexpr qint64 LargeBytes = 16LL * 1024 * 1024;

struct Mapping {
    void *base;
    size_t length;
};

void unmap(void *info)
{
    auto *mapping = static_cast<Mapping *>(info);
    munmap(mapping->base, mapping->length);
    delete mapping;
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
    // Rounds up to a 2 MB boundary: a base at 3 MB starts the picture at 4 MB. The skipped part is
    // always less than the one huge page added.
    auto *start =
        reinterpret_cast<uchar *>((reinterpret_cast<quintptr>(base) + HugePage - 1) & ~quintptr(HugePage - 1));
    madvise(start, size_t(bytes), MADV_HUGEPAGE); // only advice: without it, ordinary pages
    // Qt runs unmap when the last image sharing these pixels goes; it needs base and the full
    // length, as start may lie past the mapping's beginning.
    QImage picture(start, width, height, qsizetype(width) * 4, QImage::Format_RGB32, unmap, new Mapping{base, length});
    if (picture.isNull())
        munmap(base, length);
    return picture;
}

} // namespace PictureMemory
