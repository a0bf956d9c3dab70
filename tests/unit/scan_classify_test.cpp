// Name classes and the addresses decoded from names, without a tree.
#include "outbound/classify.h"

#include "config/text.h"
#include "scan_test_fixture.h"
#include "support/case_names.h"

namespace {

// One name to classify, the scanner state it is met in and the result expected. Both parameterised
// tests below run on the same rows, so a new row checks the direct call and the route through a
// listed shape together. Decoded stays empty in rows that fail, match no class or leave the flags
// untouched, since the address check is skipped for them.
struct tClassCase {
  const char* Name;
  // At depth 1 eight hex digits are read as net and node, at depth 2 as a point of LastNode. So
  // 0000000A.HUT at depth 2 after 2:500/100 must give 2:500/100.10.
  int Depth;
  tAddress LastNode;  // the zone directory's zone or the point directory's node
  tNameClass Class;
  // "?" is the text the tests store before the call, so here it means that the flags were not
  // written. An empty string is different: the call cleared them and set nothing.
  const char* Flags;
  tAddress Decoded;
};

// GoogleTest finds this overload by the type's namespace and uses it in failure messages. Without
// it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const tClassCase& c, std::ostream* os) { *os << c.Name; }

const tAddress Zone2 = Addr(2, 0, 0);
const tAddress Node500 = Addr(2, 500, 100);

// tScanTest is also used by plain TEST_F cases, so the parameter support is mixed in here instead
// of being part of the shared fixture.
class tClassifyTest : public tScanTest,
                      public ::testing::WithParamInterface<tClassCase> {};

TEST_P(tClassifyTest, ClassFlagsAndAddress) {
  const tClassCase& c = GetParam();
  tScannerState& state = ScannerState();
  state.ScanDepth = c.Depth;
  // Set before the call because a name of eight hex digits lacks part of its address: the zone at
  // depth 1, the whole node at depth 2. Both are taken from here.
  state.LastNodeAddress = c.LastNode;
  std::string flags = "?";
  // False stands for a name from a directory. FlowFileLinesDecodeNothing passes true, the case of
  // a line read from a flow file.
  EXPECT_EQ(ClassifyName(c.Name, false, flags), c.Class) << c.Name;
  // Checked for failing names too, because the flavour is stored before the address is decoded:
  // 0000000G.CUT fails on its G and still leaves "C".
  EXPECT_EQ(flags, c.Flags) << c.Name;
  // DecodedAddress is compared just for names that are expected to decode; for the rest no value
  // is promised. The std::string makes this a comparison of text, where two plain character
  // pointers would be compared by address.
  if (c.Class != ncNone && c.Class != ncFailed && c.Flags != std::string("?")) {
    EXPECT_EQ(AddressText(state.DecodedAddress), AddressText(c.Decoded)) << c.Name;
  }
}

// The scan takes a listed name's shape once, from its listed spelling, and
// classifies the upper-cased name by it: the same class, flags and address.
TEST_P(tClassifyTest, ShapedAsListedTheSame) {
  const tClassCase& c = GetParam();
  tScannerState& state = ScannerState();
  state.ScanDepth = c.Depth;
  state.LastNodeAddress = c.LastNode;
  // The shape depends on where the name is found, so it gets the same directory state and depth
  // that the classification will use. A shape taken at another depth could read point digits as a
  // node.
  const tNameShape shape = ListedNameShape(c.Name, state.InNodeDirectory, c.Depth);
  std::string flags = "?";
  // The shape comes from the spelling in the row and the name is passed in upper case, so rows
  // such as 01f40064.cut check that the two still fit together.
  EXPECT_EQ(ClassifyShapedName(UpCaseText(c.Name), shape, flags), c.Class) << c.Name;
  EXPECT_EQ(flags, c.Flags) << c.Name;
  if (c.Class != ncNone && c.Class != ncFailed && c.Flags != std::string("?")) {
    EXPECT_EQ(AddressText(state.DecodedAddress), AddressText(c.Decoded)) << c.Name;
  }
}

// Eight hex digits split in halves: 01F4 is net 500, 0064 node 100. Characters after the eighth
// digit, or after the third letter of the extension, do not matter (01F40064XYZ.HUT,
// 01F40064.DUTX). Short filebox digits weigh 32: in 024SS16I, 02 is zone 2, 4SS is 4*1024 + 28*32
// + 28 = 5020 and 16I is 1*1024 + 6*32 + 18 = 1234; two point digits and an optional flavour
// letter follow. In long outbound names $10 is 16, X gives 0 and -1 wraps to 65535, while a
// filebox name with 65536 is no filebox.
INSTANTIATE_TEST_SUITE_P(
    Names, tClassifyTest,
    ::testing::Values(
        tClassCase{"01F40064.CUT", 1, Zone2, ncPacket, "C", Addr(2, 500, 100)},
        tClassCase{"01f40064.cut", 1, Zone2, ncPacket, "C", Addr(2, 500, 100)},
        tClassCase{"01F40064.OUT", 1, Zone2, ncPacket, "O", Addr(2, 500, 100)},
        tClassCase{"01F40064.DUTX", 1, Zone2, ncPacket, "D", Addr(2, 500, 100)},
        tClassCase{"01F40064XYZ.HUT", 1, Zone2, ncPacket, "H", Addr(2, 500, 100)},
        tClassCase{"0000000A.HUT", 2, Node500, ncPacket, "H", Addr(2, 500, 100, 10)},
        tClassCase{"FFFFFFFF.HUT", 2, Node500, ncPacket, "H", Addr(2, 500, 100, 65535)},
        tClassCase{"FFFFFFFF.CUT", 1, Addr(4095, 0, 0), ncPacket, "C",
                   Addr(4095, 65535, 65535)},
        tClassCase{"00000000.CUT", 1, Zone2, ncPacket, "C", Addr(2, 0, 0)},
        tClassCase{"01F40064.FLO", 1, Zone2, ncFlowFile, "F", Addr(2, 500, 100)},
        tClassCase{"01F40064.ILO", 1, Zone2, ncFlowFile, "I", Addr(2, 500, 100)},
        tClassCase{"01F40064.BSY", 1, Zone2, ncBusy, "b", Addr(2, 500, 100)},
        tClassCase{"01F40064.REQ", 1, Zone2, ncRequest, "R", Addr(2, 500, 100)},
        tClassCase{"01F40064.PNT", 1, Zone2, ncPointDir, "", Addr(2, 500, 100)},
        // The weekday rule comes before the packet rule.
        tClassCase{"01F40064.SUT", 1, Zone2, ncBundle, "?", {}},
        tClassCase{"00000001.MO0", 1, Zone2, ncBundle, "?", {}},
        tClassCase{"00000001.FR9", 1, Zone2, ncBundle, "?", {}},
        tClassCase{"NODE.STA", 1, Zone2, ncStatus, "?", {}},
        tClassCase{"NODE.STATE", 1, Zone2, ncStatus, "?", {}},
        tClassCase{"FILE.TIC", 1, Zone2, ncTic, "?", {}},
        tClassCase{"0000000G.CUT", 1, Zone2, ncFailed, "C", {}},
        tClassCase{"0064.CUT", 1, Zone2, ncFailed, "C", {}},
        tClassCase{"01F40064.XUT", 1, Zone2, ncNone, "?", {}},
        tClassCase{"01F40064.OLO", 1, Zone2, ncNone, "?", {}},
        tClassCase{"01F40064.PKT", 1, Zone2, ncNone, "?", {}},
        tClassCase{"01F4006.PNT", 1, Zone2, ncNone, "?", {}},
        // The flag text is cleared before a point directory's name fails.
        tClassCase{"0000G000.PNT", 1, Zone2, ncFailed, "", {}},
        tClassCase{"README", 1, Zone2, ncNone, "?", {}},
        // Long outbound names.
        tClassCase{"N.2.5020.1234.0.CRASH.MAIL", 1, Zone2, ncLongMail, "C",
                   Addr(2, 5020, 1234)},
        tClassCase{"N.2.5020.1234.0.HUT.MAIL", 1, Zone2, ncLongMail, "H",
                   Addr(2, 5020, 1234)},
        tClassCase{"N.2.5020.1234.0.BUSY.MAIL", 1, Zone2, ncLongMail, "B",
                   Addr(2, 5020, 1234)},
        tClassCase{"N.2.5020.1234.0.FOO.MAIL", 1, Zone2, ncFailed, "", {}},
        tClassCase{"N.2.5020.1234.0.UT.MAIL", 1, Zone2, ncFailed, "", {}},
        tClassCase{"N.2.5020.1234.0.NORMAL.LIST", 1, Zone2, ncLongList, "N",
                   Addr(2, 5020, 1234)},
        tClassCase{"N.2.5020.1234.0.FLO.LIST", 1, Zone2, ncLongList, "F",
                   Addr(2, 5020, 1234)},
        tClassCase{"N.2.5020.1234.0.REQ.MAIL", 1, Zone2, ncLongMail, "R",
                   Addr(2, 5020, 1234)},
        tClassCase{"N.2.5020.1234.0.BSY.LIST", 1, Zone2, ncLongList, "B",
                   Addr(2, 5020, 1234)},
        tClassCase{"N.2.5020.1234.0.HOLD", 1, Zone2, ncFlavourDir, "H", Addr(2, 5020, 1234)},
        tClassCase{"N.2.5020.1234.5.IMMEDIATE", 1, Zone2, ncFlavourDir, "I",
                   Addr(2, 5020, 1234, 5)},
        tClassCase{"2.5020.1234.0.HOLD", 1, Zone2, ncFailed, "H", {}},
        tClassCase{"N.2.5020.1234.0.BUSY", 1, Zone2, ncLongBusy, "b", Addr(2, 5020, 1234)},
        tClassCase{"N.2.5020.1234.0.REQUEST", 1, Zone2, ncLongRequest, "R",
                   Addr(2, 5020, 1234)},
        tClassCase{"N.2.0.0.0.CRASH.MAIL", 1, Zone2, ncLongMail, "C", Addr(2, 0, 0)},
        tClassCase{"N.65535.65535.65535.65535.CRASH.MAIL", 1, Zone2, ncLongMail, "C",
                   Addr(65535, 65535, 65535, 65535)},
        tClassCase{"N.$10.X.-1.0.DIRECT", 1, Zone2, ncFlavourDir, "D", Addr(16, 0, 65535)},
        // T-Mail fileboxes.
        tClassCase{"024SS16I.00H", 1, Zone2, ncShortFilebox, "H", Addr(2, 5020, 1234)},
        tClassCase{"024ss16i.00c", 1, Zone2, ncShortFilebox, "C", Addr(2, 5020, 1234)},
        tClassCase{"024SS16I.00", 1, Zone2, ncShortFilebox, "N", Addr(2, 5020, 1234)},
        tClassCase{"024SS16I.05I", 1, Zone2, ncShortFilebox, "I", Addr(2, 5020, 1234, 5)},
        tClassCase{"024SS16I.00X", 1, Zone2, ncNone, "?", {}},
        tClassCase{"024SS1_I.00H", 1, Zone2, ncNone, "?", {}},
        tClassCase{"2.5020.1234.0", 1, Zone2, ncLongFilebox, "N", Addr(2, 5020, 1234)},
        tClassCase{"2.5020.1234.0.H", 1, Zone2, ncLongFilebox, "H", Addr(2, 5020, 1234)},
        tClassCase{"2.5020.1234.00", 1, Zone2, ncNone, "?", {}},
        tClassCase{"2.5020.1234.65536", 1, Zone2, ncNone, "?", {}},
        tClassCase{"65535.65535.65535.65535", 1, Zone2, ncLongFilebox, "N",
                   Addr(65535, 65535, 65535, 65535)},
        tClassCase{"NOTES.7", 1, Zone2, ncNone, "?", {}},
        // Shaped like a short filebox but no base-36 name: a long filebox.
        tClassCase{"2.5020.1.10", 1, Zone2, ncLongFilebox, "N", Addr(2, 5020, 1, 10)},
        tClassCase{"5020.1234.0.H", 1, Zone2, ncNone, "?", {}}),
    VNT_CASE_NAMES([](const tClassCase& c) { return std::string(c.Name); }));

TEST_F(tScanTest, InsideNodeDirectoryOnlyBundlesTicsPacketsAndStatusFiles) {
  // This switch, not the depth, narrows the accepted names: 01F40064.CUT is a packet at depth 2 in
  // the table above but nothing here. In return a .PKT file counts with any base name, which it
  // does not outside.
  ScannerState().InNodeDirectory = true;
  ScannerState().ScanDepth = 2;
  std::string flags = "H";
  EXPECT_EQ(ClassifyName("ANY.PKT", false, flags), ncPacket);
  EXPECT_EQ(ClassifyName("A.TIC", false, flags), ncTic);
  EXPECT_EQ(ClassifyName("00000001.TH1", false, flags), ncBundle);
  EXPECT_EQ(ClassifyName("X.STA", false, flags), ncStatus);
  EXPECT_EQ(ClassifyName("01F40064.CUT", false, flags), ncNone);
  EXPECT_EQ(ClassifyName("N.2.5020.1234.0.HOLD", false, flags), ncNone);
  EXPECT_EQ(ClassifyName("024SS16I.00C", false, flags), ncNone);
  // One string is passed through the whole series, so this shows that none of the calls wrote to
  // it, not even those for names carrying a flavour, such as 01F40064.CUT.
  EXPECT_EQ(flags, "H");
}

TEST_F(tScanTest, FlowFileLinesDecodeNothing) {
  ScannerState().ScanDepth = 1;
  // Preset to an address that none of the lines below contains, so that a decoding by mistake
  // would show in the last check.
  ScannerState().DecodedAddress = Addr(2, 500, 100);
  std::string flags = "scratch";
  // The class comes from the file's own name after the last separator, and both backslash and
  // slash count as separators.
  EXPECT_EQ(ClassifyName("C:\\FIDO\\OUTBOUND\\00000001.MO0", true, flags), ncBundle);
  EXPECT_EQ(ClassifyName("/fido/file.tic", true, flags), ncTic);
  EXPECT_EQ(ClassifyName("/fido/01F40064.CUT", true, flags), ncNone);
  EXPECT_EQ(ClassifyName("/fido/ANY.PKT", true, flags), ncNone);
  EXPECT_EQ(ClassifyName("/fido/2.5020.1234.0", true, flags), ncNone);
  // A dot in a directory name is no extension of the file.
  EXPECT_EQ(ClassifyName("/fido/out.mo0/FILE", true, flags), ncNone);
  EXPECT_EQ(ClassifyName("C:\\OUT.TIC\\FILE", true, flags), ncNone);
  EXPECT_EQ(flags, "scratch");
  EXPECT_EQ(AddressText(ScannerState().DecodedAddress), "2:500/100.0");
}

TEST_F(tScanTest, NodeNameSetsTheNodeOfLaterPointNames) {
  ScannerState().ScanDepth = 1;
  // Zone 3 differs from the zone used elsewhere in these tests, so the expected 3:1/2 can only get
  // its zone from this field.
  ScannerState().LastNodeAddress = Addr(3, 0, 0);
  std::string flags;
  // Classifying a point directory has a side effect: 00010002 becomes net 1, node 2, and the
  // result is stored as the last node. The packet below depends on it, hence ASSERT.
  ASSERT_EQ(ClassifyName("00010002.PNT", false, flags), ncPointDir);
  EXPECT_EQ(AddressText(ScannerState().LastNodeAddress), "3:1/2.0");
  ScannerState().ScanDepth = 2;
  ASSERT_EQ(ClassifyName("00000003.CUT", false, flags), ncPacket);
  EXPECT_EQ(AddressText(ScannerState().DecodedAddress), "3:1/2.3");
  // Decoding a point must leave the stored node alone. Otherwise the next name in the same
  // directory would be decoded against a point address.
  EXPECT_EQ(AddressText(ScannerState().LastNodeAddress), "3:1/2.0");
}

TEST_F(tScanTest, PointDirectoryNameInsidePointDirectoryKeepsTheNode) {
  ScannerState().ScanDepth = 2;
  ScannerState().LastNodeAddress = Addr(2, 500, 100);
  std::string flags;
  // At depth 2 the digits would be a point, so the name must not be taken as a point directory. If
  // it were, 2:500/100 would be replaced and the packet below would get a wrong node.
  EXPECT_NE(ClassifyName("00000001.PNT", false, flags), ncPointDir);
  ASSERT_EQ(ClassifyName("0000000A.HUT", false, flags), ncPacket);
  EXPECT_EQ(AddressText(ScannerState().DecodedAddress), "2:500/100.10");
}

// A name and the exact log it must produce, in order. An empty list means that no decoding was
// tried.
struct tDecodeLogCase {
  const char* Name;
  std::vector<std::string> Lines;
};

void PrintTo(const tDecodeLogCase& c, std::ostream* os) { *os << c.Name; }

class tDecodeLogTest : public tScanTest,
                       public ::testing::WithParamInterface<tDecodeLogCase> {};

TEST_P(tDecodeLogTest, LinesAtLevelAll) {
  // Logging has to start before the call, and at the level lfAll, because the test compares the
  // whole log and not single lines.
  StartLog(lfAll);
  ScannerState().ScanDepth = 1;
  ScannerState().LastNodeAddress = Addr(2, 0, 0);
  std::string flags;
  ClassifyName(GetParam().Name, false, flags);
  EXPECT_EQ(LogLines(), GetParam().Lines);
}

// The number after Analyze differs with the form tried: 1 for hex names, 0 for long outbound
// names, 3 for short and 4 for long fileboxes. XYZ.MAIL logs nothing because its flavour is
// refused before decoding. A dot read as a short filebox digit counts as -1, and the parts wrap at
// 16 bits. So 2.5020.1.10 first gives "2." = 2*32 - 1 = 63, "502" = 5*1024 + 2 = 5122, "0.1" = -32
// + 1 = -31, which wraps to 65505, and point "10" = 32. The second attempt then yields
// 2:5020/1.10.
INSTANTIATE_TEST_SUITE_P(
    Names, tDecodeLogTest,
    ::testing::Values(
        tDecodeLogCase{"01F40064.CUT", {"Analyze 1 01F40064", "Decoded address 2:500/100.0"}},
        tDecodeLogCase{"0000G000.CUT", {"Analyze 1 0000G000", "Decoded address failure"}},
        tDecodeLogCase{"N.2.5020.1234.0.CRASH.MAIL",
                       {"Analyze 0 N.2.5020.1234.0", "N.2.5020.1234.0",
                        "Decoded address 2:5020/1234.0"}},
        tDecodeLogCase{"2.5020.1234.0.HOLD",
                       {"Analyze 0 2.5020.1234.0", "2.5020.1234.0", "Decoded address failure"}},
        tDecodeLogCase{"N.2.5020.1234.0.XYZ.MAIL", {}},
        tDecodeLogCase{"024SS16I.00H", {"Analyze 3 024SS16I.00H", "Decoded address 2:5020/1234.0"}},
        // The short decoding fails, then the name is tried as a long filebox.
        tDecodeLogCase{"1.2.3.45.00H",
                       {"Analyze 3 1.2.3.45.00H", "Decoded address 31:2019/64645.0"}},
        tDecodeLogCase{"2.5020.1.10",
                       {"Analyze 3 2.5020.1.10", "Decoded address 63:5122/65505.32",
                        "Analyze 4 2.5020.1.10", "2.5020.1.10",
                        "Decoded address 2:5020/1.10"}},
        tDecodeLogCase{"2.5020.1234.0.H",
                       {"Analyze 4 2.5020.1234.0", "2.5020.1234.0",
                        "Decoded address 2:5020/1234.0"}},
        tDecodeLogCase{"NOTES.7", {"Analyze 4 NOTES.7", "NOTES.7"}},
        tDecodeLogCase{"README.TXT", {}}),
    VNT_CASE_NAMES([](const tDecodeLogCase& c) { return std::string(c.Name); }));

// Of the two lines that NOTES.7 logs at lfAll, the Analyze line drops out at this level and the
// bare name remains, although the name turns out to be no filebox.
TEST_F(tScanTest, LongFileboxNameIsLoggedEvenAtLevelNormal) {
  StartLog(lfNormal);
  std::string flags;
  ClassifyName("NOTES.7", false, flags);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"NOTES.7"});
}

}  // namespace
