#pragma once
// The web pages the program opens, kept in one place.
inline constexpr const char* kHomePageOrvanel = "https://www.tolvane.com/orvanel/";
inline constexpr const char* kHomePageSelvarin = "https://www.tolvane.com/selvarin/";
inline constexpr const char* kMakerHomePage = "https://www.tolvane.com/";
