#ifndef TRAKMER_PLOT_PROFILE_SVG_H_
#define TRAKMER_PLOT_PROFILE_SVG_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "plot/route_profile.h"

namespace trakmer {

// The kind of train a route was made for, when the caller knows it.
enum class PlotTrain { unknown, stopping, fast };

// What the title says besides what the route file itself tells.
struct PlotTitle {
  std::string fileName;  // the route file's name, without its directory, in UTF-8
  std::string seed;      // the generation's seed as given, or empty when unknown
  PlotTrain train = PlotTrain::unknown;
  // For the picture of a module: its length from its header and the last
  // position of its lines, in units of route position; -1 for a route.
  std::int32_t moduleLength = -1;
  std::int32_t moduleLastPosition = 0;
};

// The colour of the step line of the allowed speed, as the SVG writes it.
inline constexpr std::string_view kSpeedLineColour = "#1565c0";

// What a picture must know before it draws the first mark: the range of
// positions and the fastest speed (its scale), the number of modules (its
// title) and whether it marks findings of the check (its legend).
struct PictureFrame {
  std::int32_t firstPosition = 0;
  std::int32_t lastPosition = 0;
  std::int32_t fastestKmh = 0;
  int modules = 0;
  bool findings = false;
};

// The frame of the picture of `profile`.
PictureFrame pictureFrame(const RouteProfile& profile);

// The title line: file name, length, number of modules, seed and train kind
// where known; for a module, its length, and the copy's where that ends before
// the module's last line. UTF-8, in the language of the messages.
std::string titleText(const PictureFrame& frame, const PlotTitle& title);

// The picture of a route, drawn as its records and marks come: it keeps only
// what the picture shows, per row of the picture, so that its size is bounded
// by the picture's for a route in position order, however long the route.
class ProfilePicture final : public ProfileSink {
 public:
  explicit ProfilePicture(const PictureFrame& frame);
  ProfilePicture(const ProfilePicture&) = delete;
  ProfilePicture& operator=(const ProfilePicture&) = delete;
  ~ProfilePicture() override;

  // REQUIRES: records come in position order (file order among equals).
  void record(const SpeedRecord& record, std::string_view module) override;
  void moduleStart(const ModuleMark& mark) override;
  void station(const StationMark& mark) override;
  void signal(const SignalMark& mark) override;
  void zone(const LimitZone& zone) override;
  // A finding of the check, for the picture of a module.
  void finding(const FindingMark& mark);

  // The whole picture as a self-contained SVG document; ends the drawing.
  std::string document(const PlotTitle& title);

  struct Drawing;

 private:
  std::unique_ptr<Drawing> drawing_;
};

// The whole picture of `profile` as a self-contained SVG document.
std::string profileSvg(const RouteProfile& profile, const PlotTitle& title);

// The picture of an SVG `document` as this program writes it, as an element
// to put into an HTML page: the document without its XML declaration.
std::string_view svgElement(std::string_view document);

}  // namespace trakmer

#endif  // TRAKMER_PLOT_PROFILE_SVG_H_
