#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Turns the bytes of descriptor texts that are not plain ASCII into UTF-8. The Windows build passes
// the ANSI code page's converter (AnsiToUtf8); Windows1252ToUtf8 stands in for it elsewhere.
using TAnsiDecoder = std::string (*)(std::string_view);
std::string Windows1252ToUtf8(std::string_view bytes);

// The decoded EDID block of one monitor. Texts are UTF-8.
struct TEDIDRecord {
  std::string Name;          // display product name descriptor (tag 0xFC)
  std::string ProductNumber; // display product serial number descriptor (tag 0xFF)
  std::string Text;          // alphanumeric data string descriptor (tag 0xFE)
  uint8_t Width = 0;         // cm, byte 21
  uint8_t Height = 0;        // cm, byte 22
  uint32_t SerialNumber = 0; // bytes 12-15
  uint16_t Week = 0;         // byte 16, as stored (255 marks a model year)
  uint16_t Year = 0;         // byte 17 + 1990
  std::string ManufacturerCode;
  uint16_t ProductCode = 0;
  double Gamma = 0.0;
  std::string Version;       // "1.4"
  uint16_t MaxHRes = 0;      // active size of the first detailed timing
  uint16_t MaxVRes = 0;
  double Diagonal = 0.0;     // inches, from Width and Height
  uint16_t MinVertFieldRate = 0; // Hz, range limits descriptor (tag 0xFD)
  uint16_t MaxVertFieldRate = 0;
  uint16_t MinHorzLineRate = 0;  // kHz
  uint16_t MaxHorzLineRate = 0;
  uint16_t MaxPixelClock = 0;    // MHz
  uint8_t VideoInterface = 0;    // byte 20, bits 3-0
  uint32_t IEEEID = 0;           // OUI of the first extension's last vendor-specific data block

  // Decodes data leniently: nothing is validated, nothing fails, every field is overwritten. Only the
  // first 256 bytes are read; a shorter input reads as if padded with zeros (an empty one leaves the
  // record reset).
  void LoadFromBytes(std::span<const uint8_t> data, TAnsiDecoder decode = Windows1252ToUtf8);

  bool operator==(const TEDIDRecord&) const = default;
};
