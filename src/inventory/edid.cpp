#include "inventory/edid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr size_t kWorkingSize = 256;
using TBlock = std::array<uint8_t, kWorkingSize>;

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Bytes 5-17 of a descriptor slot, up to the first NUL, without leading and trailing blanks and
// control characters. Printable ASCII needs no code page: every ANSI code page agrees on it. Any other
// byte sends the whole text through the one converter (a double-byte code page pairs bytes).
std::string DescriptorText(const TBlock& b, size_t slot, TAnsiDecoder decode) {
  auto first = b.begin() + static_cast<ptrdiff_t>(slot + 5);
  auto last = std::find(first, first + 13, uint8_t{0});
  std::string text(first, last);
  if (std::any_of(first, last, [](uint8_t c) { return c < 0x20 || c > 0x7E; }))
    text = decode(text);
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  auto begin = std::find_if_not(text.begin(), text.end(), isBlank);
  auto end = std::find_if_not(text.rbegin(), std::string::reverse_iterator(begin), isBlank).base();
  return std::string(begin, end);
}

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
  // 0x80-0x9F; the five unassigned bytes map to the C1 controls of the same number, as Windows does.
  static constexpr uint16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    auto c = static_cast<uint8_t>(ch);
    AppendUtf8(out, c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c);
  }
  return out;
}

void TEDIDRecord::LoadFromBytes(std::span<const uint8_t> data, TAnsiDecoder decode) {
  *this = TEDIDRecord{};
  if (data.empty())
    return;
  TBlock b{};
  std::copy_n(data.begin(), std::min(data.size(), kWorkingSize), b.begin());

  // Slot 1 (byte 54) is taken to be the preferred timing and never read as a descriptor.
  for (size_t slot : {72u, 90u, 108u}) {
    switch (b[slot + 3]) {
    case 0xFC:
      Name = DescriptorText(b, slot, decode);
      break;
    case 0xFE:
      Text = DescriptorText(b, slot, decode);
      break;
    case 0xFF:
      ProductNumber = DescriptorText(b, slot, decode);
      break;
    case 0xFD: {
      const uint8_t flags = b[slot + 4];
      const int vert = flags & 0x03;
      const int horz = (flags >> 2) & 0x03;
      MinVertFieldRate = static_cast<uint16_t>(b[slot + 5] + (vert == 3 ? 255 : 0));
      MaxVertFieldRate = static_cast<uint16_t>(b[slot + 6] + (vert >= 2 ? 255 : 0));
      MinHorzLineRate = static_cast<uint16_t>(b[slot + 7] + (horz == 3 ? 255 : 0));
      MaxHorzLineRate = static_cast<uint16_t>(b[slot + 8] + (horz >= 2 ? 255 : 0));
      MaxPixelClock = static_cast<uint16_t>(b[slot + 9] * 10);
      break;
    }
    default:
      break;
    }
  }

  Width = b[21];
  Height = b[22];
  SerialNumber = b[12] | (b[13] << 8) | (b[14] << 16) | (static_cast<uint32_t>(b[15]) << 24);
  Week = b[16];
  Year = static_cast<uint16_t>(b[17] + 1990);
  ManufacturerCode = {static_cast<char>(0x40 + ((b[8] & 0x7C) >> 2)),
                      static_cast<char>(0x40 + (((b[8] & 0x03) << 3) + (b[9] >> 5))),
                      static_cast<char>(0x40 + (b[9] & 0x1F))};
  ProductCode = static_cast<uint16_t>(b[10] | (b[11] << 8));
  Gamma = (b[23] + 100) / 100.0;
  Version = std::to_string(b[18]) + "." + std::to_string(b[19]);
  MaxHRes = static_cast<uint16_t>(b[56] + 256 * (b[58] >> 4));
  MaxVRes = static_cast<uint16_t>(b[59] + 256 * (b[61] >> 4));
  Diagonal = std::sqrt(static_cast<double>(Width * Width + Height * Height)) / 2.54;
  VideoInterface = b[20] & 0x0F;

  // The first extension's checksum byte tells whether there is one; its tag is not checked. Its data
  // blocks run from byte 132 up to its first detailed timing (offset in byte 130).
  if (b[255] == 0)
    return;
  const size_t end = std::min<size_t>(128 + b[130], kWorkingSize);
  size_t vendorBlock = 0;
  for (size_t p = 132; p < end; p += (b[p] & 0x1F) + 1) {
    if ((b[p] >> 5) == 3)
      vendorBlock = p;
  }
  if (vendorBlock != 0 && vendorBlock + 3 < kWorkingSize)
    IEEEID = b[vendorBlock + 1] | (b[vendorBlock + 2] << 8) | (b[vendorBlock + 3] << 16);
}
