#include "sysinfo/wmi_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

using TKind = TWmiValue::TKind;

const char* KindName(TKind kind) {
  switch (kind) {
  case TKind::Empty:
    return "Empty";
  case TKind::Null:
    return "Null";
  case TKind::Integer:
    return "Integer";
  case TKind::Real:
    return "Real";
  case TKind::Boolean:
    return "Boolean";
  case TKind::Text:
    return "Text";
  case TKind::Object:
    return "Object";
  }
  return "?";
}

[[noreturn]] void CannotConvert(const TWmiValue& value, const char* target) {
  std::string what = value.IsArray ? std::string("Array ") + KindName(value.Kind) : KindName(value.Kind);
  throw EWmiError("Could not convert a value of type (" + what + ") into type (" + target + ")");
}

// Strict decimal: optional blanks, an optional sign, digits, optional blanks; nothing else.
bool ParseInt64(const std::string& text, int64_t& out) {
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  size_t digitsStart = i;
  uint64_t magnitude = 0;
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    if (magnitude > (limit - digit) / 10)
      return false;
    magnitude = magnitude * 10 + digit;
  }
  if (i == digitsStart)
    return false;
  while (i < n && text[i] == ' ')
    ++i;
  if (i != n)
    return false;
  out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

// COM hands unsigned 32-bit values over as signed 32-bit integers; put them back into their range.
int64_t Unsigned(int64_t v, TCimType type) {
  int bits = type == TCimType::UInt8 ? 8 : type == TCimType::UInt16 ? 16 : type == TCimType::UInt32 ? 32 : 0;
  if (bits != 0 && v < 0 && v >= -(int64_t{1} << (bits - 1)))
    return v + (int64_t{1} << bits);
  return v;
}

int64_t ToInt64(const TWmiValue& v, TCimType type) {
  switch (v.Kind) {
  case TKind::Empty:
    return 0;
  case TKind::Integer:
    return Unsigned(v.Integer, type);
  case TKind::Boolean:
    return v.Boolean ? -1 : 0; // VARIANT_TRUE
  case TKind::Real: {
    double r = std::nearbyint(v.Real);
    if (std::isfinite(r) && r >= -9223372036854775808.0 && r < 9223372036854775808.0)
      return static_cast<int64_t>(r);
    break;
  }
  case TKind::Text: {
    int64_t r = 0;
    if (ParseInt64(v.Text, r))
      return r;
    break;
  }
  default:
    break;
  }
  CannotConvert(v, "Int64");
}

// General format, at most 15 significant digits: fixed notation while the integer part has at most
// 15 digits and the value is at least 0.00001, scientific ("1.5E20", "1E-7") otherwise.
std::string RealText(double value, const std::string& separator) {
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value < 0 ? "-INF" : "INF";
  if (value == 0)
    return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", value); // [-]d.ddddddddddddddde[+-]x
  std::string s(buf);
  bool negative = s[0] == '-';
  if (negative)
    s.erase(0, 1);
  size_t e = s.find('e');
  int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent >= 15 || exponent < -5) {
    out += digits.substr(0, 1);
    if (digits.size() > 1)
      out += separator + digits.substr(1);
    out += 'E';
    out += std::to_string(exponent);
  } else if (exponent >= 0) {
    size_t intLen = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= intLen)
      out += digits + std::string(intLen - digits.size(), '0');
    else
      out += digits.substr(0, intLen) + separator + digits.substr(intLen);
  } else {
    out += '0';
    out += separator;
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  }
  return out;
}

double ToDouble(const TWmiValue& v) {
  switch (v.Kind) {
  case TKind::Empty:
    return 0;
  case TKind::Integer:
    return static_cast<double>(v.Integer);
  case TKind::Real:
    return v.Real;
  case TKind::Boolean:
    return v.Boolean ? -1 : 0;
  case TKind::Text: {
    const char* begin = v.Text.c_str();
    char* end = nullptr;
    double r = std::strtod(begin, &end);
    if (!v.Text.empty() && end == begin + v.Text.size())
      return r;
    break;
  }
  default:
    break;
  }
  CannotConvert(v, "Double");
}

std::string BoolText(bool b) {
  return b ? "True" : "False";
}

bool ToBool(const TWmiValue& v) {
  switch (v.Kind) {
  case TKind::Empty:
    return false;
  case TKind::Boolean:
    return v.Boolean;
  case TKind::Integer:
    return v.Integer != 0;
  case TKind::Real:
    return v.Real != 0;
  case TKind::Text:
    if (v.Text == "True" || v.Text == "true")
      return true;
    if (v.Text == "False" || v.Text == "false")
      return false;
    break;
  default:
    break;
  }
  CannotConvert(v, "Boolean");
}

std::string ToText(const TWmiValue& v, const std::string& separator) {
  switch (v.Kind) {
  case TKind::Empty:
  case TKind::Null:
    return "";
  case TKind::Text:
    return v.Text;
  case TKind::Integer:
    return std::to_string(v.Integer);
  case TKind::Real:
    return RealText(v.Real, separator);
  case TKind::Boolean:
    return BoolText(v.Boolean);
  case TKind::Object:
    break;
  }
  CannotConvert(v, "String");
}

template <class TRender> std::string Joined(const TWmiValue& v, TRender render) {
  if (!v.IsArray)
    return render(v);
  std::string out;
  for (size_t i = 0; i < v.Items.size(); ++i) {
    if (i > 0)
      out += '|';
    out += render(v.Items[i]);
  }
  return out;
}

void RequireScalar(const TWmiValue& v, const char* target) {
  if (v.IsArray)
    CannotConvert(v, target);
}

// The text as it is written, as UTF-16 code units (the layout counts those).
std::u16string Utf16(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// positions count from 1: leading blanks, an optional sign, digits up to the first other character;
// no digits read 0.
int ReadField(const std::u16string& text, size_t position, size_t length) {
  size_t i = position - 1, end = i + length;
  while (i < end && text[i] == u' ')
    ++i;
  bool negative = false;
  if (i < end && (text[i] == u'+' || text[i] == u'-'))
    negative = text[i++] == u'-';
  int value = 0;
  for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = value * 10 + (text[i] - u'0');
  return negative ? -value : value;
}

bool IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// Days from 30 December 1899 to the given date (proleptic Gregorian calendar).
int64_t DayNumber(int y, int m, int d) {
  auto civil = [](int64_t yy, int64_t mm, int64_t dd) { // days since 1 March of year 0
    if (mm <= 2)
      --yy;
    int64_t era = yy / 400;
    int64_t yoe = yy - era * 400;
    int64_t doy = (153 * (mm + (mm > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
  };
  return civil(y, m, d) - civil(1899, 12, 30);
}

} // namespace

std::string WmiPropertyText(const TWmiProperty& property, const std::string& decimalSeparator) {
  const TWmiValue& v = property.Value;
  if (v.Kind == TKind::Null && !v.IsArray)
    return "NULL";
  switch (property.CimType) {
  case TCimType::SInt16:
  case TCimType::SInt32:
  case TCimType::SInt8:
  case TCimType::UInt8:
  case TCimType::UInt16:
  case TCimType::UInt32:
  case TCimType::SInt64: {
    TCimType type = property.CimType;
    return Joined(v, [type](const TWmiValue& e) { return std::to_string(ToInt64(e, type)); });
  }
  case TCimType::Real32:
  case TCimType::Real64:
    RequireScalar(v, "Double");
    return RealText(ToDouble(v), decimalSeparator);
  case TCimType::String:
  case TCimType::UInt64:
    return Joined(v, [&decimalSeparator](const TWmiValue& e) { return ToText(e, decimalSeparator); });
  case TCimType::Boolean:
    RequireScalar(v, "Boolean");
    return BoolText(ToBool(v));
  case TCimType::Object:
    return "<CIM Object>";
  case TCimType::DateTime:
  case TCimType::Reference:
    RequireScalar(v, "String");
    return ToText(v, decimalSeparator);
  case TCimType::Char16:
    return "<16-bit character>";
  }
  return "";
}

double WmiDateToDateTime(std::string_view text, int32_t& utcOffset) {
  utcOffset = 0;
  std::u16string t = Utf16(text);
  if (t.size() != 25)
    return 0;
  int year = ReadField(t, 1, 4), month = ReadField(t, 5, 2);
  if (month == 0 || month > 12)
    return 0;
  int day = ReadField(t, 7, 2);
  if (day == 0 || day > 31)
    return 0;
  if (year < 1 || year > 9999 || month < 1 || day < 1 || day > DaysInMonth(year, month))
    return -1;
  double date = static_cast<double>(DayNumber(year, month, day));
  int hour = ReadField(t, 9, 2), minute = ReadField(t, 11, 2), second = ReadField(t, 13, 2);
  int millis = ReadField(t, 16, 3);
  bool validTime = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
                   millis >= 0 && millis < 1000;
  if (!validTime)
    return date;
  double time = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millis) / 86400000.0;
  utcOffset = ReadField(t, 22, 4);
  // Before the zero date the fraction still counts forward from the day's midnight.
  return date < 0 ? date - time : date + time;
}
