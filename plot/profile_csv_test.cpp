/*
 * Each test turns a short route text into a profile with profileOf and compares the complete
 * string from profileCsv, so header, row order, number format, quoting and line ends are all
 * pinned at once.
 */
#include "plot/profile_csv.h"

#include <gtest/gtest.h>

#include "testing/fixture_route.h"

namespace trakmer {
namespace {

TEST(ProfileCsv, OneRowPerSpeedRecordOfTheFixtureRoute) {
  // A row appears even where the speed stays the same, as at 2.35 and 2.6, both 110. Trimming
  // zeros also drops a bare point: 1.000000 becomes 1.
  EXPECT_EQ(profileCsv(profileOf(kFixtureRoute)),
            "position_km,allowed_kmh,record_kind,module\r\n"
            "0,110,start,pocz0a.dat\r\n"
            "0.2,100,signal,pocz0a.dat\r\n"
            "0.4,60,zone_open,pocz0a.dat\r\n"
            "0.6,100,zone_close,pocz0a.dat\r\n"
            "1,100,start,szlak0a.dat\r\n"
            "1.15,60,signal,szlak0a.dat\r\n"
            "1.5,40,signal,szlak0a.dat\r\n"
            "2,40,start,konc0a.dat\r\n"
            "2.1,40,signal,konc0a.dat\r\n"
            "2.35,110,signal,konc0a.dat\r\n"
            "2.6,110,signal,konc0a.dat\r\n");
}

// ("@" never reaches a name: it ends the line.)
TEST(ProfileCsv, NamesThatASpreadsheetWouldRunAsFormulasAreText) {
  // All four records share position 0, so their rows also show that ties keep file order.
  EXPECT_EQ(profileCsv(profileOf(dosText({
                "//=1+1.dat",
                "'z_p\t0\t0\t0\t10\t",
                "//+x.dat",
                "'z_p\t0\t0\t0\t10\t",
                "//-x.dat",
                "'z_p\t0\t0\t0\t10\t",
                "//=\"a\",b",
                "'z_p\t0\t0\t0\t10\t",
            }))),
            "position_km,allowed_kmh,record_kind,module\r\n"
            "0,10,start,\"'=1+1.dat\"\r\n"
            "0,10,start,\"'+x.dat\"\r\n"
            "0,10,start,\"'-x.dat\"\r\n"
            "0,10,start,\"'=\"\"a\"\",b\"\r\n");
}

TEST(ProfileCsv, ExactPositionsAndQuotedNames) {
  // One unit is 0.000005 km, so 1234567 gives 6.172835. The first record precedes any module line,
  // which leaves its last field empty.
  EXPECT_EQ(profileCsv(profileOf(dosText({
                "'z_p\t-1\t1\t0\t15\t",
                "//a,\"b\".dat",
                "'z_p\t1234567\t0\t0\t0\t",
            }))),
            "position_km,allowed_kmh,record_kind,module\r\n"
            "-0.000005,15,zone_open,\r\n"
            "6.172835,0,start,\"a,\"\"b\"\".dat\"\r\n");
}

}  // namespace
}  // namespace trakmer
