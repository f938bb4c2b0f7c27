#ifndef TRAKMER_TESTING_FIXTURE_ROUTE_H_
#define TRAKMER_TESTING_FIXTURE_ROUTE_H_

// A small route for the plot's tests, a way to write others, and a record of
// what a reading of a route hands on.

#include <initializer_list>
#include <string>
#include <string_view>

#include "files/text_file.h"
#include "plot/route_profile.h"

namespace trakmer {

// The lines joined as a DOS text file: each line followed by CR LF.
inline std::string dosText(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Three modules as the generator writes them: start records, main signals
// showing 100, 60, 40 and 110 km/h, a limit zone after a limit sign, a
// distant signal, a line speed sign, a stop and a station passed.
inline const std::string kFixtureRoute = dosText({
    "//pocz0a.dat",                      // 1
    "'z_p\t0\t0\t0\t110\t",              // 2  start 110
    "'s\t40000\t1\t3\t0\t1\t195\t",      // 3
    "'sem\t40000\t1\t3\t0\t2\t4\t3\t",   // 4  main signal, 100
    "'z_p\t40000\t1\t0\t100\t",          // 5
    "//\tOgraniczenie\tna\tluku.\t",     // 6
    "'s\t60000\t1\t3\t0\t1\t56\t",       // 7  limit sign
    "//*lim\t",                          // 8
    "'z_p\t80000\t1\t0\t60\t",           // 9  zone opens
    "'z_p\t120000\t1\t0\t100\t",         // 10 zone closes
    "//szlak0a.dat",                     // 11
    "'z_p\t200000\t0\t0\t100\t",         // 12 start 100
    "'s\t230000\t1\t3\t0\t1\t194\t",     // 13
    "'sem\t230000\t1\t3\t0\t2\t2\t3\t",  // 14 main signal, 60
    "'z_p\t230000\t1\t0\t60\t",          // 15
    "'z_z\t260000\t1\t0\t0\t",           // 16 stop
    "'sem\t300000\t1\t3\t0\t2\t5\t3\t",  // 17 main signal, 40
    "'z_p\t300000\t1\t0\t40\t",          // 18
    "//konc0a.dat",                      // 19
    "'z_p\t400000\t0\t0\t40\t",          // 20 start 40
    "'s\t420000\t1\t3\t0\t1\t188\t",     // 21
    "'sem\t420000\t1\t3\t0\t4\t2\t3\t",  // 22 distant signal
    "'z_p\t420000\t1\t0\t40\t",          // 23
    "'sem\t470000\t1\t3\t0\t5\t0\t3\t",  // 24 main signal, 110
    "'z_p\t470000\t1\t0\t110\t",         // 25
    "//'z_z\t500000\t1\t0\t0\t",         // 26 station passed
    "'s\t520000\t1\t-3\t0\t1\t129\t",    // 27 line speed sign
    "'z_p\t520000\t1\t0\t110\t",         // 28
    "'tor\t560000\t1\t3\t0\t1435\t",     // 29 the last position
});

// What a reading handed on, each kind of mark and the records in the order they came.
struct ProfileTally final : ProfileSink {
  std::string records, modules, stations, signals, zones;
  void record(const SpeedRecord& r, std::string_view module) override {
    records += std::to_string(r.position) + ":" + std::to_string(r.speedKmh) + ":" +
               std::string(recordKindName(r.kind)) + ":" + std::to_string(r.module) + ":" +
               std::string(module) + " ";
  }
  void moduleStart(const ModuleMark& mark) override {
    modules += std::to_string(mark.position) + ":" + mark.name + " ";
  }
  void station(const StationMark& mark) override {
    stations += std::to_string(mark.position) + (mark.stopsHere ? "s " : "p ");
  }
  void signal(const SignalMark& mark) override {
    signals += std::to_string(mark.position) + ":" + std::to_string(mark.aspectKmh) + " ";
  }
  void zone(const LimitZone& zone) override {
    zones += std::to_string(zone.begin) + "-" + std::to_string(zone.end) + " ";
  }
};

// The profile of the route text `route`, read as a file named "trasa.dat".
inline RouteProfile profileOf(const std::string& route) {
  TextReader reader = TextReader::fromString(route, "trasa.dat");
  return readRouteProfile(reader);
}

}  // namespace trakmer

#endif  // TRAKMER_TESTING_FIXTURE_ROUTE_H_
