#include "plot/profile_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "plot/plot_layout.h"
#include "plot/svg_text.h"

namespace trakmer {

namespace {

// The colour of a main signal's tick for each aspect it can show.
struct AspectStyle {
  int kmh;
  std::string_view cssClass;
  std::string_view colour;
};
constexpr AspectStyle kAspectStyles[] = {{110, "s110", "#2e7d32"},
                                         {100, "s100", "#8bc34a"},
                                         {60, "s60", "#f9a825"},
                                         {40, "s40", "#e64a19"}};

// Marks in the strip under the plot area: signal ticks and station circles.
constexpr double kTickTop = 3;
constexpr double kTickLength = 10;
constexpr double kStationY = 19;
constexpr double kStationRadius = 3.5;
// Station markers closer than this share one marker.
constexpr double kStationBucket = 4;
// A finding's triangle, from the top of the plot area down.
constexpr double kFindingHeight = 9;
// Module names are written upwards beside their line; a name closer than this
// to the last name written in its row is left out, so that names never overlap.
constexpr double kNameSpacing = 11;

std::string styleSheet(const RouteProfile& profile) {
  std::string css =
      "text{font-family:sans-serif;font-size:11px;fill:#303030}"
      ".title{font-size:15px;font-weight:bold}"
      ".name{font-size:10px;fill:#505050}"
      ".speed{fill:none;stroke-width:2;shape-rendering:crispEdges;stroke:";
  css += kSpeedLineColour;
  css +=
      "}.zone{fill:#fde2bd}"
      ".grid{fill:none;stroke:#e4e4e4;stroke-width:1;shape-rendering:crispEdges}"
      ".frame{fill:none;stroke:#707070;stroke-width:1;shape-rendering:crispEdges}"
      ".module{fill:none;stroke:#8c8c8c;stroke-width:.8}"
      ".stop{fill:#7b1fa2}.pass{fill:#fff;stroke:#7b1fa2;stroke-width:1.2}"
      ".tick{fill:none;stroke-width:1.5}";
  // Only a module's picture has findings, so that a route's stays as it was.
  if (!profile.findings.empty())
    css += ".finding{fill:#ffb300;stroke:#6d4c00;stroke-width:.8}.finding.error{fill:#d32f2f}";
  for (const AspectStyle& style : kAspectStyles) {
    css += ".";
    css += style.cssClass;
    css += "{stroke:";
    css += style.colour;
    css += "}";
  }
  return css;
}

// ---- The step line of the allowed speed

// A step line in H and V moves. Steps that fall into the same half pixel are
// drawn as one vertical stroke over all the speeds they reach, so that a route
// with a record every few metres still gives a path of a size bounded by the
// picture's width.
struct StepPath {
  std::string d;
  double penX = 0;
  double penY = 0;
  bool pending = false;  // a column of steps not yet written
  long column = 0;       // its half pixel
  double columnX = 0;
  double entry = 0, low = 0, high = 0, last = 0;
};

void moveVertically(StepPath& path, double y) {
  if (y == path.penY) return;
  path.d += 'V';
  appendNumber(path.d, y);
  path.penY = y;
}

void flushColumn(StepPath& path) {
  path.d += 'H';
  appendNumber(path.d, path.columnX);
  path.penX = path.columnX;
  // Each vertical stroke starts where the one before ended, so visiting both
  // extremes and then the last speed covers everything the column reached.
  if (path.last != path.high) moveVertically(path, path.high);
  moveVertically(path, path.low);
  moveVertically(path, path.last);
  path.pending = false;
}

void startSteps(StepPath& path, double x, double y) {
  path.d += 'M';
  appendNumber(path.d, x);
  path.d += ' ';
  appendNumber(path.d, y);
  path.penX = x;
  path.penY = y;
}

void addStep(StepPath& path, double x, double y) {
  if (y == (path.pending ? path.last : path.penY)) return;
  const long column = std::lround(x * 2);
  if (path.pending && column == path.column) {
    path.low = std::min(path.low, y);
    path.high = std::max(path.high, y);
    path.last = y;
    return;
  }
  if (path.pending) flushColumn(path);
  path.pending = true;
  path.column = column;
  path.columnX = x;
  path.entry = path.penY;
  path.low = std::min(path.entry, y);
  path.high = std::max(path.entry, y);
  path.last = y;
}

void endSteps(StepPath& path, double x) {
  if (path.pending) flushColumn(path);
  if (x == path.penX) return;
  path.d += 'H';
  appendNumber(path.d, x);
}

// Draws the allowed speed row by row; the speed in force at a row's start
// carries over from the row before.
void writeSpeedLines(std::string& out, const PlotLayout& layout, const RouteProfile& profile) {
  const std::vector<SpeedRecord>& records = profile.records;
  std::size_t next = 0;
  bool known = false;
  std::int64_t speed = 0;
  for (int row = 0; row < layout.rows; ++row) {
    const std::int64_t begin = rowBegin(layout, row);
    const std::int64_t end = rowEnd(layout, row);
    const bool lastRow = row + 1 == layout.rows;
    StepPath path;
    if (known) startSteps(path, xPixel(layout, row, begin), yPixel(layout, row, speed));
    for (; next < records.size(); ++next) {
      const SpeedRecord& record = records[next];
      if (record.position > end || (record.position == end && !lastRow)) break;
      const double x = xPixel(layout, row, record.position);
      const double y = yPixel(layout, row, record.speedKmh);
      if (path.d.empty()) {
        startSteps(path, x, y);
      } else {
        addStep(path, x, y);
      }
      known = true;
      speed = record.speedKmh;
    }
    if (path.d.empty()) continue;
    endSteps(path, xPixel(layout, row, end));
    out += "<path class=\"speed\" d=\"" + path.d + "\"/>\n";
  }
}

// ---- Zones, grid, modules, signals and stations of one row

struct Span {
  double from;
  double to;
};

// The limit zones of `row` as shaded bands, zones that touch in the picture merged.
void writeZones(std::string& out, const PlotLayout& layout, const RouteProfile& profile, int row) {
  const std::int64_t begin = rowBegin(layout, row);
  const std::int64_t end = rowEnd(layout, row);
  std::vector<Span> spans;
  for (const LimitZone& zone : profile.zones) {
    const std::int64_t from = std::max<std::int64_t>(std::min(zone.begin, zone.end), begin);
    const std::int64_t to = std::min<std::int64_t>(std::max(zone.begin, zone.end), end);
    if (from > to) continue;
    const double x = std::floor(xPixel(layout, row, from));
    spans.push_back({x, std::max(x + 1, std::ceil(xPixel(layout, row, to)))});
  }
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.from < b.from; });
  std::vector<Span> merged;
  for (const Span& span : spans) {
    if (!merged.empty() && span.from <= merged.back().to) {
      merged.back().to = std::max(merged.back().to, span.to);
    } else {
      merged.push_back(span);
    }
  }
  for (const Span& span : merged) {
    out += "<rect class=\"zone\" x=\"";
    appendNumber(out, span.from);
    out += "\" y=\"";
    appendNumber(out, plotTop(row));
    out += "\" width=\"";
    appendNumber(out, span.to - span.from);
    out += "\" height=\"";
    appendNumber(out, kPlotHeight);
    out += "\"/>\n";
  }
}

// The first tick of `row`: the first multiple of the tick step at or after its start.
std::int64_t firstTick(const PlotLayout& layout, int row) {
  const std::int64_t begin = rowBegin(layout, row);
  const std::int64_t step = layout.tickStep;
  const std::int64_t multiple = begin >= 0 ? (begin + step - 1) / step : -(-begin / step);
  return multiple * step;
}

// Grid lines, the frame and the labels of both axes.
void writeAxes(std::string& out, const PlotLayout& layout, int row) {
  const double top = plotTop(row);
  const double bottom = top + kPlotHeight;
  const double right = kPlotLeft + kPlotWidth;
  std::string grid;
  std::string labels;
  for (std::int64_t speed = 0; speed <= layout.speedTop; speed += layout.speedStep) {
    const double y = yPixel(layout, row, speed);
    grid += "M" + numberText(kPlotLeft) + " " + numberText(y) + "H" + numberText(right);
    labels += "<text x=\"" + numberText(kPlotLeft - 6) + "\" y=\"" + numberText(y + 4) +
              "\" text-anchor=\"end\">" + std::to_string(speed) + "</text>\n";
  }
  const double labelY = bottom + kTrackStrip + 14;
  for (std::int64_t tick = firstTick(layout, row); tick <= rowEnd(layout, row);
       tick += layout.tickStep) {
    const double x = xPixel(layout, row, tick);
    grid += "M" + numberText(x) + " " + numberText(top) + "V" + numberText(bottom);
    labels += "<text x=\"" + numberText(x) + "\" y=\"" + numberText(labelY) +
              "\" text-anchor=\"middle\">" + kmText(tick, layout.tickDecimals) + "</text>\n";
  }
  out += "<path class=\"grid\" d=\"" + grid + "\"/>\n";
  out += "<rect class=\"frame\" x=\"" + numberText(kPlotLeft) + "\" y=\"" + numberText(top) +
         "\" width=\"" + numberText(kPlotWidth) + "\" height=\"" + numberText(kPlotHeight) +
         "\"/>\n";
  out += labels;
  out += "<text x=\"" + numberText(kPlotLeft - 6) + "\" y=\"" + numberText(top - 8) +
         "\" text-anchor=\"end\">km/h</text>\n";
  out += "<text x=\"" + numberText(right + 16) + "\" y=\"" + numberText(labelY) + "\">km</text>\n";
}

bool inRow(const PlotLayout& layout, int row, std::int64_t position) {
  const bool lastRow = row + 1 == layout.rows;
  return position >= rowBegin(layout, row) &&
         (position < rowEnd(layout, row) || (lastRow && position == rowEnd(layout, row)));
}

// Module starts as thin lines through the plot area, their names written
// upwards in the band above it.
void writeModules(std::string& out, const PlotLayout& layout, const RouteProfile& profile,
                  int row) {
  const double top = plotTop(row);
  std::string lines;
  std::string names;
  double lastLine = -1;
  double lastName = -kNameSpacing;
  for (const ModuleMark& module : profile.modules) {
    if (!inRow(layout, row, module.position)) continue;
    const double x = std::round(xPixel(layout, row, module.position) * 2) / 2;
    if (x != lastLine)
      lines += "M" + numberText(x) + " " + numberText(top) + "v" + numberText(kPlotHeight);
    lastLine = x;
    if (x < lastName + kNameSpacing) continue;
    lastName = x;
    const std::string at = numberText(x + 10) + "," + numberText(top - 4);
    names += "<text class=\"name\" transform=\"translate(" + at + ") rotate(-90)\">";
    appendXmlText(names, module.name);
    names += "</text>\n";
  }
  if (!lines.empty()) out += "<path class=\"module\" d=\"" + lines + "\"/>\n";
  out += names;
}

int aspectIndex(int kmh) {
  for (std::size_t i = 0; i < std::size(kAspectStyles); ++i) {
    if (kAspectStyles[i].kmh == kmh) return static_cast<int>(i);
  }
  return static_cast<int>(std::size(kAspectStyles)) - 1;
}

// Main signals as ticks, one per pixel column; where several fall into one
// column the tick shows the slowest aspect among them.
void writeSignals(std::string& out, const PlotLayout& layout, const RouteProfile& profile,
                  int row) {
  std::vector<int> slowest(static_cast<std::size_t>(kPlotWidth) + 1, -1);
  for (const SignalMark& signal : profile.signals) {
    if (!inRow(layout, row, signal.position)) continue;
    const auto column = static_cast<std::size_t>(xPixel(layout, row, signal.position) - kPlotLeft);
    slowest[column] = std::max(slowest[column], aspectIndex(signal.aspectKmh));
  }
  const double top = plotTop(row) + kPlotHeight + kTickTop;
  for (std::size_t i = 0; i < std::size(kAspectStyles); ++i) {
    std::string d;
    for (std::size_t column = 0; column < slowest.size(); ++column) {
      if (slowest[column] != static_cast<int>(i)) continue;
      d += "M" + numberText(kPlotLeft + static_cast<double>(column) + 0.5) + " " + numberText(top) +
           "v" + numberText(kTickLength);
    }
    if (d.empty()) continue;
    out += "<path class=\"tick ";
    out += kAspectStyles[i].cssClass;
    out += "\" d=\"" + d + "\"/>\n";
  }
}

void writeStations(std::string& out, const PlotLayout& layout, const RouteProfile& profile,
                   int row) {
  const double y = plotTop(row) + kPlotHeight + kStationY;
  for (const bool stops : {false, true}) {
    std::vector<bool> taken(static_cast<std::size_t>(kPlotWidth / kStationBucket) + 1, false);
    for (const StationMark& station : profile.stations) {
      if (station.stopsHere != stops || !inRow(layout, row, station.position)) continue;
      const double x = xPixel(layout, row, station.position);
      const auto bucket = static_cast<std::size_t>((x - kPlotLeft) / kStationBucket);
      if (taken[bucket]) continue;
      taken[bucket] = true;
      out += std::string("<circle class=\"") + (stops ? "stop" : "pass") + "\" cx=\"" +
             numberText(x) + "\" cy=\"" + numberText(y) + "\" r=\"" + numberText(kStationRadius) +
             "\"/>\n";
    }
  }
}

// The check's findings of a module as triangles pointing down at the top of
// the plot area, each with its findings as the tooltip.
void writeFindings(std::string& out, const PlotLayout& layout, const RouteProfile& profile,
                   int row) {
  for (const FindingMark& mark : profile.findings) {
    if (!inRow(layout, row, mark.position)) continue;
    out += std::string("<path class=\"finding") + (mark.error ? " error" : "") + "\" d=\"M" +
           numberText(xPixel(layout, row, mark.position)) + " " +
           numberText(plotTop(row) + kFindingHeight) + "l-5 -" + numberText(kFindingHeight) +
           "h10z\"><title>";
    // One finding a line of the tooltip.
    for (std::size_t from = 0; from <= mark.text.size();) {
      const std::size_t end = std::min(mark.text.find('\n', from), mark.text.size());
      if (from > 0) out += "&#10;";
      appendXmlText(out, std::string_view(mark.text).substr(from, end - from));
      from = end + 1;
    }
    out += "</title></path>\n";
  }
}

// ---- Title and legend

void writeLegendText(std::string& out, double& x, std::string_view text) {
  out += "<text x=\"" + numberText(x) + "\" y=\"56\">" + std::string(text) + "</text>\n";
  // About 6 px a character at 11 px, and a gap before the next entry.
  x += static_cast<double>(text.size()) * 6.2 + 22;
}

void writeLegend(std::string& out, const RouteProfile& profile) {
  double x = kPlotLeft;
  out += "<path class=\"speed\" d=\"M" + numberText(x) + " 52h22\"/>\n";
  x += 28;
  writeLegendText(out, x, "predkosc dozwolona");
  out += "<rect class=\"zone\" x=\"" + numberText(x) + "\" y=\"45\" width=\"22\" height=\"14\"/>\n";
  x += 28;
  writeLegendText(out, x, "strefa ograniczenia");
  out += "<path class=\"module\" d=\"M" + numberText(x + 4) + " 44v16\"/>\n";
  x += 10;
  writeLegendText(out, x, "poczatek modulu");
  out += "<circle class=\"stop\" cx=\"" + numberText(x + 4) + "\" cy=\"52\" r=\"3.5\"/>\n";
  x += 12;
  writeLegendText(out, x, "postoj");
  out += "<circle class=\"pass\" cx=\"" + numberText(x + 4) + "\" cy=\"52\" r=\"3.5\"/>\n";
  x += 12;
  writeLegendText(out, x, "przejazd bez postoju");
  writeLegendText(out, x, "semafor pokazuje:");
  x -= 16;
  for (const AspectStyle& style : kAspectStyles) {
    out += "<path class=\"tick " + std::string(style.cssClass) + "\" d=\"M" + numberText(x + 0.5) +
           " 46v10\"/>\n";
    x += 6;
    writeLegendText(out, x, std::to_string(style.kmh));
    x -= 12;
  }
  writeLegendText(out, x, "km/h");
  if (profile.findings.empty()) return;
  out += "<path class=\"finding\" d=\"M" + numberText(x + 5) + " 57l-5 -9h10z\"/>\n";
  x += 14;
  writeLegendText(out, x, "uwaga z --check (wskaz, by przeczytac)");
}

// The route's length: from the left edge of the picture to its last position,
// in km with one decimal.
std::string lengthText(const RouteProfile& profile) {
  const std::int64_t length = static_cast<std::int64_t>(profile.lastPosition) -
                              std::min<std::int64_t>(0, profile.firstPosition);
  return kmText(length + kPositionPerKm / 20, 1);
}

}  // namespace

std::string titleText(const RouteProfile& profile, const PlotTitle& title) {
  std::string text = title.fileName + ": " + lengthText(profile) +
                     " km, modulow: " + std::to_string(profile.modules.size());
  if (!title.seed.empty()) text += ", ziarno: " + title.seed;
  if (title.train == PlotTrain::stopping) text += ", pociag osobowy";
  if (title.train == PlotTrain::fast) text += ", pociag pospieszny";
  return text;
}

std::string profileSvg(const RouteProfile& profile, const PlotTitle& title) {
  const PlotLayout layout = makePlotLayout(profile);
  const std::string width = numberText(kPictureWidth);
  const std::string height = numberText(layout.height);
  std::string heading;
  appendXmlUtf8Text(heading, titleText(profile, title));
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  out += "<title>" + heading + "</title>\n";
  out += "<style>" + styleSheet(profile) + "</style>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  out +=
      "<text class=\"title\" x=\"" + numberText(kPlotLeft) + "\" y=\"26\">" + heading + "</text>\n";
  writeLegend(out, profile);
  for (int row = 0; row < layout.rows; ++row) {
    writeZones(out, layout, profile, row);
    writeAxes(out, layout, row);
    writeModules(out, layout, profile, row);
    writeSignals(out, layout, profile, row);
    writeStations(out, layout, profile, row);
    writeFindings(out, layout, profile, row);
  }
  writeSpeedLines(out, layout, profile);
  out += "</svg>\n";
  return out;
}

}  // namespace trakmer
