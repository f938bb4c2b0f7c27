#include "plot/profile_svg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "console/diagnostics.h"
#include "messages/translation.h"
#include "platform/platform.h"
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

// The first line of every picture.
constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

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

std::string styleSheet(bool withFindings) {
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
  if (withFindings)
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

// ---- Zones, grid, modules, signals and stations of one row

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

int aspectIndex(int kmh) {
  for (std::size_t i = 0; i < std::size(kAspectStyles); ++i) {
    if (kAspectStyles[i].kmh == kmh) return static_cast<int>(i);
  }
  return static_cast<int>(std::size(kAspectStyles)) - 1;
}

// ---- Title and legend

// Writes the legend's `text`, UTF-8.
void writeLegendText(std::string& out, double& x, std::string_view text) {
  out += "<text x=\"" + numberText(x) + "\" y=\"56\">";
  appendXmlUtf8Text(out, text);
  out += "</text>\n";
  // About 6 px a character at 11 px, and a gap before the next entry.
  x += static_cast<double>(utf8Characters(text)) * 6.2 + 22;
}

void writeLegend(std::string& out, bool withFindings) {
  double x = kPlotLeft;
  out += "<path class=\"speed\" d=\"M" + numberText(x) + " 52h22\"/>\n";
  x += 28;
  writeLegendText(out, x, trUtf8("allowed speed"));
  out += "<rect class=\"zone\" x=\"" + numberText(x) + "\" y=\"45\" width=\"22\" height=\"14\"/>\n";
  x += 28;
  writeLegendText(out, x, trUtf8("limit zone"));
  out += "<path class=\"module\" d=\"M" + numberText(x + 4) + " 44v16\"/>\n";
  x += 10;
  writeLegendText(out, x, trUtf8("start of a module"));
  out += "<circle class=\"stop\" cx=\"" + numberText(x + 4) + "\" cy=\"52\" r=\"3.5\"/>\n";
  x += 12;
  writeLegendText(out, x, trUtf8("stop"));
  out += "<circle class=\"pass\" cx=\"" + numberText(x + 4) + "\" cy=\"52\" r=\"3.5\"/>\n";
  x += 12;
  writeLegendText(out, x, trUtf8("passing without a stop"));
  writeLegendText(out, x, trUtf8("signal shows:"));
  x -= 16;
  for (const AspectStyle& style : kAspectStyles) {
    out += "<path class=\"tick " + std::string(style.cssClass) + "\" d=\"M" + numberText(x + 0.5) +
           " 46v10\"/>\n";
    x += 6;
    writeLegendText(out, x, std::to_string(style.kmh));
    x -= 12;
  }
  writeLegendText(out, x, "km/h");
  if (!withFindings) return;
  out += "<path class=\"finding\" d=\"M" + numberText(x + 5) + " 57l-5 -9h10z\"/>\n";
  x += 14;
  writeLegendText(out, x, trUtf8("finding of --check (point at it to read it)"));
}

// The route's length: from the left edge of the picture to its last position,
// in km with one decimal.
std::string lengthText(const PictureFrame& frame) {
  const std::int64_t length = static_cast<std::int64_t>(frame.lastPosition) -
                              std::min<std::int64_t>(0, frame.firstPosition);
  return kmText(length + kPositionPerKm / 20, 1);
}

// ---- What each row shows, gathered as the marks come

// Pixel columns of a row, its right edge included, and buckets of stations.
constexpr std::size_t kColumns = static_cast<std::size_t>(kPlotWidth) + 1;
constexpr std::size_t kStationBuckets = static_cast<std::size_t>(kPlotWidth / kStationBucket) + 1;

struct RowMarks {
  // The shaded bands of the limit zones: for each pixel from the plot's left
  // edge, how many bands begin there less how many end there. Bands that touch
  // or overlap are drawn as one.
  std::vector<std::int64_t> zoneEdges = std::vector<std::int64_t>(kColumns + 1, 0);
  // Module starts as thin lines through the plot area, their names written
  // upwards in the band above it; a line where the last one is drawn again is
  // left out, and so is a name too close to the last name written.
  std::string moduleLines;
  std::string moduleNames;
  double lastModuleLine = -1;
  double lastModuleName = -kNameSpacing;
  // Main signals as ticks, one per pixel column: the slowest aspect among
  // those that fall into it, as an index of kAspectStyles.
  std::vector<int> slowest = std::vector<int>(kColumns, -1);
  // Stations, passed and stopping ones: the first that falls into a bucket
  // gets a marker.
  std::array<std::vector<bool>, 2> stationTaken = {std::vector<bool>(kStationBuckets),
                                                   std::vector<bool>(kStationBuckets)};
  std::array<std::string, 2> stations;
  std::string findings;
};

}  // namespace

struct ProfilePicture::Drawing {
  PictureFrame frame;
  PlotLayout layout;
  std::vector<RowMarks> rows;
  // The step line of the allowed speed: the row it has reached, its path
  // there and the speed in force, which carries over into the next row.
  int speedRow = 0;
  StepPath path;
  bool speedKnown = false;
  std::int64_t speed = 0;
  std::string speedLines;  // of the rows done
};

namespace {

// The row that shows `position`, or -1 for none.
int rowOf(const PlotLayout& layout, std::int64_t position) {
  if (position < layout.origin) return -1;
  const auto row = static_cast<int>(
      std::min<std::int64_t>((position - layout.origin) / layout.rowSpan, layout.rows - 1));
  return inRow(layout, row, position) ? row : -1;
}

void beginSpeedRow(ProfilePicture::Drawing& d) {
  d.path = StepPath{};
  const int row = d.speedRow;
  if (d.speedKnown)
    startSteps(d.path, xPixel(d.layout, row, rowBegin(d.layout, row)),
               yPixel(d.layout, row, d.speed));
}

void nextSpeedRow(ProfilePicture::Drawing& d) {
  if (!d.path.d.empty()) {
    endSteps(d.path, xPixel(d.layout, d.speedRow, rowEnd(d.layout, d.speedRow)));
    d.speedLines += "<path class=\"speed\" d=\"" + d.path.d + "\"/>\n";
  }
  if (++d.speedRow < d.layout.rows) beginSpeedRow(d);
}

void writeZones(std::string& out, const RowMarks& marks, int row) {
  std::int64_t depth = 0;
  std::size_t from = 0;
  for (std::size_t column = 0; column < marks.zoneEdges.size(); ++column) {
    const bool before = depth > 0;
    depth += marks.zoneEdges[column];
    if (!before && depth > 0) from = column;
    if (!before || depth > 0) continue;
    out += "<rect class=\"zone\" x=\"";
    appendNumber(out, kPlotLeft + static_cast<double>(from));
    out += "\" y=\"";
    appendNumber(out, plotTop(row));
    out += "\" width=\"";
    appendNumber(out, static_cast<double>(column - from));
    out += "\" height=\"";
    appendNumber(out, kPlotHeight);
    out += "\"/>\n";
  }
}

void writeModules(std::string& out, const RowMarks& marks) {
  if (!marks.moduleLines.empty())
    out += "<path class=\"module\" d=\"" + marks.moduleLines + "\"/>\n";
  out += marks.moduleNames;
}

void writeSignals(std::string& out, const RowMarks& marks, int row) {
  const double top = plotTop(row) + kPlotHeight + kTickTop;
  for (std::size_t i = 0; i < std::size(kAspectStyles); ++i) {
    std::string d;
    for (std::size_t column = 0; column < marks.slowest.size(); ++column) {
      if (marks.slowest[column] != static_cast<int>(i)) continue;
      d += "M" + numberText(kPlotLeft + static_cast<double>(column) + 0.5) + " " + numberText(top) +
           "v" + numberText(kTickLength);
    }
    if (d.empty()) continue;
    out += "<path class=\"tick ";
    out += kAspectStyles[i].cssClass;
    out += "\" d=\"" + d + "\"/>\n";
  }
}

}  // namespace

ProfilePicture::ProfilePicture(const PictureFrame& frame) : drawing_(std::make_unique<Drawing>()) {
  Drawing& d = *drawing_;
  d.frame = frame;
  d.layout = makePlotLayout(frame.firstPosition, frame.lastPosition, frame.fastestKmh);
  d.rows.resize(static_cast<std::size_t>(d.layout.rows));
  beginSpeedRow(d);
}

ProfilePicture::~ProfilePicture() = default;

void ProfilePicture::record(const SpeedRecord& record, std::string_view) {
  Drawing& d = *drawing_;
  const PlotLayout& layout = d.layout;
  // A record belongs to the first row whose end it does not pass; a row's
  // last position belongs to the next row, but for the last row.
  while (d.speedRow < layout.rows) {
    const std::int64_t end = rowEnd(layout, d.speedRow);
    const bool lastRow = d.speedRow + 1 == layout.rows;
    if (record.position < end || (record.position == end && lastRow)) break;
    nextSpeedRow(d);
  }
  if (d.speedRow == layout.rows) return;
  const double x = xPixel(layout, d.speedRow, record.position);
  const double y = yPixel(layout, d.speedRow, record.speedKmh);
  if (d.path.d.empty()) {
    startSteps(d.path, x, y);
  } else {
    addStep(d.path, x, y);
  }
  d.speedKnown = true;
  d.speed = record.speedKmh;
}

void ProfilePicture::moduleStart(const ModuleMark& mark) {
  Drawing& d = *drawing_;
  const int row = rowOf(d.layout, mark.position);
  if (row < 0) return;
  RowMarks& marks = d.rows[static_cast<std::size_t>(row)];
  const double top = plotTop(row);
  const double x = std::round(xPixel(d.layout, row, mark.position) * 2) / 2;
  if (x != marks.lastModuleLine)
    marks.moduleLines +=
        "M" + numberText(x) + " " + numberText(top) + "v" + numberText(kPlotHeight);
  marks.lastModuleLine = x;
  if (x < marks.lastModuleName + kNameSpacing) return;
  marks.lastModuleName = x;
  const std::string at = numberText(x + 10) + "," + numberText(top - 4);
  marks.moduleNames += "<text class=\"name\" transform=\"translate(" + at + ") rotate(-90)\">";
  appendXmlText(marks.moduleNames, mark.name);
  marks.moduleNames += "</text>\n";
}

void ProfilePicture::station(const StationMark& mark) {
  Drawing& d = *drawing_;
  const int row = rowOf(d.layout, mark.position);
  if (row < 0) return;
  RowMarks& marks = d.rows[static_cast<std::size_t>(row)];
  const std::size_t kind = mark.stopsHere ? 1 : 0;
  const double x = xPixel(d.layout, row, mark.position);
  const auto bucket = static_cast<std::size_t>((x - kPlotLeft) / kStationBucket);
  if (bucket >= kStationBuckets || marks.stationTaken[kind][bucket]) return;
  marks.stationTaken[kind][bucket] = true;
  const double y = plotTop(row) + kPlotHeight + kStationY;
  marks.stations[kind] += std::string("<circle class=\"") + (mark.stopsHere ? "stop" : "pass") +
                          "\" cx=\"" + numberText(x) + "\" cy=\"" + numberText(y) + "\" r=\"" +
                          numberText(kStationRadius) + "\"/>\n";
}

void ProfilePicture::signal(const SignalMark& mark) {
  Drawing& d = *drawing_;
  const int row = rowOf(d.layout, mark.position);
  if (row < 0) return;
  RowMarks& marks = d.rows[static_cast<std::size_t>(row)];
  const auto column = static_cast<std::size_t>(xPixel(d.layout, row, mark.position) - kPlotLeft);
  if (column >= kColumns) return;
  marks.slowest[column] = std::max(marks.slowest[column], aspectIndex(mark.aspectKmh));
}

void ProfilePicture::zone(const LimitZone& zone) {
  Drawing& d = *drawing_;
  const PlotLayout& layout = d.layout;
  const std::int64_t low = std::min(zone.begin, zone.end);
  const std::int64_t high = std::max(zone.begin, zone.end);
  // From the row before the one of its start, which the zone may touch at its end.
  for (int row = std::max(0, rowOf(layout, low) - 1); row < layout.rows; ++row) {
    const std::int64_t begin = rowBegin(layout, row);
    if (begin > high) break;
    const std::int64_t from = std::max(low, begin);
    const std::int64_t to = std::min(high, rowEnd(layout, row));
    if (from > to) continue;
    const double x = std::floor(xPixel(layout, row, from));
    const double end = std::max(x + 1, std::ceil(xPixel(layout, row, to)));
    const auto column = [](double pixel) {
      return std::min(static_cast<std::size_t>(std::max(0.0, pixel - kPlotLeft)), kColumns);
    };
    std::vector<std::int64_t>& edges = d.rows[static_cast<std::size_t>(row)].zoneEdges;
    ++edges[column(x)];
    --edges[column(end)];
  }
}

void ProfilePicture::finding(const FindingMark& mark) {
  Drawing& d = *drawing_;
  const int row = rowOf(d.layout, mark.position);
  if (row < 0) return;
  std::string& out = d.rows[static_cast<std::size_t>(row)].findings;
  out += std::string("<path class=\"finding") + (mark.error ? " error" : "") + "\" d=\"M" +
         numberText(xPixel(d.layout, row, mark.position)) + " " +
         numberText(plotTop(row) + kFindingHeight) + "l-5 -" + numberText(kFindingHeight) +
         "h10z\"><title>";
  // One finding a line of the tooltip.
  for (std::size_t from = 0; from <= mark.text.size();) {
    const std::size_t end = std::min(mark.text.find('\n', from), mark.text.size());
    if (from > 0) out += "&#10;";
    appendXmlUtf8Text(out,
                      platform::textAsUtf8(std::string_view(mark.text).substr(from, end - from)));
    from = end + 1;
  }
  out += "</title></path>\n";
}

std::string ProfilePicture::document(const PlotTitle& title) {
  Drawing& d = *drawing_;
  while (d.speedRow < d.layout.rows) nextSpeedRow(d);
  const std::string width = numberText(kPictureWidth);
  const std::string height = numberText(d.layout.height);
  std::string heading;
  appendXmlUtf8Text(heading, titleText(d.frame, title));
  std::string out(kXmlDeclaration);
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  out += "<title>" + heading + "</title>\n";
  out += "<style>" + styleSheet(d.frame.findings) + "</style>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  out +=
      "<text class=\"title\" x=\"" + numberText(kPlotLeft) + "\" y=\"26\">" + heading + "</text>\n";
  writeLegend(out, d.frame.findings);
  for (int row = 0; row < d.layout.rows; ++row) {
    const RowMarks& marks = d.rows[static_cast<std::size_t>(row)];
    writeZones(out, marks, row);
    writeAxes(out, d.layout, row);
    writeModules(out, marks);
    writeSignals(out, marks, row);
    out += marks.stations[0];
    out += marks.stations[1];
    out += marks.findings;
  }
  out += d.speedLines;
  out += "</svg>\n";
  return out;
}

PictureFrame pictureFrame(const RouteProfile& profile) {
  return {profile.firstPosition, profile.lastPosition, fastestSpeed(profile),
          static_cast<int>(profile.modules.size()), !profile.findings.empty()};
}

std::string titleText(const PictureFrame& frame, const PlotTitle& title) {
  std::vector<std::string> parts;
  if (title.moduleLength >= 0) {
    parts.push_back(trUtf8("module %s km", kmText(title.moduleLength, 1)));
    if (frame.lastPosition < title.moduleLastPosition)
      parts.push_back(trUtf8("this copy %s km", lengthText(frame)));
  } else {
    parts.push_back(lengthText(frame) + " km");
    parts.push_back(trUtf8("modules: %d", frame.modules));
  }
  if (!title.seed.empty()) parts.push_back(trUtf8("seed: %s", title.seed));
  if (title.train == PlotTrain::stopping) parts.push_back(trUtf8("stopping train"));
  if (title.train == PlotTrain::fast) parts.push_back(trUtf8("fast train"));
  return title.fileName + ": " + listed(parts);
}

std::string profileSvg(const RouteProfile& profile, const PlotTitle& title) {
  ProfilePicture picture(pictureFrame(profile));
  replayProfile(profile, picture);
  for (const FindingMark& mark : profile.findings) picture.finding(mark);
  return picture.document(title);
}

std::string_view svgElement(std::string_view document) {
  if (document.starts_with(kXmlDeclaration)) document.remove_prefix(kXmlDeclaration.size());
  return document;
}

}  // namespace trakmer
