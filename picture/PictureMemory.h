#pragma once
// Memory for large pictures. Touching fresh memory for the first time costs
// the kernel a fault per page, which for a photo of a hundred megapixels is
// a good part of its decode; memory backed by huge pages faults once per
// two megabytes instead.
#include <QImage>

#include <memory>

namespace PictureMemory {

// A new, uninitialised Format_RGB32 picture, null when it cannot be had.
// A large one lies in memory the kernel may back with huge pages.
QImage newPicture(int width, int height);

// Keeps the memory of a large picture made by newPicture past the
// picture's own end, until the last copy of what this returns goes: for a
// thread that finishes its work on the rows after the decoder that owns the
// picture has given up. Nothing for a smaller picture.
std::shared_ptr<void> hold(const QImage &picture);

// Memory of bytes for a decoder's own large buffers, freed with release and
// the same size; null when it cannot be had.
void *take(size_t bytes);
void release(void *memory, size_t bytes);

} // namespace PictureMemory
