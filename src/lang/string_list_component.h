#pragma once
// A holder of text lines, as the windows keep their language packs and licence texts.
#include <string>
#include <string_view>
#include <vector>

using TStrings = std::vector<std::string>;

class TStringListComponent {
public:
  TStringListComponent() = default;
  // Lines of text split at CR LF, LF or CR (a final line break adds no empty line).
  explicit TStringListComponent(std::string_view text) { SetText(text); }

  // The owned lines themselves.
  TStrings& StrList() { return FStrList; }
  const TStrings& StrList() const { return FStrList; }
  // Copies the given lines; the caller keeps its own.
  void SetStrList(const TStrings& lines) { FStrList = lines; }

  // The lines joined with CR LF line breaks, each line ended by one.
  std::string Text() const;
  void SetText(std::string_view text);

private:
  TStrings FStrList;
};
