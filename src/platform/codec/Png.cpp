/*
 * Converts between PNG data in memory and Bitmap pixels, four bytes each in RGBA order, through
 * libpng's simplified png_image interface. Both directions refuse a side of zero or above
 * kPngMaxSide before the pixel buffers are sized or read. Library failures pass through
 * ImageError, which builds the message and releases the image.
 */
#include "platform/codec/Png.h"

#include <png.h>

#include <string>

namespace platform {

namespace {

std::string ImageError(png_image& image, const char* what) {
    std::string text = std::string("png: ") + what;
    if (image.message[0]) text += std::string(": ") + image.message;
    png_image_free(&image);
    return text;
}

}  // namespace

CodecResult<Bitmap> PngDecode(std::span<const uint8_t> png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header, so the size can be checked before memory is taken for the pixels.
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return CodecResult<Bitmap>::Fail(ImageError(image, "not a picture"));
    if (image.width == 0 || image.height == 0 || image.width > kPngMaxSide || image.height > kPngMaxSide) {
        // The read is abandoned halfway here, so its state must be freed by hand;
        // png_image_finish_read releases it otherwise.
        png_image_free(&image);
        return CodecResult<Bitmap>::Fail("png: picture size out of range");
    }
    // Set after the header is read, since that step fills in the file's own format; libpng then
    // converts to RGBA.
    image.format = PNG_FORMAT_RGBA;
    Bitmap out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
        return CodecResult<Bitmap>::Fail(ImageError(image, "corrupt picture"));
    return out;
}

CodecResult<std::vector<uint8_t>> PngEncode(const Bitmap& bitmap) {
    using Bytes = CodecResult<std::vector<uint8_t>>;
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > kPngMaxSide || bitmap.height > kPngMaxSide)
        return Bytes::Fail("png: picture size out of range");
    // Row stride 0 below means tightly packed rows, so a 2 by 3 picture must hold exactly 24 bytes
    // or libpng would read past the end.
    if (bitmap.rgba.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4)
        return Bytes::Fail("png: pixel count does not match the size");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, this call only works out the encoded size; the second one writes into a
    // buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.rgba.data(), 0, nullptr))
        return Bytes::Fail(ImageError(image, "cannot encode"));
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.rgba.data(), 0, nullptr))
        return Bytes::Fail(ImageError(image, "cannot encode"));
    out.resize(size);
    png_image_free(&image);
    return out;
}

}  // namespace platform
