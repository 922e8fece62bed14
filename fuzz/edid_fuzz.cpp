// LoadFromBytes on any bytes: never reads outside its input, never fails, and keeps its promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "inventory/edid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> input(data, size);
  TEDIDRecord r;
  r.LoadFromBytes(input);
  // Texts come from 13 bytes at most (a code-page character takes up to 3 bytes in UTF-8).
  for (const std::string* text : {&r.Name, &r.ProductNumber, &r.Text})
    if (text->size() > 13 * 3)
      abort();
  if (size > 0 && (r.ManufacturerCode.size() != 3 || r.Version.empty()))
    abort();
  if (r.IEEEID > 0xFFFFFF)
    abort();
  // Bytes past the 256th are never read.
  if (size > 256) {
    TEDIDRecord head;
    head.LoadFromBytes(input.first(256));
    if (!(head == r))
      abort();
  }
  return 0;
}
