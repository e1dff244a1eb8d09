#pragma once
#include <cstddef>

#include "framework/ByteBuf.h"

// The process-wide pool of byte buffers, kept by size class (256, then powers
// of two) so that steady traffic reuses storage instead of allocating. Safe to
// call from any thread; the pool only grows.
class ByteCache {
public:
    // 256 for up to 256 bytes (and for 0 or less), else the next power of two.
    static int GetAllocSize(int len);
    // The oldest free buffer of the class, or a new zeroed one; `clear` zeroes
    // a reused buffer's old bytes.
    static ByteBuf Alloc(int len, bool clear = false);
    // Takes the buffer's storage back; the buffer reads as disposed.
    static void Free(ByteBuf& bb);
    // A buffer for `len` holding the source's valid bytes; the source is
    // disposed. Throws std::out_of_range "Bytebuf reserve already to maxsize"
    // when the class for `len` is the source's own capacity.
    static ByteBuf Reserve(ByteBuf& src, int len);

    // Free buffers held for one size class, and emptying the pool (tests).
    static size_t FreeCount(int sizeClass);
    static void ResetForTests();
};
