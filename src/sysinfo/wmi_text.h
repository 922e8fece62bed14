#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/wmi.h"

// A property's value as text, by its CIM type: integers in decimal, reals with at most 15 significant
// digits and decimalSeparator, "True"/"False", "<CIM Object>", "<16-bit character>", integer and text
// arrays joined by "|", "NULL" for a Null value of any type, empty for an unknown type. A value that
// cannot be rendered (an array of reals, booleans, dates; a text that is no integer) raises EWmiError.
std::string WmiPropertyText(const TWmiProperty& property, const std::string& decimalSeparator);

// A WMI date-time text (yyyymmddHHMMSS.mmmmmmsUUU, 25 characters) as days since 30 December 1899,
// the time of day as the fraction, written as it stands: utcOffset (minutes) is returned, never
// applied. 0 for a text of another length or a month or day out of range; -1 for an impossible
// date; the date at midnight (offset 0) when the time fields are no valid time.
double WmiDateToDateTime(std::string_view text, int32_t& utcOffset);
