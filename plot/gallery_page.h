#ifndef TRAKMER_PLOT_GALLERY_PAGE_H_
#define TRAKMER_PLOT_GALLERY_PAGE_H_

// The page of --gallery: the speed profiles of several routes side by side,
// each with the command that makes it, for a driver who chooses tonight's
// route by its picture. One self-contained HTML file that a browser opens
// from the disk, fetching nothing, and that a phone's width shows whole. It is
// written piece by piece (its start, each route, its end), so that a large
// gallery is never held whole.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trakmer {

// The most routes one page shows.
inline constexpr int kMaxGalleryRoutes = 1000;

// The page's name when -o gives none.
inline constexpr std::string_view kGalleryPageName = "galeria.html";

// True when `name` is one a browser opens from the disk as a page: it ends in
// ".html" or ".htm", in any letter case.
bool isPageName(std::string_view name);

// One line of what the page tells: what, and its value.
struct GalleryFact {
  std::string what;
  std::string value;
};

// One route of the gallery. Texts are bytes of the system's code page, as the
// program's names and messages are.
struct GalleryRoute {
  std::uint64_t seed = 0;
  std::string command;               // the command line that makes this very route
  std::vector<GalleryFact> facts;    // what its run counted, as --summary reports it
  std::vector<std::string> modules;  // its modules in the order of the route
  std::string picture;               // its SVG document; empty when the route could not be made
  std::string failure;               // why it could not, as the run says it
};

// The start of the page: its head, its heading, what all its routes have in
// common (`common`) and how to pick one.
std::string galleryPageStart(const std::vector<GalleryFact>& common);

// The part of the page that shows `route`: a section with its seed, command,
// picture, facts and modules, or with why it could not be made.
std::string galleryRouteSection(const GalleryRoute& route);

// The end of the page.
std::string galleryPageEnd();

}  // namespace trakmer

#endif  // TRAKMER_PLOT_GALLERY_PAGE_H_
