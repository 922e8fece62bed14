#include "lang/string_list_component.h"

std::string TStringListComponent::Text() const {
  std::string text;
  for (const std::string& line : FStrList) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TStringListComponent::SetText(std::string_view text) {
  FStrList.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      FStrList.emplace_back(text.substr(start));
      break;
    }
    FStrList.emplace_back(text.substr(start, end - start));
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}
