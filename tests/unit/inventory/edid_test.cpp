#include "inventory/edid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;

struct TPatch {
  size_t At;
  TBytes Bytes;
};

// A block of `size` bytes; patches beyond it are cut off, as a short registry value would be.
TBytes Edid(std::initializer_list<TPatch> patches, size_t size = 256) {
  TBytes b(512, 0);
  for (const TPatch& p : patches)
    std::copy(p.Bytes.begin(), p.Bytes.end(), b.begin() + static_cast<ptrdiff_t>(p.At));
  b.resize(size);
  return b;
}

// Up to 13 bytes of a literal (embedded NULs kept), padded with NULs.
template <size_t N> TBytes Text13(const char (&text)[N]) {
  TBytes b(13, 0);
  std::copy(text, text + std::min<size_t>(N - 1, 13), b.begin());
  return b;
}

TEDIDRecord Decode(const TBytes& bytes) {
  TEDIDRecord r;
  r.LoadFromBytes(bytes);
  return r;
}

// Descriptor slots 2-4; the tag sits at byte 3, the text at bytes 5-17.
constexpr size_t kSlot2 = 72, kSlot3 = 90, kSlot4 = 108, kSlot1 = 54;
TPatch Descriptor(size_t slot, uint8_t tag, const TBytes& text) {
  TBytes d(18, 0);
  d[3] = tag;
  std::copy(text.begin(), text.end(), d.begin() + 5);
  return {slot, d};
}

TEST(EdidDecoding, EmptyInputGivesAResetRecord) {
  TEDIDRecord r = Decode(Edid({{8, {0x10, 0xAC}}, {18, {1, 4}}, {23, {120}}}));
  r.LoadFromBytes({});
  EXPECT_EQ(r, TEDIDRecord{});
  EXPECT_EQ(r.Version, "");
  EXPECT_EQ(r.Gamma, 0.0);
  EXPECT_EQ(r.ManufacturerCode, "");
}

TEST(EdidDecoding, BaseBlockFields) {
  struct TCase {
    const char* What;
    TBytes Data;
    std::function<void(const TEDIDRecord&)> Check;
  };
  const TCase cases[] = {
      {"letters AAA", Edid({{8, {0x04, 0x21}}}), [](auto& r) { EXPECT_EQ(r.ManufacturerCode, "AAA"); }},
      {"letters DEL", Edid({{8, {0x10, 0xAC}}}), [](auto& r) { EXPECT_EQ(r.ManufacturerCode, "DEL"); }},
      {"letter values 0", Edid({{8, {0x00, 0x00}}}), [](auto& r) { EXPECT_EQ(r.ManufacturerCode, "@@@"); }},
      {"bit 7 ignored, values 31", Edid({{8, {0xFF, 0xFF}}}),
       [](auto& r) { EXPECT_EQ(r.ManufacturerCode, "___"); }},
      {"product code and serial little-endian", Edid({{10, {0x34, 0x12, 0x78, 0x56, 0x34, 0x12}}}),
       [](auto& r) {
         EXPECT_EQ(r.ProductCode, 0x1234);
         EXPECT_EQ(r.SerialNumber, 0x12345678u);
       }},
      {"serial all ones", Edid({{12, {0xFF, 0xFF, 0xFF, 0xFF}}}),
       [](auto& r) { EXPECT_EQ(r.SerialNumber, 0xFFFFFFFFu); }},
      {"year 1990", Edid({{16, {12, 0}}}), [](auto& r) {
         EXPECT_EQ(r.Week, 12);
         EXPECT_EQ(r.Year, 1990);
       }},
      {"year 2025", Edid({{17, {35}}}), [](auto& r) { EXPECT_EQ(r.Year, 2025); }},
      {"model-year week kept", Edid({{16, {255, 255}}}), [](auto& r) {
         EXPECT_EQ(r.Week, 255);
         EXPECT_EQ(r.Year, 2245);
       }},
      {"version 1.4", Edid({{18, {1, 4}}}), [](auto& r) { EXPECT_EQ(r.Version, "1.4"); }},
      {"version wide", Edid({{18, {255, 10}}}), [](auto& r) { EXPECT_EQ(r.Version, "255.10"); }},
      {"video interface, digital", Edid({{20, {0xA5}}}), [](auto& r) { EXPECT_EQ(r.VideoInterface, 5); }},
      {"video interface, analogue", Edid({{20, {0x0E}}}), [](auto& r) { EXPECT_EQ(r.VideoInterface, 14); }},
      {"size and diagonal", Edid({{21, {60, 34}}}), [](auto& r) {
         EXPECT_EQ(r.Width, 60);
         EXPECT_EQ(r.Height, 34);
         EXPECT_DOUBLE_EQ(r.Diagonal, std::sqrt(60.0 * 60 + 34 * 34) / 2.54);
       }},
      {"size 0", Edid({}), [](auto& r) { EXPECT_EQ(r.Diagonal, 0.0); }},
      {"gamma 2.2", Edid({{23, {120}}}), [](auto& r) { EXPECT_DOUBLE_EQ(r.Gamma, 2.2); }},
      {"gamma byte 255", Edid({{23, {255}}}), [](auto& r) { EXPECT_DOUBLE_EQ(r.Gamma, 3.55); }},
      {"gamma byte 0", Edid({{23, {0}}}), [](auto& r) { EXPECT_DOUBLE_EQ(r.Gamma, 1.0); }},
      {"first timing 3840x2160", Edid({{56, {0x00, 0x00, 0xF0, 0x70, 0x00, 0x80}}}), [](auto& r) {
         EXPECT_EQ(r.MaxHRes, 3840);
         EXPECT_EQ(r.MaxVRes, 2160);
       }},
      {"first timing, low nibbles are blanking", Edid({{56, {0xFF, 0xFF, 0x0F, 0xFF, 0xFF, 0x0F}}}),
       [](auto& r) {
         EXPECT_EQ(r.MaxHRes, 255);
         EXPECT_EQ(r.MaxVRes, 255);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    c.Check(Decode(c.Data));
  }
}

TEST(EdidDecoding, DescriptorTexts) {
  struct TCase {
    const char* What;
    TBytes Text;
    const char* Expected;
  };
  const TCase cases[] = {
      {"ten letters, line feed, blanks", Text13("DELL P2415Q\n "), "DELL P2415Q"},
      {"NUL after four letters", Text13("ABCD\0EFGHIJKL"), "ABCD"},
      {"thirteen letters", Text13("ABCDEFGHIJKLM"), "ABCDEFGHIJKLM"},
      {"leading blanks and controls", Text13("  \t\x01" "AB CD\n    "), "AB CD"},
      {"only blanks", Text13("\n            "), ""},
      {"NUL first", Text13("\0BCDEFGHIJKLM"), ""},
      {"code page bytes", Text13("Caf\xE9 \x80 \x81\n     "), "Caf\xC3\xA9 \xE2\x82\xAC \xC2\x81"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TEDIDRecord r = Decode(Edid({Descriptor(kSlot2, 0xFC, c.Text), Descriptor(kSlot3, 0xFE, c.Text),
                                 Descriptor(kSlot4, 0xFF, c.Text)}));
    EXPECT_EQ(r.Name, c.Expected);
    EXPECT_EQ(r.Text, c.Expected);
    EXPECT_EQ(r.ProductNumber, c.Expected);
  }
}

// Only printable ASCII bypasses the code page; any other byte sends the whole text (up to its NUL)
// through the given converter, and the trim applies to what it gives back.
TEST(EdidDecoding, TextsOutsidePrintableAsciiGoThroughTheGivenDecoder) {
  struct TCase {
    const char* What;
    TBytes Text;
    const char* Expected;
  };
  const TCase cases[] = {
      {"printable only", Text13("plain  text"), "plain  text"},
      {"printable up to a NUL", Text13("plain\0\x80\x0A"), "plain"},
      {"high bytes", Text13("\xC4\xE5 plain\n    "), "[\xC4\xE5 plain\n    ]"},
      {"line feed and blanks", Text13("plain only\n  "), "[plain only\n  ]"},
      {"control byte", Text13("tab\there"), "[tab\there]"},
      {"DEL byte", Text13("del\x7F"), "[del\x7F]"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TEDIDRecord r;
    r.LoadFromBytes(Edid({Descriptor(kSlot2, 0xFC, c.Text)}),
                    [](std::string_view s) { return "[" + std::string(s) + "]"; });
    EXPECT_EQ(r.Name, c.Expected);
  }
}

TEST(EdidDecoding, DescriptorSlotsByTag) {
  struct TCase {
    const char* What;
    TBytes Data;
    const char* Name;
    const char* Text;
  };
  const TCase cases[] = {
      {"later slot wins", Edid({Descriptor(kSlot2, 0xFC, Text13("First\n")), Descriptor(kSlot4, 0xFC, Text13("Last\n"))}),
       "Last", ""},
      {"slot 1 never read", Edid({Descriptor(kSlot1, 0xFC, Text13("Slot one\n")), Descriptor(kSlot1, 0xFE, Text13("x"))}),
       "", ""},
      {"other tags ignored", Edid({Descriptor(kSlot2, 0xFB, Text13("White point")), Descriptor(kSlot3, 0xFE, Text13("Data\n"))}),
       "", "Data"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TEDIDRecord r = Decode(c.Data);
    EXPECT_EQ(r.Name, c.Name);
    EXPECT_EQ(r.Text, c.Text);
  }
  // A descriptor whose first bytes look like a pixel clock is still read by its tag.
  TBytes d = Edid({Descriptor(kSlot3, 0xFC, Text13("Clocked\n"))});
  d[kSlot3] = 0x01;
  d[kSlot3 + 1] = 0x1D;
  EXPECT_EQ(Decode(d).Name, "Clocked");
}

TEST(EdidDecoding, RangeLimitOffsets) {
  struct TCase {
    uint8_t Flags;
    uint16_t MinV, MaxV, MinH, MaxH;
  };
  const TCase cases[] = {
      {0x00, 48, 144, 30, 160},  {0x01, 48, 144, 30, 160},  {0x02, 48, 399, 30, 160},
      {0x03, 303, 399, 30, 160}, {0x04, 48, 144, 30, 160},  {0x08, 48, 144, 30, 415},
      {0x0C, 48, 144, 285, 415}, {0x0A, 48, 399, 30, 415},  {0x0F, 303, 399, 285, 415},
      {0xF0, 48, 144, 30, 160},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Flags));
    TBytes d(18, 0);
    d[3] = 0xFD;
    d[4] = c.Flags;
    d[5] = 48;
    d[6] = 144;
    d[7] = 30;
    d[8] = 160;
    d[9] = 255;
    TEDIDRecord r = Decode(Edid({{kSlot3, d}}));
    EXPECT_EQ(r.MinVertFieldRate, c.MinV);
    EXPECT_EQ(r.MaxVertFieldRate, c.MaxV);
    EXPECT_EQ(r.MinHorzLineRate, c.MinH);
    EXPECT_EQ(r.MaxHorzLineRate, c.MaxH);
    EXPECT_EQ(r.MaxPixelClock, 2550);
  }
}

// A first extension with the given data block bytes from 132 on, its timing offset and checksum.
TBytes WithExtension(const TBytes& blocks, uint8_t dtdOffset, uint8_t checksum = 0x5A, size_t size = 256) {
  return Edid({{128, {0x02, 0x03, dtdOffset, 0x00}}, {132, blocks}, {255, {checksum}}}, size);
}

TEST(EdidDecoding, VendorIdFromTheFirstExtension) {
  const TBytes hdmi = {0x65, 0x03, 0x0C, 0x00, 0x10, 0x00};      // tag 3, OUI 00-0C-03
  const TBytes forum = {0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x00, 0x00}; // tag 3, OUI C4-5D-D8
  const TBytes video = {0x43, 0x90, 0x04, 0x03};                  // tag 2
  auto cat = [](std::initializer_list<TBytes> parts) {
    TBytes out;
    for (const TBytes& p : parts)
      out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // Vendor blocks at byte 254 or 255 have their id past the working copy.
  TBytes tail(122, 0);
  tail[0] = 0x7F;  // 132: tag 3, 31 payload bytes -> 164
  tail[1] = 0x11;
  tail[32] = 0x5F; // 164 -> 196
  tail[64] = 0x5F; // 196 -> 228
  tail[96] = 0x59; // 228: 25 bytes -> 254
  tail[122 - 1] = 0x00;
  TBytes past = WithExtension(tail, 0x7F);
  past[254] = 0x60; // vendor block header, id bytes 255-257

  struct TCase {
    const char* What;
    TBytes Data;
    uint32_t Expected;
  };
  const TCase cases[] = {
      {"first data block", WithExtension(hdmi, 4 + 6), 0x000C03},
      {"after a video block", WithExtension(cat({video, hdmi}), 4 + 10), 0x000C03},
      {"the later of two", WithExtension(cat({hdmi, video, forum}), 4 + 18), 0xC45DD8},
      {"block past the timing offset not read", WithExtension(cat({hdmi, forum}), 4 + 6), 0x000C03},
      {"no data blocks with offset 4", WithExtension(hdmi, 4), 0},
      {"offset 0", WithExtension(hdmi, 0), 0},
      {"checksum byte 0 means no extension", WithExtension(hdmi, 4 + 6, 0), 0},
      {"128-byte input", WithExtension(hdmi, 4 + 6, 0x5A, 128), 0},
      {"200-byte input, rest counts as 0", WithExtension(hdmi, 4 + 6, 0x5A, 200), 0},
      {"id past byte 255 gives 0, even after a good block", past, 0},
      {"offset above 127, walk ends at the copy's end", WithExtension(cat({video, hdmi}), 0xFF, 0x01), 0x000C03},
      {"vendor header in the checksum byte", WithExtension(TBytes(123, 0), 0xFF, 0x60), 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Decode(c.Data).IEEEID, c.Expected);
  }
}

TEST(EdidDecoding, ReadsOnlyTheFirst256BytesAndPadsShortInput) {
  TBytes full = WithExtension({0x65, 0x03, 0x0C, 0x00, 0x10, 0x00}, 10, 0x5A, 384);
  full[255] = 0x5A;
  for (size_t i = 256; i < full.size(); ++i)
    full[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(Decode(full), Decode(TBytes(full.begin(), full.begin() + 256)));
  EXPECT_EQ(Decode(full).IEEEID, 0x000C03u);

  TEDIDRecord shortOne = Decode({0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0xAC});
  EXPECT_EQ(shortOne.ManufacturerCode, "DEL");
  EXPECT_EQ(shortOne.Version, "0.0");
  EXPECT_EQ(shortOne.Year, 1990);
  EXPECT_DOUBLE_EQ(shortOne.Gamma, 1.0);
}

TEST(EdidDecoding, EveryFieldIsOverwritten) {
  TBytes full = WithExtension({0x65, 0x03, 0x0C, 0x00}, 8);
  for (size_t i = 8; i < 72; ++i)
    full[i] = static_cast<uint8_t>(i * 7);
  TBytes d = Edid({Descriptor(kSlot2, 0xFC, Text13("N\n")), Descriptor(kSlot3, 0xFE, Text13("T\n")),
                   Descriptor(kSlot4, 0xFF, Text13("P\n"))});
  std::copy(d.begin() + 72, d.begin() + 126, full.begin() + 72);
  TEDIDRecord r = Decode(full);
  ASSERT_NE(r.IEEEID, 0u);
  ASSERT_EQ(r.Name, "N");
  r.LoadFromBytes(TBytes(128, 0));
  EXPECT_EQ(r, Decode(TBytes(128, 0)));
}

} // namespace
