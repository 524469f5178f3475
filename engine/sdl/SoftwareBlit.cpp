/*
 * Blends one row of 32-bit pixels over another in place, by one of three rounding rules, and holds
 * two on/off switches for callers to query. BlendRow picks the rule, lets the SSE2 loop take whole
 * groups of four pixels where that is compiled in, then finishes the row with the per-pixel
 * function. Both paths must round identically, or a pixel's colour would depend on its position in
 * the row. Alpha sits in the top byte, and the other channels are combined position by position,
 * so source, destination and tint must share one channel order.
 */
#include "engine/sdl/SoftwareBlit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {
// Only stored and reported here: BlendRow blends whatever this says, so callers have to ask
// Enabled() themselves.
bool enabled = true;
bool sizedPictures = true;

// x / 255 for x <= 255 * 255, exact.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// One pixel per rule; the vector loops below compute the same thing four at a time.
// No tint, same order: each term scaled by 1/256 and truncated on its own; alpha as if
// the source channel were 255.
inline std::uint32_t PixelSame(std::uint32_t s, std::uint32_t d)
{
    const std::uint32_t a = s >> 24, na = 255 - a;
    if (a == 255) return s;
    if (a == 0) return d;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = shift == 24 ? 255 : s >> shift & 0xFF, dc = d >> shift & 0xFF;
        // Source 200 over 100 at alpha 128 gives 100 + 49 = 149. Alpha over an opaque destination
        // gives 127 + 126 = 253, so it does not stay 255. The sum is at most 254, so nothing
        // carries into the next channel.
        out |= (((sc * a) >> 8) + ((dc * na) >> 8)) << shift;
    }
    return out;
}

// No tint, converted order: d + (s - d) * a / 256 floored; alpha a + da * (255 - a) / 256.
inline std::uint32_t PixelOther(std::uint32_t s, std::uint32_t d)
{
    const std::uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    // Here the source alpha is added whole: 128 over an opaque destination gives 128 + 126 = 254.
    std::uint32_t out = (a + (((d >> 24) * (255 - a)) >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((d >> shift & 0xFF) * (256 - a) + (s >> shift & 0xFF) * a) >> 8) << shift;
    return out;
}

// Tinted: colour and alpha scaled by the tint (/255), then s * a / 255 + d * (255 - a) / 255.
inline std::uint32_t PixelModulated(std::uint32_t s, std::uint32_t d, std::uint32_t mod)
{
    // No shortcut for alpha 0 or 255 is needed: at 0 the division by 255 is exact and returns d,
    // and an opaque source must still be tinted. Source and tint alpha of 128 each give 64.
    const std::uint32_t a = Div255((s >> 24) * (mod >> 24)), na = 255 - a;
    std::uint32_t out = (a + Div255((d >> 24) * na)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t sc = Div255((s >> shift & 0xFF) * (mod >> shift & 0xFF));
        out |= (Div255(sc * a) + Div255((d >> shift & 0xFF) * na)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Pixels as 16-bit channels, two per register.
struct Wide {
    __m128i lo, hi;
};
inline Wide Widen(__m128i v)
{
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(v, zero), _mm_unpackhi_epi8(v, zero)};
}
// Each pixel's alpha copied into its four channels.
inline __m128i SpreadAlpha(__m128i wide) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF); }
inline __m128i Div255x8(__m128i x)
{
    // The largest input, 65025, makes a sum of 65280, which still fits an unsigned 16-bit lane.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
inline __m128i Select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Expects s with its alpha lane already set to 255, as PixelSame does. Products reach at most
// 65025, so the low 16 bits are the whole product.
__m128i HalfSame(__m128i s, __m128i d, __m128i a)
{
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8), _mm_srli_epi16(_mm_mullo_epi16(d, na), 8));
}

__m128i HalfOther(__m128i s, __m128i d, __m128i a)
{
    // d * (256 - a) + s * a stays below 65536 for a < 255, so 16 bits hold the sum.
    const __m128i colour = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(256), a)), _mm_mullo_epi16(s, a)), 8);
    const __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a)), 8));
    // Arguments run from the highest lane down, so this marks lanes 7 and 3, the alphas of the two
    // pixels.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return Select(alphaLanes, alpha, colour);
}

__m128i HalfModulated(__m128i s, __m128i d, __m128i a, __m128i mod, __m128i modAlpha)
{
    const __m128i am = Div255x8(_mm_mullo_epi16(a, modAlpha));
    const __m128i sm = Div255x8(_mm_mullo_epi16(s, mod));
    return _mm_add_epi16(Div255x8(_mm_mullo_epi16(sm, am)),
                         Div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), am))));
}

// Returns how many pixels were dealt with, a multiple of four; the caller must finish the rest.
template <SoftwareBlit::Rule rule>
int BlendVector(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t mod)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // The tint with 255 in the alpha channel: with the source alpha also read as 255 the
    // colour formula gives the destination alpha too.
    const __m128i modWide = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(mod | 0xFF000000u)), zero);
    const __m128i modAlpha = _mm_set1_epi16(static_cast<short>(mod >> 24));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a32 = _mm_srli_epi32(s, 24);
        const __m128i none = _mm_cmpeq_epi32(a32, zero);
        // Holds for the tinted rule too, since zero alpha stays zero under any tint.
        if (_mm_movemask_epi8(none) == 0xFFFF) continue;
        const __m128i full = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
        if (rule != SoftwareBlit::Rule::Modulated && _mm_movemask_epi8(full) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // The real alpha is read from the untouched s below, because the OR overwrites it here.
        const Wide sw = Widen(rule == SoftwareBlit::Rule::OtherOrder ? s : _mm_or_si128(s, alphaByte));
        const Wide sa = Widen(s);
        const Wide dw = Widen(d);
        const __m128i aLo = SpreadAlpha(sa.lo), aHi = SpreadAlpha(sa.hi);
        __m128i out;
        if constexpr (rule == SoftwareBlit::Rule::SameOrder)
            out = _mm_packus_epi16(HalfSame(sw.lo, dw.lo, aLo), HalfSame(sw.hi, dw.hi, aHi));
        else if constexpr (rule == SoftwareBlit::Rule::OtherOrder)
            out = _mm_packus_epi16(HalfOther(sw.lo, dw.lo, aLo), HalfOther(sw.hi, dw.hi, aHi));
        else
            out = _mm_packus_epi16(HalfModulated(sw.lo, dw.lo, aLo, modWide, modAlpha),
                                   HalfModulated(sw.hi, dw.hi, aHi, modWide, modAlpha));
        // In a mixed group the /256 rules would alter clear and opaque pixels: with alpha 0,
        // SameOrder turns 200 into 199. This restores the scalar early returns.
        if constexpr (rule != SoftwareBlit::Rule::Modulated) out = Select(full, s, Select(none, d, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    return i;
}
#endif
} // namespace

// The tint affects only Modulated. Without SSE2, i stays 0 and the scalar loop does the whole row.
void SoftwareBlit::BlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, Rule rule, std::uint32_t mod)
{
    int i = 0;
    switch (rule) {
    case Rule::SameOrder:
#if defined(__SSE2__)
        i = BlendVector<Rule::SameOrder>(dst, src, count, mod);
#endif
        for (; i < count; i++) dst[i] = PixelSame(src[i], dst[i]);
        break;
    case Rule::OtherOrder:
#if defined(__SSE2__)
        i = BlendVector<Rule::OtherOrder>(dst, src, count, mod);
#endif
        for (; i < count; i++) dst[i] = PixelOther(src[i], dst[i]);
        break;
    case Rule::Modulated:
#if defined(__SSE2__)
        i = BlendVector<Rule::Modulated>(dst, src, count, mod);
#endif
        for (; i < count; i++) dst[i] = PixelModulated(src[i], dst[i], mod);
        break;
    }
}

void SoftwareBlit::SetEnabled(bool on) { enabled = on; }

bool SoftwareBlit::Enabled() { return enabled; }

void SoftwareBlit::SetSizedPictures(bool on) { sizedPictures = on; }

bool SoftwareBlit::SizedPictures() { return sizedPictures; }

} // namespace engine
