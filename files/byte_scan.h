#ifndef TRAKMER_FILES_BYTE_SCAN_H_
#define TRAKMER_FILES_BYTE_SCAN_H_

// Looks at 16 bytes of a line in one step, for the scans that every line of
// every module goes through. Each has a byte-at-a-time twin: the way on a
// processor without SSE2, and what the tests hold the fast one to.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trakmer {

namespace detail {

// Bit i of each mask tells whether byte i of the 16 bytes scanned is a tab, a
// space or an "@".
struct ByteMasks {
  std::uint32_t tabs = 0;
  std::uint32_t spaces = 0;
  std::uint32_t ends = 0;
};

// The mask of the bytes equal to `c` among the 16 at `bytes`, a byte at a time.
inline std::uint32_t findByteOneByOne(const char* bytes, char c) {
  std::uint32_t mask = 0;
  for (std::uint32_t i = 0; i < 16; ++i) mask |= std::uint32_t{bytes[i] == c} << i;
  return mask;
}

// Copies the 16 bytes at `from` to `to` with each space made a tab, as the
// route writes separators; the reference for copyWithTabs.
inline void copyWithTabsOneByOne(const char* from, char* to) {
  for (int i = 0; i < 16; ++i) to[i] = from[i] == ' ' ? '\t' : from[i];
}

#if defined(__SSE2__)

// Every x86-64 processor has SSE2: 16 bytes are compared in one step.
inline std::uint32_t findByte(const char* bytes, char c) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(c))));
}

inline void copyWithTabs(const char* from, char* to) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i space = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '));
  // A space differs from a tab only in bits that XOR with ' ' ^ '\t' flips.
  const __m128i flipped = _mm_xor_si128(chunk, _mm_and_si128(space, _mm_set1_epi8(' ' ^ '\t')));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), flipped);
}

#else

inline std::uint32_t findByte(const char* bytes, char c) { return findByteOneByOne(bytes, c); }
inline void copyWithTabs(const char* from, char* to) { copyWithTabsOneByOne(from, to); }

#endif

// The masks of the 16 bytes at `bytes` (the three looks share one load).
inline ByteMasks scanBytes(const char* bytes) {
  return {findByte(bytes, '\t'), findByte(bytes, ' '), findByte(bytes, '@')};
}

}  // namespace detail

}  // namespace trakmer

#endif  // TRAKMER_FILES_BYTE_SCAN_H_
