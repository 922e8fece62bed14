#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/fake_wmi.h"
#include "sysinfo/wmi_query.h"

namespace {

using ::testing::ElementsAre;
using TRow = std::vector<std::string>;

TFakeWmiObject Disk(const std::string& name, int64_t size, bool ready) {
  return {FakeText("Name", name), FakeProp("Size", TCimType::UInt32, TWmiValue::MakeInteger(size)),
          FakeProp("Ready", TCimType::Boolean, TWmiValue::MakeBoolean(ready))};
}

// Every test ends with each port object released, whatever path the routine took.
class WmiQuery : public ::testing::Test {
protected:
  void TearDown() override { EXPECT_EQ(Wmi.Alive(), 0); }

  int32_t Table(const std::string& query) {
    return WmiQueryTable(Wmi, "", "root\\CIMV2", "", "", query, Rows, Instances, Error);
  }

  TFakeWmi Wmi;
  T2DimStrArray Rows{{"stale"}};
  int32_t Instances = -7;
  std::string Error = "stale";
};

TEST_F(WmiQuery, OnlyUpperCaseSelectAtTheFirstCharacterIsAQuery) {
  Wmi.Queries()["SELECT Name FROM Win32_X"] = {{{FakeText("Name", "a")}}};
  Wmi.Classes()["Win32_X"] = {{{FakeText("Name", "a")}}};
  struct TCase {
    std::string Query;
    std::string Call;
    int32_t Result;
  };
  const std::vector<TCase> cases = {
      {"SELECT Name FROM Win32_X", "ExecQuery", 1},    {"Win32_X", "InstancesOf", 1},
      {"select Name FROM Win32_X", "InstancesOf", -1}, {" SELECT Name FROM Win32_X", "InstancesOf", -1},
      {"Select Name FROM Win32_X", "InstancesOf", -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Query);
    Wmi.State().Calls.clear();
    EXPECT_EQ(Table(c.Query), c.Result);
    ASSERT_EQ(Wmi.State().Calls.size(), 1u);
    EXPECT_EQ(Wmi.State().Calls[0].Kind, c.Call);
    EXPECT_EQ(Wmi.State().Calls[0].Text, c.Query);
    if (c.Result < 0) {
      EXPECT_EQ(Error, "Invalid class"); // trimmed
      EXPECT_TRUE(Rows.empty());
      EXPECT_EQ(Instances, 0);
    } else {
      EXPECT_EQ(Error, "");
    }
  }
}

TEST_F(WmiQuery, NoInstanceGivesZeroAndNoRows) {
  Wmi.Classes()["Win32_Empty"] = {};
  EXPECT_EQ(Table("Win32_Empty"), 0);
  EXPECT_EQ(Instances, 0);
  EXPECT_TRUE(Rows.empty());
  EXPECT_EQ(Error, "");
}

TEST_F(WmiQuery, TwoInstancesOfThreeProperties) {
  Wmi.Classes()["Win32_Disk"] = {{Disk("C:", 100, true), Disk("D:", -1, false)}};
  EXPECT_EQ(WmiQueryTable(Wmi, "host", "root\\X", "me", "pw", "Win32_Disk", Rows, Instances, Error), 3);
  EXPECT_EQ(Instances, 2);
  EXPECT_EQ(Error, "");
  EXPECT_THAT(Rows, ElementsAre(TRow{"Instance", "Name", "Size", "Ready"}, TRow{"1", "C:", "100", "True"},
                                TRow{"2", "D:", "4294967295", "False"}));
  EXPECT_THAT(Wmi.State().Connected, ElementsAre("host|root\\X|me|pw"));
}

TEST_F(WmiQuery, ValuesArePlacedByPositionUnderTheFirstInstancesNames) {
  Wmi.Classes()["Win32_Mixed"] = {{
      {FakeText("A", "a1"), FakeText("B", "b1")},
      {FakeText("X", "x2")},                                                                // one short
      {FakeText("B", "b3"), FakeText("A", "a3"), FakeText("C", "c3"), FakeText("D", "d3")}, // two over
  }};
  EXPECT_EQ(Table("Win32_Mixed"), 4); // the last instance's own count
  EXPECT_THAT(Rows, ElementsAre(TRow{"Instance", "A", "B"}, TRow{"1", "a1", "b1"}, TRow{"2", "x2", ""},
                                TRow{"3", "b3", "a3"}));
}

TEST_F(WmiQuery, RowsFollowTheSetsCountNotTheElementsDelivered) {
  TFakeWmiResult fewer{{{FakeText("A", "1")}}, 3};
  TFakeWmiResult more{{{FakeText("A", "1")}, {FakeText("A", "2")}}, 1};
  Wmi.Classes()["Fewer"] = fewer;
  Wmi.Classes()["More"] = more;
  EXPECT_EQ(Table("Fewer"), 1);
  EXPECT_EQ(Instances, 3);
  EXPECT_THAT(Rows, ElementsAre(TRow{"Instance", "A"}, TRow{"1", "1"}, TRow{"", ""}, TRow{"", ""}));
  EXPECT_EQ(Table("More"), 1);
  EXPECT_THAT(Rows, ElementsAre(TRow{"Instance", "A"}, TRow{"1", "1"}));
}

TEST_F(WmiQuery, AFailureKeepsWhatWasFilledAndReportsItsText) {
  TFakeWmiObject second = Disk("D:", 5, true);
  second[1].FailRead = true;
  Wmi.Classes()["Win32_Disk"] = {{Disk("C:", 100, true), second}};
  EXPECT_EQ(Table("Win32_Disk"), -1);
  EXPECT_EQ(Error, "Failed to read Size");
  EXPECT_EQ(Instances, 2);
  EXPECT_THAT(Rows, ElementsAre(TRow{"Instance", "Name", "Size", "Ready"}, TRow{"1", "C:", "100", "True"},
                                TRow{"2", "D:", "", ""}));
}

TEST_F(WmiQuery, AValueThatCannotBeRenderedFailsTheQuery) {
  TWmiValue reals = TWmiValue::MakeArray(TWmiValue::TKind::Real, {TWmiValue::MakeReal(1)});
  Wmi.Classes()["Win32_R"] = {{{FakeText("A", "a"), FakeProp("R", TCimType::Real64, reals)}}};
  EXPECT_EQ(Table("Win32_R"), -1);
  EXPECT_FALSE(Error.empty());
  EXPECT_THAT(Rows, ElementsAre(TRow{"Instance", "A", ""}, TRow{"1", "a", ""}));
}

TEST_F(WmiQuery, AConnectionThatFailsLeavesEverythingEmpty) {
  Wmi.State().ConnectError = "\r\nAccess denied \r\n";
  EXPECT_EQ(Table("Win32_BIOS"), -1);
  EXPECT_EQ(Error, "Access denied");
  EXPECT_EQ(Instances, 0);
  EXPECT_TRUE(Rows.empty());
  EXPECT_TRUE(Wmi.State().Calls.empty());
}

TEST_F(WmiQuery, RealsUseTheSeparatorThePortGives) {
  Wmi.State().DecimalSeparator = ",";
  Wmi.Classes()["Win32_R"] = {{{FakeProp("R", TCimType::Real64, TWmiValue::MakeReal(1.5))}}};
  EXPECT_EQ(Table("Win32_R"), 1);
  EXPECT_THAT(Rows, ElementsAre(TRow{"Instance", "R"}, TRow{"1", "1,5"}));
}

TEST_F(WmiQuery, ShortFormGivesTheSameTable) {
  Wmi.Classes()["Win32_Disk"] = {{Disk("C:", 1, true)}};
  T2DimStrArray rows;
  int32_t instances = 0;
  EXPECT_EQ(WmiQueryTable(Wmi, "", "root\\CIMV2", "", "", "Win32_Disk", rows, instances), 3);
  EXPECT_EQ(instances, 1);
  EXPECT_EQ(rows, (T2DimStrArray{{"Instance", "Name", "Size", "Ready"}, {"1", "C:", "1", "True"}}));
  EXPECT_EQ(WmiQueryTable(Wmi, "", "root\\CIMV2", "", "", "select", rows, instances), -1);
}

class WmiValue : public WmiQuery {
protected:
  int32_t Value(const std::string& wql, const std::string& name) {
    return WmiQueryValue(Wmi, wql, name, Text);
  }
  std::string Text = "stale";
};

TEST_F(WmiValue, OneInstanceGivesItsPropertyOnTheLocalNamespace) {
  Wmi.Queries()["SELECT Name FROM Win32_Processor"] = {{{FakeText("Name", "CPU X")}}};
  EXPECT_EQ(Value("SELECT Name FROM Win32_Processor", "Name"), 1);
  EXPECT_EQ(Text, "CPU X");
  EXPECT_THAT(Wmi.State().Connected, ElementsAre("|root\\CIMV2||"));
}

TEST_F(WmiValue, AlwaysRunsAQueryWhateverTheTextBeginsWith) {
  Wmi.Classes()["Win32_BIOS"] = {{{FakeText("Name", "b")}}};
  EXPECT_EQ(Value("Win32_BIOS", "Name"), -1);
  ASSERT_EQ(Wmi.State().Calls.size(), 1u);
  EXPECT_EQ(Wmi.State().Calls[0].Kind, "ExecQuery");
}

TEST_F(WmiValue, ResultAndValueCaseByCase) {
  TFakeWmiObject os = {
      FakeText("Caption", "Windows"), FakeProp("OSLanguage", TCimType::UInt32, TWmiValue::MakeNull()),
      FakeProp("Bad", TCimType::Boolean,
               TWmiValue::MakeArray(TWmiValue::TKind::Boolean, {TWmiValue::MakeBoolean(true)}))};
  Wmi.Queries()["one"] = {{os}};
  Wmi.Queries()["two"] = {{os, os}};
  Wmi.Queries()["none"] = {};
  struct TCase {
    const char* Query;
    const char* Name;
    int32_t Result;
    const char* Value;
  };
  const std::vector<TCase> cases = {
      {"one", "Caption", 1, "Windows"},
      {"one", "caption", 1, ""}, // the lookup finds it, the exact name check refuses it
      {"one", "OSLanguage", 1, "NULL"},
      {"one", "Missing", -1, ""},
      {"one", "Bad", -1, ""}, // cannot be rendered
      {"two", "Caption", 2, ""},
      {"none", "Caption", 0, ""},
      {"unknown query", "Caption", -1, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Query) + " / " + c.Name);
    Text = "stale";
    EXPECT_EQ(Value(c.Query, c.Name), c.Result);
    EXPECT_EQ(Text, c.Value);
    EXPECT_EQ(Wmi.Alive(), 0);
  }
}

TEST_F(WmiValue, AFailedConnectionGivesMinusOne) {
  Wmi.State().ConnectError = "no service";
  EXPECT_EQ(Value("SELECT Name FROM Win32_Processor", "Name"), -1);
  EXPECT_EQ(Text, "");
}

TEST(WmiTableLookup, FindsTheFirstInstancesValueByExactName) {
  const T2DimStrArray table = {{"Instance", "Manufacturer", "Product", "Manufacturer"},
                               {"1", "ACME", "Board", "second column"},
                               {"2", "Other", "Other", "Other"}};
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Manufacturer", "ACME"}, {"Product", "Board"}, {"product", ""},
      {"Instance", ""},         {"Missing", ""},      {"", ""},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WmiTableLookup(table, name), expected);
  }
  EXPECT_EQ(WmiTableLookup({}, "Manufacturer"), "");
  EXPECT_EQ(WmiTableLookup({{"Instance", "Manufacturer"}}, "Manufacturer"), "");
}

TEST(ExceptionText, TrimsTheMessageAndIgnoresForeignObjects) {
  auto caught = [](auto thrower) {
    try {
      thrower();
    } catch (...) {
      return ExceptionText(std::current_exception());
    }
    return std::string("not thrown");
  };
  EXPECT_EQ(caught([] { throw EWmiError(" \t\r\nInvalid class \x01\r\n"); }), "Invalid class");
  EXPECT_EQ(caught([] { throw std::runtime_error(std::string("cut\0here", 8)); }), "cut");
  EXPECT_EQ(caught([] { throw std::runtime_error("in  the\tmiddle"); }), "in  the\tmiddle");
  EXPECT_EQ(caught([] { throw std::runtime_error(" \r\n "); }), "");
  EXPECT_EQ(caught([] { throw 42; }), "");
  EXPECT_EQ(ExceptionText(nullptr), "");
}

} // namespace
