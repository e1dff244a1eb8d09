#include "platform/codec/Lzma.h"

#include <lzma.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

using Bytes = CodecResult<std::vector<uint8_t>>;

struct Stream {
    lzma_stream s = LZMA_STREAM_INIT;
    ~Stream() { lzma_end(&s); }
};

std::string Why(const char* what, lzma_ret r) {
    return std::string("lzma: ") + what + " (code " + std::to_string(r) + ")";
}

}  // namespace

Bytes LzmaAloneCompress(std::span<const uint8_t> input) {
    lzma_options_lzma opt;
    if (lzma_lzma_preset(&opt, LZMA_PRESET_DEFAULT)) return Bytes::Fail("lzma: no default preset");
    // A dictionary beyond the input buys nothing and costs memory on both sides.
    uint32_t dict = LZMA_DICT_SIZE_MIN;
    while (dict < input.size() && dict < opt.dict_size) dict <<= 1;
    opt.dict_size = dict;
    opt.ext_flags = 0;  // no end marker: the header carries the length
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};

    Stream st;
    if (lzma_ret r = lzma_raw_encoder(&st.s, filters); r != LZMA_OK)
        return Bytes::Fail(Why("encoder init failed", r));

    std::vector<uint8_t> out(kLzmaHeaderSize + input.size() + input.size() / 2 + 64);
    out[0] = static_cast<uint8_t>((opt.pb * 5 + opt.lp) * 9 + opt.lc);
    for (int i = 0; i < 4; ++i) out[1 + i] = static_cast<uint8_t>(opt.dict_size >> (8 * i));
    uint64_t len = input.size();
    for (int i = 0; i < 8; ++i) out[5 + i] = static_cast<uint8_t>(len >> (8 * i));

    st.s.next_in = input.data();
    st.s.avail_in = input.size();
    size_t used = kLzmaHeaderSize;
    for (;;) {
        st.s.next_out = out.data() + used;
        st.s.avail_out = out.size() - used;
        lzma_ret r = lzma_code(&st.s, LZMA_FINISH);
        used = out.size() - st.s.avail_out;
        if (r == LZMA_STREAM_END) break;
        if (r != LZMA_OK) return Bytes::Fail(Why("encoding failed", r));
        if (st.s.avail_out == 0) out.resize(out.size() * 2);
    }
    out.resize(used);
    return out;
}

Bytes LzmaAloneDecompress(std::span<const uint8_t> input, int64_t maxUnpacked) {
    if (input.size() < kLzmaHeaderSize) return Bytes::Fail("lzma: input shorter than its header");
    uint64_t raw = 0;
    for (int i = 0; i < 8; ++i) raw |= uint64_t{input[5 + static_cast<size_t>(i)]} << (8 * i);
    const bool known = raw != kLzmaUnknownSize;
    auto length = static_cast<int64_t>(raw);
    if (known && length < 0) return Bytes::Fail("lzma: negative unpacked length");
    if (known && length > maxUnpacked)
        return Bytes::Fail("lzma: unpacked length " + std::to_string(length) + " above the limit");
    // The most this stream may produce: its stated length, or the cap when
    // the writer did not know the length and ends the stream with a marker.
    const auto limit = static_cast<size_t>(known ? length : std::max<int64_t>(maxUnpacked, 0));

    lzma_filter filters[] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_ret r = lzma_properties_decode(&filters[0], nullptr, input.data(), 5); r != LZMA_OK)
        return Bytes::Fail(Why("bad coder properties", r));
    auto* opt = static_cast<lzma_options_lzma*>(filters[0].options);
    struct Free {
        void* p;
        ~Free() { std::free(p); }
    } freeOpt{opt};
    // Matches never reach before the start of the output, so the dictionary
    // need not be larger than the most it may hold; this keeps a hostile
    // header from asking for GiBs.
    if (opt->dict_size > limit)
        opt->dict_size = std::max<uint32_t>(LZMA_DICT_SIZE_MIN, static_cast<uint32_t>(limit));
    filters[0].id = LZMA_FILTER_LZMA1EXT;
    opt->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    lzma_set_ext_size(*opt, known ? raw : LZMA_VLI_UNKNOWN);

    std::vector<uint8_t> out;
    if (known && length == 0) return out;
    Stream st;
    if (lzma_ret r = lzma_raw_decoder(&st.s, filters); r != LZMA_OK)
        return Bytes::Fail(Why("decoder init failed", r));
    st.s.next_in = input.data() + kLzmaHeaderSize;
    st.s.avail_in = input.size() - kLzmaHeaderSize;
    // The output grows with what the stream yields, not with what the header
    // claims. One byte past the limit lets the decoder see the end of a stream
    // that fills the limit exactly, and shows one that runs over it.
    const size_t room = limit + 1;
    out.resize(std::min(room, kLzmaFirstChunk));
    size_t produced = 0;
    lzma_ret r;
    for (;;) {
        st.s.next_out = out.data() + produced;
        st.s.avail_out = out.size() - produced;
        size_t before = st.s.avail_in + st.s.avail_out;
        r = lzma_code(&st.s, LZMA_FINISH);
        produced = out.size() - st.s.avail_out;
        if (r != LZMA_OK) break;
        if (produced > limit) break;
        if (st.s.avail_out == 0) {
            out.resize(std::min(room, out.size() * 2));
        } else if (st.s.avail_in + st.s.avail_out == before) {
            r = LZMA_BUF_ERROR;
            break;
        }
    }
    if (produced > limit)
        return Bytes::Fail("lzma: unpacked data runs past the limit of " + std::to_string(limit) + " bytes");
    if (r == LZMA_STREAM_END && (!known || produced == limit)) {
        out.resize(produced);
        return out;
    }
    if (r == LZMA_OK || r == LZMA_BUF_ERROR || r == LZMA_STREAM_END)
        return Bytes::Fail(
            "lzma: stream ended after " + std::to_string(produced) +
            (known ? " of " + std::to_string(length) : std::string(" without its end marker")) + " bytes");
    return Bytes::Fail(Why("corrupt stream", r));
}

}  // namespace platform
