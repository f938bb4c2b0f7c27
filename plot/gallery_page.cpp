/*
 * Builds the gallery's HTML as strings that the caller joins in a fixed order: the start once, a
 * section for each route, then the end. The start leaves the body and the grid of routes open, and
 * the end closes them, so no piece but a section is balanced by itself. No state is kept between
 * the calls. Texts in the system's code page pass through appendText, while translated ones are
 * already UTF-8 and go straight to appendXmlUtf8Text.
 */
#include "plot/gallery_page.h"

#include "messages/translation.h"
#include "platform/letter_case.h"
#include "platform/platform.h"
#include "plot/profile_svg.h"
#include "plot/svg_text.h"

namespace trakmer {

namespace {

// The class names of the page stay clear of those in the pictures' own style
// sheets, which hold for the whole page.
constexpr std::string_view kStyleSheet =
    "body{font-family:sans-serif;color:#202020;line-height:1.4;max-width:1800px;"
    "margin:0 auto;padding:0 12px 32px}"
    "h1{font-size:1.5em;margin:.8em 0 .4em}"
    "h2{font-size:1.2em;margin:0 0 .4em}"
    // Routes side by side where the screen is wide enough for two, one under
    // another on a phone.
    "div.routes{display:grid;grid-template-columns:repeat(auto-fill,minmax(min(100%,640px),1fr));"
    "column-gap:28px}"
    "section.route{border-top:1px solid #c8c8c8;padding-top:1em;margin-top:1.4em;min-width:0}"
    "code.command{display:block;background:#f0f0f0;padding:6px 8px;font-size:1em;"
    "overflow-wrap:anywhere;user-select:all}"
    "section.route svg{display:block;width:100%;height:auto;margin:.6em 0}"
    "table.facts{border-collapse:collapse;font-size:.92em}"
    "table.facts th,table.facts td{text-align:left;vertical-align:top;padding:1px 14px 1px 0}"
    "table.facts th{font-weight:normal;color:#555}"
    "p.modules,p.failed{overflow-wrap:anywhere}"
    "p.failed{color:#b00020}";

// `text`, bytes of the system's code page, as the page's character data.
void appendText(std::string& out, std::string_view text) {
  // Conversion comes before escaping, since the escaping step expects UTF-8. A text from trUtf8
  // must not come through here, or it would be converted twice.
  appendXmlUtf8Text(out, platform::textAsUtf8(text));
}

// An empty list still writes the table, with no rows.
void appendFacts(std::string& out, const std::vector<GalleryFact>& facts) {
  out += "<table class=\"facts\">\n";
  for (const GalleryFact& fact : facts) {
    out += "<tr><th>";
    appendText(out, fact.what);
    out += "</th><td>";
    appendText(out, fact.value);
    out += "</td></tr>\n";
  }
  out += "</table>\n";
}

}  // namespace

bool isPageName(std::string_view name) {
  for (const std::string_view extension : {std::string_view(".html"), std::string_view(".htm")}) {
    // The strict comparison demands at least one character before the extension, so ".html" alone
    // is refused, and it keeps the start given to substr from wrapping below zero.
    if (name.size() > extension.size() &&
        sameIgnoringCase(name.substr(name.size() - extension.size()), extension))
      return true;
  }
  return false;
}

std::string galleryPageStart(const std::vector<GalleryFact>& common) {
  // Written so that an XML parser takes it as well as a browser does.
  std::string title;
  // Escaped once here, then used as it is in both the title element and the heading.
  appendXmlUtf8Text(title, trUtf8("Trakmer: a gallery of routes"));
  std::string out = "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"";
  // Any language other than Polish is declared as English.
  out += messageLanguage() == Language::polish ? "pl" : "en";
  out +=
      "\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\"/>\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
      "<title>" +
      title + "</title>\n<style>";
  out += kStyleSheet;
  out += "</style>\n</head>\n<body>\n<h1>" + title + "</h1>\n";
  appendFacts(out, common);
  out += "<p>";
  appendXmlUtf8Text(
      out, trUtf8("Pick a route by its picture and run its command in the pack's folder: it "
                  "makes the same route, and the picture is the one that --profile draws. The "
                  "program asks for the route file's name (or add -o NAME) and sets "
                  "dzwieki.dat, as ever."));
  // This grid stays open for the sections; galleryPageEnd closes it.
  out += "</p>\n<div class=\"routes\">\n";
  return out;
}

// The id is built from the seed, as in "ziarno-5", so seeds must differ within a page for the ids
// to stay unique.
std::string galleryRouteSection(const GalleryRoute& route) {
  const std::string seed = std::to_string(route.seed);
  std::string out = "<section class=\"route\" id=\"ziarno-" + seed + "\">\n";
  out += "<h2>";
  appendXmlUtf8Text(out, trUtf8("seed %s", seed));
  out += "</h2>\n<code class=\"command\">";
  appendText(out, route.command);
  out += "</code>\n";
  // An empty picture alone marks a route as failed; its facts and modules are then left out even
  // if filled in. This branch returns early, so it has to close the section itself.
  if (route.picture.empty()) {
    out += "<p class=\"failed\">";
    // The reason is converted before it is put into the sentence, so that the whole message is
    // UTF-8 when it is escaped.
    appendXmlUtf8Text(out,
                      trUtf8("This route cannot be made: %s", platform::textAsUtf8(route.failure)));
    out += "</p>\n</section>\n";
    return out;
  }
  // The picture goes in as markup; through appendText its tags would show as text.
  out += svgElement(route.picture);
  appendFacts(out, route.facts);
  out += "<details><summary>";
  appendXmlUtf8Text(out, trUtf8("modules in order (%d)", route.modules.size()));
  out += "</summary>\n<p class=\"modules\">";
  for (std::size_t i = 0; i < route.modules.size(); ++i) {
    // The separator goes before each name but the first, which leaves none at the end.
    if (i > 0) out += ", ";
    appendText(out, route.modules[i]);
  }
  out += "</p></details>\n</section>\n";
  return out;
}

std::string galleryPageEnd() { return "</div>\n</body>\n</html>\n"; }

}  // namespace trakmer
