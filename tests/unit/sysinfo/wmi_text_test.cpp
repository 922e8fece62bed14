#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sysinfo/wmi_text.h"

namespace {

using TKind = TWmiValue::TKind;

TWmiProperty Prop(TCimType type, TWmiValue value) {
  return TWmiProperty{"P", type, std::move(value)};
}
TCimType Code(int32_t code) {
  return static_cast<TCimType>(code);
}
TWmiValue Ints(std::vector<int64_t> values) {
  std::vector<TWmiValue> items;
  for (int64_t v : values)
    items.push_back(TWmiValue::MakeInteger(v));
  return TWmiValue::MakeArray(TKind::Integer, items);
}
TWmiValue Texts(std::vector<std::string> values) {
  std::vector<TWmiValue> items;
  for (auto& v : values)
    items.push_back(TWmiValue::MakeText(v));
  return TWmiValue::MakeArray(TKind::Text, items);
}

struct TRenderCase {
  const char* Name;
  TCimType Type;
  TWmiValue Value;
  std::string Expected;
  std::string Separator = ".";
};

TEST(WmiPropertyText, RendersEachCimTypeAsText) {
  const std::vector<TRenderCase> cases = {
      {"sint32", TCimType::SInt32, TWmiValue::MakeInteger(-42), "-42"},
      {"sint16", TCimType::SInt16, TWmiValue::MakeInteger(1033), "1033"},
      {"sint8", TCimType::SInt8, TWmiValue::MakeInteger(-8), "-8"},
      {"uint8", TCimType::UInt8, TWmiValue::MakeInteger(255), "255"},
      {"uint16", TCimType::UInt16, TWmiValue::MakeInteger(65535), "65535"},
      {"uint32 as COM's signed int", TCimType::UInt32, TWmiValue::MakeInteger(-1), "4294967295"},
      {"uint32 high bit", TCimType::UInt32, TWmiValue::MakeInteger(-2147483647 - 1), "2147483648"},
      {"sint64 delivered as text", TCimType::SInt64, TWmiValue::MakeText("-9223372036854775808"),
       "-9223372036854775808"},
      {"sint64 as integer", TCimType::SInt64, TWmiValue::MakeInteger(-5), "-5"},
      {"uint64 as text, unchanged", TCimType::UInt64, TWmiValue::MakeText("18446744073709551615"),
       "18446744073709551615"},
      {"string", TCimType::String, TWmiValue::MakeText("Intel Corporation"), "Intel Corporation"},
      {"string that is empty", TCimType::String, TWmiValue::MakeText(""), ""},
      {"real64 fraction", TCimType::Real64, TWmiValue::MakeReal(2.5), "2.5"},
      {"real64 user separator", TCimType::Real64, TWmiValue::MakeReal(31.87), "31,87", ","},
      {"real64 whole", TCimType::Real64, TWmiValue::MakeReal(100), "100"},
      {"real64 negative", TCimType::Real64, TWmiValue::MakeReal(-0.25), "-0.25"},
      {"real64 fifteen digits", TCimType::Real64, TWmiValue::MakeReal(1.0 / 3.0), "0.333333333333333"},
      {"real64 rounds at fifteen", TCimType::Real64, TWmiValue::MakeReal(2.0 / 3.0), "0.666666666666667"},
      {"real64 small fixed", TCimType::Real64, TWmiValue::MakeReal(0.00001234), "0.00001234"},
      {"real64 small scientific", TCimType::Real64, TWmiValue::MakeReal(1.5e-7), "1.5E-7"},
      {"real64 large scientific", TCimType::Real64, TWmiValue::MakeReal(1e20), "1E20"},
      {"real64 scientific separator", TCimType::Real64, TWmiValue::MakeReal(1.25e20), "1,25E20", ","},
      {"real64 largest fixed", TCimType::Real64, TWmiValue::MakeReal(123456789012345.0), "123456789012345"},
      // Where the format switches: fifteen integer digits stay fixed, sixteen do not; 1E-5 is the
      // smallest fixed value.
      {"real64 fifteen nines fixed", TCimType::Real64, TWmiValue::MakeReal(999999999999999.0),
       "999999999999999"},
      {"real64 sixteen digits scientific", TCimType::Real64, TWmiValue::MakeReal(1e15), "1E15"},
      {"real64 rounds up into scientific", TCimType::Real64, TWmiValue::MakeReal(999999999999999.9), "1E15"},
      {"real64 smallest fixed", TCimType::Real64, TWmiValue::MakeReal(1e-5), "0.00001"},
      {"real64 below smallest fixed", TCimType::Real64, TWmiValue::MakeReal(9.5e-6), "9.5E-6"},
      {"real64 one millionth scientific", TCimType::Real64, TWmiValue::MakeReal(-1e-6), "-1E-6"},
      {"real64 zero", TCimType::Real64, TWmiValue::MakeReal(0), "0"},
      {"real32 widened", TCimType::Real32, TWmiValue::MakeReal(static_cast<double>(0.5f)), "0.5"},
      {"boolean true", TCimType::Boolean, TWmiValue::MakeBoolean(true), "True"},
      {"boolean false", TCimType::Boolean, TWmiValue::MakeBoolean(false), "False"},
      {"object", TCimType::Object, TWmiValue::MakeObject(), "<CIM Object>"},
      {"datetime", TCimType::DateTime, TWmiValue::MakeText("20250213083015.123456+060"),
       "20250213083015.123456+060"},
      {"reference", TCimType::Reference, TWmiValue::MakeText("Win32_BIOS.Name=\"x\""),
       "Win32_BIOS.Name=\"x\""},
      {"char16", TCimType::Char16, TWmiValue::MakeInteger(65), "<16-bit character>"},
      {"unknown code 0", Code(0), TWmiValue::MakeText("x"), ""},
      {"unknown code 7", Code(7), TWmiValue::MakeInteger(1), ""},
      {"unknown code 104", Code(104), TWmiValue::MakeText("x"), ""},
      {"integer array", TCimType::UInt16, Ints({1, 2, 3}), "1|2|3"},
      {"uint32 array wraps", TCimType::UInt32, Ints({-1, 7}), "4294967295|7"},
      {"integer array empty", TCimType::SInt32, Ints({}), ""},
      {"string array single", TCimType::String, Texts({"only"}), "only"},
      {"string array joined", TCimType::String, Texts({"a", "", "c"}), "a||c"},
      {"string array empty", TCimType::String, Texts({}), ""},
      {"uint64 array", TCimType::UInt64, Texts({"1", "2"}), "1|2"},
      {"object array", TCimType::Object, TWmiValue::MakeArray(TKind::Object, {TWmiValue::MakeObject()}),
       "<CIM Object>"},
  };
  for (const TRenderCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(WmiPropertyText(Prop(c.Type, c.Value), c.Separator), c.Expected);
  }
}

TEST(WmiPropertyText, NullIsNullWhateverTheType) {
  for (int32_t code : {2, 3, 4, 5, 8, 11, 13, 16, 17, 18, 19, 20, 21, 101, 102, 103, 0, 999}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(WmiPropertyText(Prop(Code(code), TWmiValue::MakeNull()), "."), "NULL");
  }
}

TEST(WmiPropertyText, ValuesThatCannotBeRenderedRaise) {
  TWmiValue reals = TWmiValue::MakeArray(TKind::Real, {TWmiValue::MakeReal(1.5)});
  TWmiValue bools = TWmiValue::MakeArray(TKind::Boolean, {TWmiValue::MakeBoolean(true)});
  const std::vector<std::pair<const char*, TWmiProperty>> cases = {
      {"real array", Prop(TCimType::Real64, reals)},
      {"empty real array", Prop(TCimType::Real32, TWmiValue::MakeArray(TKind::Real, {}))},
      {"boolean array", Prop(TCimType::Boolean, bools)},
      {"datetime array", Prop(TCimType::DateTime, Texts({"20250213083015.123456+060"}))},
      {"reference array", Prop(TCimType::Reference, Texts({"a"}))},
      {"sint64 text that is no number", Prop(TCimType::SInt64, TWmiValue::MakeText("12abc"))},
      {"sint64 text out of range", Prop(TCimType::SInt64, TWmiValue::MakeText("9223372036854775808"))},
      {"object as a string", Prop(TCimType::String, TWmiValue::MakeObject())},
      {"object in an integer array",
       Prop(TCimType::SInt32, TWmiValue::MakeArray(TKind::Object, {TWmiValue::MakeObject()}))},
  };
  for (const auto& [name, property] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(WmiPropertyText(property, "."), EWmiError);
  }
}

// 13 February 2025 is day 45701 after 30 December 1899.
constexpr double Feb13 = 45701;

struct TDateCase {
  const char* Text;
  double Expected;
  int32_t Offset;
};

TEST(WmiDateToDateTime, ReadsTheLayoutAndKeepsTheOffsetApart) {
  const double morning = (8 * 3600 + 30 * 60 + 15.123) / 86400;
  const std::vector<TDateCase> cases = {
      {"20250213083015.123456+060", Feb13 + morning, 60},
      {"20250213083015.123456-300", Feb13 + morning, -300},
      {"20250213083015.999999+000", Feb13 + (8 * 3600 + 30 * 60 + 15.999) / 86400, 0},
      {"18991230000000.000000+000", 0, 0},
      {"19000101000000.000000+000", 2, 0},
      {"20240229120000.000000+000", 45351.5, 0},
      {"20250213******.******+***", Feb13, 0},
      {"20250213235959.999000+000", Feb13 + 86399.999 / 86400, 0},
  };
  for (const TDateCase& c : cases) {
    SCOPED_TRACE(c.Text);
    int32_t offset = 12345;
    EXPECT_NEAR(WmiDateToDateTime(c.Text, offset), c.Expected, 1e-9);
    EXPECT_EQ(offset, c.Offset);
  }
}

TEST(WmiDateToDateTime, MalformedTextsGiveZeroMinusOneOrMidnight) {
  const std::vector<TDateCase> cases = {
      {"2025021308301.123456+060", 0, 0},   // 24 characters
      {"20250213083015.1234567+060", 0, 0}, // 26 characters
      {"", 0, 0},
      {"NULL", 0, 0},
      {"20250013083015.123456+060", 0, 0},     // month 0
      {"20251313083015.123456+060", 0, 0},     // month 13
      {"20250200083015.123456+060", 0, 0},     // day 0
      {"20250232083015.123456+060", 0, 0},     // day 32
      {"20250230083015.123456+060", -1, 0},    // 30 February
      {"21000229083015.123456+060", -1, 0},    // 2100 is no leap year
      {"00000101083015.123456+060", -1, 0},    // year 0
      {"20250213253015.123456+060", Feb13, 0}, // hour 25: midnight, offset dropped
      {"20250213086015.123456+060", Feb13, 0}, // minute 60
      {"20250213083060.123456+060", Feb13, 0}, // second 60
  };
  for (const TDateCase& c : cases) {
    SCOPED_TRACE(c.Text);
    int32_t offset = 12345;
    EXPECT_EQ(WmiDateToDateTime(c.Text, offset), c.Expected);
    EXPECT_EQ(offset, c.Offset);
  }
}

TEST(WmiDateToDateTime, CountsCharactersNotBytes) {
  // 25 characters, 26 bytes: the layout still applies and the odd character ends its field.
  int32_t offset = 0;
  EXPECT_NEAR(WmiDateToDateTime("20250213083015.123456+06\xC3\xA9", offset),
              Feb13 + (8 * 3600 + 30 * 60 + 15.123) / 86400, 1e-9);
  EXPECT_EQ(offset, 6);
}

} // namespace
